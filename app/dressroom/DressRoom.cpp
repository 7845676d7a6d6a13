/*
 * Runs the dress-up scene: it lays out the character, the two rows and the buttons, then turns
 * touches into garment changes and router requests. A release in the category row raises an event
 * that rebuilds the item row; a release on a thumbnail raises one that changes the character and
 * encodes her look again into saveData and itemCount. The drag flags, written by the touch
 * listeners and read by those two event handlers, keep a drag from counting as a choice. Layout
 * runs in a fixed order, because later steps read positions and heights set by earlier ones.
 */
#include "dressroom/DressRoom.h"

#include "character/CharClass.h"
#include "dressroom/DressRoomMenuClass.h"
#include "dressroom/ItemThumbClipClass.h"
#include "platform/display/EventNames.h"
#include "platform/display/Stage.h"
#include "state/CONFIG.h"
#include "state/MESSAGE.h"
#include "toolkit/Quorin_Util.h"
#include "toolkit/RouterEvent.h"
#include "toolkit/SceneFit.h"
#include "toolkit/UserEvent.h"

#include <algorithm>
#include <cmath>

namespace velmira {

DressRoom::DressRoom()
    : Father("DressRoom"),
      editButtons_([this](int index) { index == 0 ? onSave_Item_ContentSp() : onReset_Item_ContentSp(); }),
      backButton_([this](int) { backKeyFN(); }, ButtonGroup::Kind::Single),
      topButtons_([this](int index) { topMenuFN(index); }) {}

// Both listeners capture the scene as a plain pointer, so they are removed before it goes.
DressRoom::~DressRoom() {
    removeEventListener(itemListListener_);
    removeEventListener(charItemListener_);
}

void DressRoom::init() {
    initFN();
}

void DressRoom::initFN() {
    // Dropping the earlier listeners first keeps a repeated init from handling each event twice.
    removeEventListener(itemListListener_);
    removeEventListener(charItemListener_);
    itemListListener_ = addEventListener("CHANGE_ITEM_LIST_CONTENTSP", [this](Event& event) {
        changeItemList(static_cast<UserEvent&>(event).obj());
    });
    charItemListener_ = addEventListener("CHANGE_CHAR_ITEM_CONTENTSP", [this](Event& event) {
        changeCharItem(static_cast<UserEvent&>(event).obj());
    });

    const double scale = Quorin_Util::APP_STAGE_SCALE;
    // Scaled before makeChar, because placeChar centres the character by her scaled height.
    if (Clip* charPos = artClip("charPosMC")) {
        Quorin_Util::SCALE_FN(*charPos);
    }
    makeChar();

    itemArea_ = artClip("itemPosMC");
    if (itemArea_) {
        Quorin_Util::SCALE_FN(*itemArea_);
        // The area rests 50 scaled units above the stage's bottom edge: a stage of 1280, an area
        // of 300 and scale 1 give y 930.
        itemArea_->setPosition(0, Quorin_Util::APP_STAGE_HEIGHT - itemArea_->height() - 50 * scale);
        if (Clip* strip = artClip("itemPosMC_BG")) {
            Quorin_Util::SCALE_FN(*strip);
            strip->setWidth(Quorin_Util::APP_STAGE_WIDTH);
            strip->setPosition(0, itemArea_->y());
        }
    }
    item_List_Index = 0;
    // The order matters from here. The category row sits below the finished item row, the footer
    // check may then raise the area, and the character grows towards that final position. The
    // backdrop follows her feet, the edit buttons follow the area, and the top buttons follow the
    // back button.
    makeItemListFN();
    makeItemClipBTFN();
    keepRowsAboveFooter();
    growOnStage();
    layOutDecoration();
    makeEditBTFN();
    backMCFN();
    makeTopMenu();
}

void DressRoom::layOutDecoration() {
    const double scale = Quorin_Util::APP_STAGE_SCALE;
    layOutBackdrop();
    SceneFit::fitTop(*this);
    for (const char* name : {"titleMC", "titleShadowT", "titleT"}) {
        if (DisplayObject* piece = getChildByName(name)) {
            // The position is scaled as well as the piece, then moved in by the side margin: x 40
            // at scale 0.5 with a margin of 10 becomes 30.
            piece->setPosition(piece->x() * scale + SceneFit::sideMargin(), piece->y() * scale);
            Quorin_Util::SCALE_FN(*piece);
        }
    }
}

void DressRoom::layOutBackdrop() {
    DisplayObject* bg = getChildByName("bgMC");
    Clip* charPos = artClip("charPosMC");
    if (!bg || !charPos || !char_Instance) {
        return;
    }
    // The point of the picture under the character's feet at the design size stays under her feet. The
    // picture grows with the app scale, and further where a tall or wide display would show past its edges.
    const double designFeetY = (Quorin_Util::DESIGN_1280 + charPos->height() / charPos->scaleY()) / 2 - 100;
    const Rect picture = bg->bounds(this);
    // The anchor is the feet point measured from the picture's top left corner. Dividing by scaleY
    // in designFeetY undoes the app scale and any growth, so a height of 400 at scale 0.5 counts
    // as 800; with a design height of 1280 her feet are then at 940.
    const Point anchor{Quorin_Util::DESIGN_800 / 2 - picture.x, designFeetY - picture.y};
    const double width = Quorin_Util::APP_STAGE_WIDTH;
    const double height = Quorin_Util::APP_STAGE_HEIGHT;
    const double feetY = charPos->y() + charPos->height();
    const double k =
        std::max({Quorin_Util::APP_STAGE_SCALE, width / 2 / anchor.x, width / 2 / (picture.width - anchor.x),
                  feetY / anchor.y, (height - feetY) / (picture.height - anchor.y)});
    // Each ratio in k is the scale at which the picture just reaches one edge of the stage, so the
    // largest covers them all. With a width of 800, an anchor x of 400 and a picture 1000 wide,
    // the left edge needs 400 / 400 = 1 and the right edge 400 / 600, about 0.67.
    bg->setScale(k);
    bg->setPosition(width / 2 - anchor.x * k, feetY - anchor.y * k);
}

void DressRoom::growOnStage() {
    Clip* charPos = artClip("charPosMC");
    if (!charPos || !itemArea_ || SceneFit::extraHeight() <= 0) {
        return;
    }
    // On a display taller than the design she takes the extra height: she grows until her feet keep the
    // design's distance above the item area, placed as always, no wider than the display.
    const double scale = Quorin_Util::APP_STAGE_SCALE;
    const double feetGap = 40 * scale;
    const Rect box = charPos->bounds(this);
    // placeChar puts her feet at (stage height + her height) / 2 - 100 * scale. Setting that equal
    // to the item area's y less feetGap and solving for her height gives this line. At scale 1, a
    // stage of 1600 and an area at 1250 give 1020, which puts her feet at 1210, 40 above the area.
    const double height = 2 * (itemArea_->y() - feetGap + 100 * scale) - Quorin_Util::APP_STAGE_HEIGHT;
    const double grow = std::min(height / box.height, Quorin_Util::APP_STAGE_WIDTH / box.width);
    // She is never shrunk here; a factor of 1 or less leaves her size and place alone.
    if (grow <= 1) {
        return;
    }
    charPos->setScale(charPos->scaleX() * grow);
    // Her height has changed, so the centring must be worked out again.
    placeChar(*charPos);
}

// Expects charPos to be scaled already. At scale 1, a stage of 1280 and a character of 900 give y
// = 380 / 2 - 100 = 90.
void DressRoom::placeChar(Clip& charPos) {
    const double scale = Quorin_Util::APP_STAGE_SCALE;
    charPos.setPosition(Quorin_Util::APP_STAGE_WIDTH / 2,
                        (Quorin_Util::APP_STAGE_HEIGHT - charPos.height()) / 2 - 100 * scale);
}

// Serves both the first build and a reset. The saved look is cleared before the early return, so
// it never outlives the character it described.
void DressRoom::makeChar() {
    saveData.clear();
    itemCount = 0;
    Clip* charPos = artClip("charPosMC");
    if (!charPos) {
        return;
    }
    // The old character leaves the display before the pointer is replaced; otherwise both would be
    // shown.
    if (char_Instance) {
        charPos->removeChild(char_Instance.get());
    }
    char_Instance = std::make_shared<CharClass>();
    charPos->addChild(char_Instance);
    placeChar(*charPos);
}

// Builds the row for item_List_Index, so a caller sets the index first. The previous row and its
// wrapper are taken out before the new ones go in.
void DressRoom::makeItemListFN() {
    if (!itemArea_) {
        return;
    }
    if (item_List_Sprite_SP) {
        item_List_Sprite_SP->removeChildren();
        itemArea_->removeChild(item_List_Sprite_SP.get());
    }
    item_List_Sprite_SP = std::make_shared<Container>();
    item_List_Sprite_SP->setName("item_List_Sprite_SP");
    itemArea_->addChild(item_List_Sprite_SP);
    item_List_Sprite = std::make_shared<ItemThumbClipClass>(item_List_Index);
    item_List_Sprite->setPosition(limitNum, limitNum);
    addHitArea(*item_List_Sprite);
    item_List_Sprite_SP->addChild(item_List_Sprite);
    const double width = item_List_Sprite->width();
    // The zero height locks the drag to the horizontal. A row 900 wide on a stage of 800 may
    // travel from x -900 to 1700; the snap rule brings it back on release.
    fl_DragBounds_ItemList = {-width, limitNum, 2 * width + Quorin_Util::APP_STAGE_WIDTH, 0};
    listenForDrag(*item_List_Sprite, {&DressRoom::fl_DragBool_ItemList, &DressRoom::fl_stX_ItemList,
                                      &DressRoom::fl_DragBounds_ItemList, &DressRoom::snapItemRow});
}

void DressRoom::makeItemClipBTFN() {
    if (!itemArea_) {
        return;
    }
    item_menu_Instance_SP = std::make_shared<Container>();
    item_menu_Instance_SP->setName("item_menu_Instance_SP");
    itemArea_->addChild(item_menu_Instance_SP);
    item_menu_Instance = std::make_shared<DressRoomMenuClass>();
    // The item row is as tall as its thumbnails; the category row keeps the rows' gap below it.
    const double itemRowBottom = limitNum + (item_List_Sprite ? item_List_Sprite->height() : 0);
    item_menu_Instance->setPosition(limitNum, itemRowBottom + 10);
    addHitArea(*item_menu_Instance);
    item_menu_Instance_SP->addChild(item_menu_Instance);
    const double width = item_menu_Instance_SP->width();
    // Here the wrapper is dragged rather than the menu inside it, so its y stays 0 and the menu
    // keeps its own offset of limitNum.
    fl_DragBounds = {-width, 0, width + Quorin_Util::APP_STAGE_WIDTH, 0};
    listenForDrag(*item_menu_Instance_SP, {&DressRoom::fl_DragBool, &DressRoom::fl_stX,
                                           &DressRoom::fl_DragBounds, &DressRoom::snapMenuRow});
}

void DressRoom::keepRowsAboveFooter() {
    if (!itemArea_ || !item_menu_Instance) {
        return;
    }
    // The footer is not scaled, so on a smaller display it reaches higher than the item area's bottom margin.
    // The rows then end above it by their own margin, as they do at the design size.
    const double footerTop = Quorin_Util::APP_STAGE_HEIGHT - SceneFit::footerHeight();
    const double rowsBottom = item_menu_Instance->bounds(this).bottom();
    // Positive when the rows and their margin reach into the footer. At scale 1, rows ending at
    // 1210 over a footer starting at 1200 give 1210 + 5 - 1200 = 15, and the area moves up by 15.
    const double overlap = rowsBottom + limitNum * Quorin_Util::APP_STAGE_SCALE - footerTop;
    if (overlap <= 0) {
        return;
    }
    itemArea_->setY(itemArea_->y() - overlap);
    if (Clip* strip = artClip("itemPosMC_BG")) {
        // The strip is a separate clip behind the rows, so it has to follow the area by hand.
        strip->setY(itemArea_->y());
    }
}

void DressRoom::addHitArea(Container& row) {
    // The next step takes the row's last child to be this new area, so nothing may be added
    // between the two.
    Quorin_Util::maekShapeArea(row, row);
    // Under the buttons, so that they keep their own presses.
    row.setChildIndex(row.childAt(row.numChildren() - 1), 0);
}

// One routine serves both rows: state names the members that hold a row's flag, start and bounds,
// and its snap rule. The listeners copy it, so callers may pass a temporary. shared_from_this
// needs a scene already held by a shared_ptr, so this cannot run from the constructor.
void DressRoom::listenForDrag(DisplayObject& object, DragState state) {
    // The row's listeners hold the scene weakly and take the row from the event, so none reaches either once
    // it has gone.
    std::weak_ptr<DressRoom> scene = std::static_pointer_cast<DressRoom>(shared_from_this());
    object.addEventListener(events::TouchBegin, [scene, state](Event& event) {
        auto self = scene.lock();
        DisplayObject* row = event.currentTarget();
        if (!self || !row) {
            return;
        }
        (*self).*state.flag = 0;
        (*self).*state.startX = row->x();
        if (Stage* stage = row->stage()) {
            stage->startDrag(row, (*self).*state.bounds);
        }
    });
    // The flag follows the present distance, not the farthest one. From a start of 5, x 12 sets it
    // and a return to x 9 clears it. It is not cleared when the touch ends, so the release
    // handlers can still read it; the next touch resets it.
    object.addEventListener(events::TouchMove, [scene, state](Event& event) {
        auto self = scene.lock();
        DisplayObject* row = event.currentTarget();
        if (self && row) {
            (*self).*state.flag = std::abs(row->x() - (*self).*state.startX) > limitNum ? 1 : 0;
        }
    });
    // Leaving the row ends the drag just as lifting the finger does. If both events arrive, the
    // second snap leaves the row where the first put it.
    for (const char* end : {events::TouchEnd, events::TouchRollOut}) {
        object.addEventListener(end, [scene, state](Event& event) {
            auto self = scene.lock();
            DisplayObject* row = event.currentTarget();
            if (self && row) {
                self->endDrag(*row, state);
            }
        });
    }
}

void DressRoom::endDrag(DisplayObject& object, const DragState& state) const {
    // Stops the stage's drag only if it is this row's, so another object's drag goes on.
    if (Stage* stage = object.stage(); stage && stage->dragged() == &object) {
        stage->stopDrag();
    }
    object.setX(
        state.snap(object.x(), object.width(), Quorin_Util::APP_STAGE_SCALE, Quorin_Util::APP_STAGE_WIDTH));
}

// The stage shows stageWidth / s item-area units; both rules compare and align in those units, so a row wider
// than the display ends limitNum short of its right edge at any scale.
double DressRoom::snapItemRow(double x, double w, double s, double stageWidth) {
    // With w 1000, s 0.5 and a stage of 400, shown is 800. A drop at x 30 returns 5, one at -120
    // stays, and one at -250 is past -200 and returns -205, so the row ends at 795. A row that
    // fits always returns to limitNum.
    const double shown = stageWidth / s;
    if (x > limitNum) {
        return limitNum;
    }
    if (w > shown) {
        return x < -(w - shown) ? -(w - shown) - limitNum : x;
    }
    return limitNum;
}

double DressRoom::snapMenuRow(double x, double w, double s, double stageWidth) {
    const double shown = stageWidth / s;
    if (x > limitNum) {
        x = limitNum;
    }
    if (x < -(w - shown)) {
        // The menu sits limitNum inside the dragged wrapper, hence twice the margin: w 1000 with
        // 800 shown rests at -210, and the buttons end at 795. A row that fits goes to 0, where
        // that inner offset alone gives the left margin.
        return w > shown ? -(w - shown) - 2 * limitNum : 0;
    }
    return x;
}

void DressRoom::makeEditBTFN() {
    Clip* set = artClip("Bt_Set");
    if (!set) {
        return;
    }
    const double scale = Quorin_Util::APP_STAGE_SCALE;
    // The buttons are scaled and stacked first, because the set's width is needed below to align
    // it with the right edge.
    for (int i = 0; i < 2; ++i) {
        if (Clip* button = set->getChildByNameAs<Clip>("bt_" + std::to_string(i))) {
            Quorin_Util::SCALE_FN(*button);
            button->setPosition(0, i * Quorin_Util::DESIGN_80);
            editButtons_.add(button, i);
        }
    }
    // Without an item area the buttons are placed from the stage's bottom edge.
    const double areaY = itemArea_ ? itemArea_->y() : Quorin_Util::APP_STAGE_HEIGHT;
    set->setPosition(Quorin_Util::APP_STAGE_WIDTH - SceneFit::sideMargin() - set->width() - 22 * scale,
                     areaY - 210 * scale);
}

void DressRoom::backMCFN() {
    if (Clip* back = artClip("bt_back")) {
        const double scale = Quorin_Util::APP_STAGE_SCALE;
        Quorin_Util::SCALE_FN(*back);
        back->setPosition(back->x() * scale + SceneFit::sideMargin(), back->y() * scale);
        backButton_.add(back, 0);
    }
}

void DressRoom::makeTopMenu() {
    Clip* back = artClip("bt_back");
    for (int i = 0; i < 2; ++i) {
        if (Clip* button = artClip("btTop_" + std::to_string(i))) {
            Quorin_Util::SCALE_FN(*button);
            if (back) {
                // The buttons follow the back button in equal steps: with back at x 20 and a step
                // of 80 they stand at 100 and 180. This relies on backMCFN having placed it.
                button->setPosition(back->x() + Quorin_Util::DESIGN_80 * (1 + i), back->y());
            }
            topButtons_.add(button, i);
        }
    }
}

void DressRoom::changeItemList(const Record& obj) {
    // A release that ends a drag of the category row is not a choice of category.
    if (fl_DragBool == 1) {
        return;
    }
    // A record without an index falls back to the current category and so changes nothing.
    const int index = static_cast<int>(obj.integer(key::index).value_or(item_List_Index));
    if (index == item_List_Index) {
        return;
    }
    item_List_Index = index;
    makeItemListFN();
}

void DressRoom::changeCharItem(const Record& obj) {
    if (fl_DragBool_ItemList == 1 || !char_Instance) {
        return;
    }
    if (auto index = obj.integer(key::index)) {
        char_Instance->changeByType(obj.text(key::type), static_cast<int>(*index));
    }
    // Encoded after the change, so saveData and itemCount describe what is now shown.
    itemCount = saveDataParse();
}

int DressRoom::saveDataParse() {
    if (!char_Instance) {
        saveData.clear();
        return 0;
    }
    return char_Instance->lookCode(static_cast<int>(Quorin_Util::DRESS_CHAR_INDEX), saveData);
}

bool DressRoom::loggedIn() {
    return !CONFIG::USER_ID.empty();
}

void DressRoom::onSave_Item_ContentSp() {
    // Saving needs at least five worn items, so a count of 4 gets the alert. This is tested before
    // the login, so a visitor is not asked to log in for a look that cannot be saved yet.
    if (itemCount < 5) {
        send(router::alert(MESSAGE::PLEASE_SELECT_ITEM));
        return;
    }
    if (!loggedIn()) {
        send(router::loginPop());
        return;
    }
    checkBuySaveFN();
}

void DressRoom::checkBuySaveFN() {
    // The loading request carries just its name, so the look and the goods data are put in the
    // shared record before it is sent.
    CONFIG::DATA_OBJ = Record{{"saveData", saveData},
                              {"goodTitle", CONFIG::VELMIRA_GOODS_NAME},
                              {"goodNo", static_cast<long long>(CONFIG::VELMIRA_GOODS_DB_NO)}};
    send(router::loading("NEW_DRESS_ROOM_INFO"));
}

void DressRoom::onReset_Item_ContentSp() {
    // This only asks; the character is replaced in itemResetFN.
    send(router::confirm("RESET_ITME", MESSAGE::PLEASE_RESET_ITEM2));
}

void DressRoom::topMenuFN(int index) {
    // Only the first button needs a login; the fashion show opens without one.
    if (index == 0 && !loggedIn()) {
        send(router::loginPop());
        return;
    }
    const char* type = index == 0 ? "MY_ROOM_DATA_LOADING" : "FASHION_SHOW_DATA_LOADING";
    send(router::loading(type));
}

void DressRoom::backKeyFN() {
    // Counts again from the character herself. With nothing worn there is nothing to lose and the
    // scene changes at once; otherwise the user is asked first.
    itemCount = saveDataParse();
    if (itemCount == 0) {
        send(router::changeScene("INDEX"));
        return;
    }
    send(router::confirm("DRESS_STOP_BACK", MESSAGE::BACK_DRESSROOM));
}

void DressRoom::resetbackKeyFN() {
    Father::resetbackKeyFN();
}

void DressRoom::itemResetFN() {
    // A new character starts on item 0 in her slots, so replacing her is the whole reset; the open
    // category stays.
    makeChar();
}

} // namespace velmira

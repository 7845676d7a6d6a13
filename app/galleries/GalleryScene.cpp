/*
 * Runs a gallery of two views, a paged grid of looks and a detail view that slides in over it.
 * init builds both views and the first page from the block left in CONFIG; after that, arrows and
 * keys go through GalleryPaging, which answers whether to build from the held records, request a
 * block or show the empty state. Each page build focuses a cell, and the focus fills the detail
 * view even while it is off screen. Grid cells, held list and detail view share the same
 * LookRecord objects, so a change to one record reaches all three.
 */
#include "galleries/GalleryScene.h"

#include "character/CharClass.h"
#include "galleries/GalleryCell.h"
#include "galleries/GalleryView.h"
#include "platform/display/EventNames.h"
#include "platform/display/TextField.h"
#include "state/CONFIG.h"
#include "toolkit/Quorin_Util.h"
#include "toolkit/RouterEvent.h"
#include "toolkit/SceneFit.h"
#include "toolkit/SoundClass.h"

#include <algorithm>
#include <cmath>

namespace velmira {

namespace {

// The top buttons of both views share one group: the list view's take 0 to 2, the detail view's 10
// to 12. Index 12 therefore means button 2 of the detail view.
constexpr int kDetailTop = 10;
constexpr double kCellGap = 4;
// Where the detail view's podium ends and its panel begins, in design units.
constexpr double kPodiumBottom = 770;
constexpr double kPanelTop = 788;

// Pages count from 0 inside and from 1 on screen: page 0 of 3 reads "1/3".
std::string counter(long long page, long long pages) {
    return std::to_string(page + 1) + "/" + std::to_string(pages);
}

} // namespace

// Only makes the views. The hooks that fill them wait for init, because a virtual call from this
// constructor would not reach the subclass.
GalleryScene::GalleryScene(const std::string& sceneName, Art art)
    : Father(""), cellButtons_([this](int index) { cellUp(index); }),
      backButtons_([this](int) { backKeyFN(); }, ButtonGroup::Kind::Single), topButtons_([this](int index) {
          topFN(index >= kDetailTop ? View::Detail : View::List, index % kDetailTop);
      }) {
    setName(sceneName);
    listView_ = Quorin_Util::makeClip(art.list);
    detailView_ = Quorin_Util::makeClip(art.detail);
}

GalleryScene::~GalleryScene() {
    // The handlers given to the request capture this scene, so it is released before the members
    // they use are destroyed.
    blockRequest_.release();
}

// The views come first, because building a page writes into both of them. With no block in CONFIG
// the scene opens as an empty list.
void GalleryScene::init() {
    buildListView();
    buildDetailView();
    const std::optional<LookList>& first = CONFIG::DRESS_TEMP_OBJ;
    takeBlock(first ? *first : LookList());
    const GalleryPaging::Step step =
        paging.open(static_cast<long long>(listObjArr.size()), first ? first->listTotal : 0);
    // paging.open may count fewer looks than the block brought: 100 records with a total of 60
    // leave 60. The held records are cut to match, so that positions in listObjArr agree with the
    // paging.
    listObjArr.resize(static_cast<std::size_t>(paging.listArrTotal));
    if (step == GalleryPaging::Step::Build) {
        listMakeInit();
    } else {
        enterEmptyState();
    }
    wireTopButtons();
    // Until here listMakeInit sends no end of loading; from now on each page build does.
    opening_ = false;
}

void GalleryScene::buildListView() {
    Clip& view = *listView_;
    view.setName(listView_->symbolName());
    addChild(listView_);
    GalleryView::fit(view);
    if (Clip* control = GalleryView::clip(&view, "controlMC")) {
        // The page control sits above the footer and is centred, whatever the display's width.
        control->setX((Quorin_Util::APP_STAGE_WIDTH - control->width()) / 2 -
                      (control->bounds(&view).x - control->x()));
    }
    for (const char* name : {"prev_bt", "next_bt"}) {
        if (Clip* arrow = GalleryView::clip(&view, name)) {
            arrow->gotoAndStop(1);
            // Hidden until setArrows knows whether there is a page on that side.
            arrow->setVisible(false);
            arrow->setMouseChildren(false);
            const bool next = std::string(name) == "next_bt";
            arrow->addEventListener(events::MouseUp, [this, next](Event&) { clickArrow(next); });
        }
    }
    GalleryView::setVisible(&view, "noDataMC", false);
    buildListItems();
    backButtons_.add(GalleryView::clip(&view, "bt_back"), 0);
}

void GalleryScene::buildDetailView() {
    Clip& view = *detailView_;
    view.setName(detailView_->symbolName());
    addChild(detailView_);
    // Fitted before the character is placed, since keepFeetAbovePanel measures the panel where the
    // fit has put it.
    GalleryView::fit(view);
    GalleryView::blockTouches(view);
    if (Clip* holder = GalleryView::clip(&view, "charPosMC")) {
        holder->setX(Quorin_Util::APP_STAGE_WIDTH / 2);
        keepFeetAbovePanel(*holder);
    }
    showDetail(false);
    buildDetailItems();
    // Both back buttons run backKeyFN, which tells the views apart by detailShown and not by this
    // index.
    backButtons_.add(GalleryView::clip(&view, "bt_back"), 1);
}

void GalleryScene::keepFeetAbovePanel(Clip& holder) {
    // The panel keeps its distance from the footer, which on a small display reaches higher: the character
    // then stands a little smaller, so that her feet stay in sight.
    const DisplayObject* panel = GalleryView::find(detailView_.get(), "detailInfoMC");
    if (!panel) {
        return;
    }
    // Measured on a fresh character, because the holder has none yet when the view is built.
    const double figure = CharClass().height();
    const double panelTop = panel->bounds(detailView_.get()).y;
    const double room = panelTop - holder.y();
    if (figure > 0 && room > 0 && figure * holder.scaleY() > room) {
        // A figure of 600 with 450 of room gets scale 0.75. Only when she already fits is growing
        // considered.
        holder.setScale(room / figure);
    } else if (SceneFit::extraHeight() > 0) {
        growOnStage(holder, panelTop);
    }
}

void GalleryScene::growOnStage(Clip& holder, double panelTop) {
    // On a display taller than the design the character and her podium grow together from her head down,
    // until the podium keeps its design gap above the panel; as wide as the display at most.
    Clip* podium = GalleryView::clip(detailView_.get(), "podiumMC");
    if (!podium) {
        return;
    }
    const Clip& view = *detailView_;
    const Rect base = podium->bounds(&view);
    const double top = holder.y();
    const double gap = (kPanelTop - kPodiumBottom) * Quorin_Util::APP_STAGE_SCALE;
    // The first ratio compares the space from her head to the gap above the panel with the present
    // span from head to podium bottom: 800 over 600 allows a growth of 1.33. The second stops the
    // podium at the display's width.
    const double grow =
        std::min((panelTop - gap - top) / (base.bottom() - top), Quorin_Util::APP_STAGE_WIDTH / base.width);
    // This step only enlarges; a ratio of 1 or less leaves the layout as it is.
    if (grow <= 1) {
        return;
    }
    holder.setScale(holder.scaleX() * grow);
    podium->setScale(podium->scaleX() * grow);
    // Measured again after scaling, because the podium's origin need not be its corner. The move
    // keeps its centre line and stretches its distance from her head by the same factor, so she
    // still stands on it.
    const Rect grown = podium->bounds(&view);
    podium->setPosition(podium->x() + (base.x + base.width / 2) - (grown.x + grown.width / 2),
                        podium->y() + (top + (base.y - top) * grow) - grown.y);
}

void GalleryScene::wireTopButtons() {
    for (int i = 0; i < 3; ++i) {
        const std::string name = "btTop_" + std::to_string(i);
        topButtons_.add(GalleryView::clip(listView_.get(), name), i);
        topButtons_.add(GalleryView::clip(detailView_.get(), name), kDetailTop + i);
    }
}

// Makes new record objects, so a cell or detail view still holding an old one keeps it alive and
// unchanged.
void GalleryScene::takeBlock(const LookList& block) {
    listObjArr.clear();
    listObjArr.reserve(block.listObjArr.size());
    for (const LookRecord& look : block.listObjArr) {
        listObjArr.push_back(std::make_shared<LookRecord>(look));
    }
}

bool GalleryScene::detailShown() const {
    // The view's place is the only record of whether it is shown; there is no separate flag to
    // keep in step.
    return detailView_->bounds(this).x < Quorin_Util::APP_STAGE_WIDTH;
}

void GalleryScene::showDetail(bool shown) {
    if (shown) {
        detailView_->setPosition(0, 0);
        return;
    }
    // Its left edge at the display's right edge: the valance and the backdrop reach left of its origin.
    const double left = detailView_->bounds(this).x - detailView_->x();
    // If the art reaches 40 left of the origin on a display 1000 wide, x becomes 1040 and the
    // visible edge 1000, which detailShown reads as hidden.
    detailView_->setPosition(Quorin_Util::APP_STAGE_WIDTH - left, 0);
}

// Drops everything that refers to the old cells together, buttons and focus included, so that an
// index from the old page cannot pick a cell of the new one.
void GalleryScene::removeGrid() {
    cellButtons_.clear();
    listArr.clear();
    listFocusMC.reset();
    if (grid_) {
        grid_->removeChildren();
        listView_->removeChild(grid_.get());
        grid_.reset();
    }
}

// Builds the page that paging already describes, so paging must have moved first. It serves the
// opening, page turns within the held block and block replies alike.
void GalleryScene::listMakeInit() {
    removeGrid();
    grid_ = std::make_shared<Container>();
    grid_->setName("listSp");
    listView_->addChild(grid_);
    const long long limit = paging.pageCells();
    long long listArrIndex = paging.listArrIndex;
    const double s = Quorin_Util::APP_STAGE_SCALE;
    for (int place = 0; place < GalleryPaging::listPer; ++place) {
        const auto at = static_cast<std::size_t>(listArrIndex);
        // Ends a short last page early, and also guards against reading past the held records.
        if (static_cast<long long>(listArr.size()) >= limit || at >= listObjArr.size()) {
            break;
        }
        std::shared_ptr<GalleryCell> cell = makeCell();
        cell->setScale(s);
        cell->gotoAndStop(1);
        // The record goes in before parsingDataObj, which draws from it. It is shared and not
        // copied, so a score given later is kept in the held list.
        cell->dataObj = listObjArr[at];
        cell->dataArrIndex = listArrIndex;
        cell->index = static_cast<int>(listArr.size());
        cell->setName("cell_" + std::to_string(cell->index));
        cell->parsingDataObj();
        // Places fill row by row, four to a row: place 5 is column 1, row 1. Width and height are
        // read after scaling, so only the gap needs the factor s.
        const double column = place % GalleryPaging::listRow;
        const double row = static_cast<double>(place / GalleryPaging::listRow);
        cell->setPosition(column * (cell->width() + kCellGap * s), row * (cell->height() + kCellGap * s));
        grid_->addChild(cell);
        cellButtons_.add(cell.get(), cell->index);
        listArr.push_back(cell);
        ++listArrIndex;
    }
    // Placed once the cells exist, since the first cell's size sets the grid's measure.
    placeGrid();
    listFocusFN();
    if (!opening_) {
        terminateLoadingPage();
    }
}

void GalleryScene::placeGrid() {
    if (!grid_) {
        return;
    }
    const double s = Quorin_Util::APP_STAGE_SCALE;
    // A full grid's size, so that a page of fewer looks starts at the same top-left place.
    double cellWidth = 0;
    double cellHeight = 0;
    if (!listArr.empty()) {
        cellWidth = listArr.front()->width();
        cellHeight = listArr.front()->height();
    }
    const double gridWidth = GalleryPaging::listRow * cellWidth + (GalleryPaging::listRow - 1) * kCellGap * s;
    const double gridHeight =
        GalleryPaging::listCol * cellHeight + (GalleryPaging::listCol - 1) * kCellGap * s;
    double top = 0;
    // The grid starts below the lowest of these header pieces that is present and visible; a
    // hidden one takes no room.
    for (const char* name : {"myFriendCreateMC", "fashionShowInfoMC", "Bt_Set"}) {
        if (DisplayObject* piece = GalleryView::find(listView_.get(), name); piece && piece->visible()) {
            top = std::max(top, piece->bounds(listView_.get()).bottom());
        }
    }
    double bottom = Quorin_Util::APP_STAGE_HEIGHT;
    if (DisplayObject* control = GalleryView::find(listView_.get(), "controlMC")) {
        bottom = control->bounds(listView_.get()).y;
    }
    // Centred between header and page control: with top 200, bottom 800 and a grid 500 high it
    // starts at 250. A grid too high for the gap starts at the header's edge instead of climbing
    // over it.
    grid_->setPosition((Quorin_Util::APP_STAGE_WIDTH - gridWidth) / 2,
                       top + std::max(0.0, (bottom - top - gridHeight) / 2));
}

// Applies paging.listFocusIndex after a page build or a tap on a cell. An index without a cell
// clears the focus and leaves the detail view's look as it was.
void GalleryScene::listFocusFN() {
    for (const auto& cell : listArr) {
        cell->gotoAndStop(1);
    }
    const auto focus = static_cast<std::size_t>(paging.listFocusIndex);
    listFocusMC = focus < listArr.size() ? listArr[focus] : nullptr;
    GalleryView::setText(listView_.get(), "countTxt", counter(paging.listPageNow, paging.listPageTotal));
    if (listFocusMC) {
        detailMCMake(listFocusMC->dataObj);
    }
    showInfoTextFN();
    setArrows();
}

void GalleryScene::setArrows() {
    GalleryView::setVisible(listView_.get(), "prev_bt", paging.showsPrev());
    GalleryView::setVisible(listView_.get(), "next_bt", paging.showsNext());
}

// Expects paging to be reset to no pages already, so that setArrows hides both arrows. The detail
// view is moved away, as no look is left to show in it.
void GalleryScene::enterEmptyState() {
    removeGrid();
    GalleryView::setVisible(listView_.get(), "noDataMC", true);
    GalleryView::setText(listView_.get(), "countTxt", counter(paging.listPageNow, 0));
    showInfoTextFN();
    setArrows();
    showDetail(false);
}

void GalleryScene::clickArrow(bool next) {
    Clip* prev = GalleryView::clip(listView_.get(), "prev_bt");
    Clip* nextBt = GalleryView::clip(listView_.get(), "next_bt");
    for (Clip* arrow : {prev, nextBt}) {
        if (arrow) {
            arrow->gotoAndStop(1);
        }
    }
    if (Clip* clicked = next ? nextBt : prev) {
        clicked->gotoAndStop(2);
    }
    // Sent before the page turn, because a page from the held block is built at once and
    // listMakeInit sends the end of loading itself.
    makeLoadingPop();
    next ? nextPage() : prevPage();
}

// The keys work even while an arrow is hidden; paging then answers None and no page is turned.
void GalleryScene::leftKeyFN() {
    clickArrow(false);
}

void GalleryScene::rightKeyFN() {
    clickArrow(true);
}

void GalleryScene::nextPage() {
    turnPage(paging.nextPage());
}

void GalleryScene::prevPage() {
    turnPage(paging.prevPage());
}

void GalleryScene::turnPage(GalleryPaging::Step step) {
    if (step == GalleryPaging::Step::Build) {
        listMakeInit();
        // Only a page built from the held block can click; one that needs a request makes no sound
        // here.
        if (clicksOnHeldPage()) {
            SoundClass::play();
        }
    } else if (step == GalleryPaging::Step::Request) {
        sendData_Image_List_FN(paging.requestStart());
    } else {
        terminateLoadingPage();
    }
}

// Also used by comFN when the list has shrunk and another block is needed, so one page turn can
// lead to several requests.
void GalleryScene::sendData_Image_List_FN(long long start) {
    GalleryView::setVisible(listView_.get(), "noDataMC", false);
    requestBlock(
        start, [this](double result, const std::optional<LookList>& block) { comFN(result, block); },
        [this] {
            // Dropped even when the scene is off the stage: while a change is pending, paging
            // refuses further turns. Only the message needs the stage.
            paging.fail();
            if (stage()) {
                send(router::internetError());
            }
        });
}

void GalleryScene::comFN(double result, const std::optional<LookList>& block) {
    // A reply counts only while the scene is on the stage and a page change still waits for it.
    if (!stage() || !paging.waiting()) {
        return;
    }
    // A reply without a number of looks is no list: it fails like a refusal.
    if (result != 0 || !block || !std::isfinite(block->listTotal)) {
        paging.fail();
        return;
    }
    // paging judges the block by its size before any record is replaced. If it asks for another
    // block, the records held stay, because the page on screen still belongs to them.
    const GalleryPaging::Step step =
        paging.take(static_cast<long long>(block->listObjArr.size()), block->listTotal);
    if (step == GalleryPaging::Step::Request) {
        sendData_Image_List_FN(paging.requestStart());
        return;
    }
    takeBlock(*block);
    // The held records shrink to what paging counted, down to none for an empty list; the minimum
    // keeps resize from adding null records.
    listObjArr.resize(static_cast<std::size_t>(
        std::min<long long>(paging.listArrTotal, static_cast<long long>(listObjArr.size()))));
    if (step == GalleryPaging::Step::Empty) {
        enterEmptyState();
        terminateLoadingPage();
        return;
    }
    listMakeInit();
}

// Needs a record that is not null. The scene keeps a share in it, so the detail view can go on
// drawing it after the grid has been removed.
void GalleryScene::detailMCMake(std::shared_ptr<LookRecord> look) {
    Clip* holder = GalleryView::clip(detailView_.get(), "charPosMC");
    if (holder && charInstance) {
        holder->removeChild(charInstance.get());
    }
    detailLook = std::move(look);
    charInstance = std::make_shared<CharClass>();
    charInstance->setMouseEnabled(false);
    charInstance->showLook(detailLook->upArea, detailLook->downArea, detailLook->etcArea);
    if (holder) {
        holder->addChild(charInstance);
    }
    // The subclass's own items come before the shared texts, and both read the record stored
    // above.
    detailItems(*detailLook);
    showDetailScore();
}

void GalleryScene::showDetailScore() {
    if (!detailLook) {
        return;
    }
    const LookRecord& look = *detailLook;
    const bool entered = look.fashionShowBool == 1;
    const Clip* view = detailView_.get();
    GalleryView::setText(view, "nameTxt", look.velmiraName);
    // A look not entered in the show gets blank texts and star frame 1, whatever scores its record
    // carries.
    GalleryView::setText(view, "rankTxt", entered ? GalleryCell::decimal(look.velmiraPoint) : "");
    GalleryView::setText(view, "totalVoteTxt", entered ? GalleryCell::decimal(look.velmiraOpinionCount) : "");
    if (Clip* star = GalleryView::clip(view, "starClipMC")) {
        star->gotoAndStop(entered ? GalleryCell::starFrame(look.velmiraPoint, look.velmiraOpinionCount) : 1);
    }
}

// For use after the focused look's record was changed: cell and detail view draw the same record,
// so both are refreshed and the page need not be built again.
void GalleryScene::redrawFocus() {
    if (listFocusMC) {
        listFocusMC->redraw();
    }
    showDetailScore();
}

void GalleryScene::cellUp(int index) {
    // The index is the cell's place on the page. The focus is applied first, so the detail view
    // holds the tapped look when it slides in.
    paging.listFocusIndex = index;
    listFocusFN();
    showDetail(true);
}

void GalleryScene::makeLoadingPop() {
    send(router::loading("BLANK_LOADING"));
}

void GalleryScene::terminateLoadingPage() {
    send(router::terminateLoading());
}

// Back goes one level at a time: from the detail view to the list, and from the list out of the
// scene by the subclass's leaveList.
void GalleryScene::backKeyFN() {
    if (detailShown()) {
        showDetail(false);
        return;
    }
    leaveList();
}

void GalleryScene::resetResourceFN() {
    // A block reply that comes after the scene has gone changes nothing.
    blockRequest_.release();
}

bool GalleryScene::loggedIn() {
    return !CONFIG::USER_ID.empty();
}

// Without a user id the login pop is sent instead, and this scene stays where it is.
void GalleryScene::openMyRoom() {
    if (!loggedIn()) {
        send(router::loginPop());
        return;
    }
    send(router::loading("MY_ROOM_DATA_LOADING"));
}

// Unlike my room, this asks for no login.
void GalleryScene::openFashionShow() {
    send(router::loading("FASHION_SHOW_DATA_LOADING"));
}

void GalleryScene::openDressRoom() {
    send(router::changeScene("DRESS_ROOM"));
}

} // namespace velmira

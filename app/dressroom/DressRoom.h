#pragma once

#include "platform/display/Geometry.h"
#include "toolkit/ButtonGroup.h"
#include "toolkit/Father.h"

#include <memory>
#include <string>

namespace velmira {

class CharClass;
class DressRoomMenuClass;
class ItemThumbClipClass;

// The dress-up scene: the character in the middle, the item row and the category row at the bottom, save and
// reset, back and the two top buttons.
class DressRoom : public Father {
public:
    DressRoom();
    ~DressRoom() override;

    const char* className() const override { return "DressRoom"; }

    void init() override;
    void backKeyFN() override;
    void resetbackKeyFN() override;
    void itemResetFN() override;

    // Where a dropped row comes to rest, in item-area units: x where it was dropped, w its width, s the app
    // scale and stageWidth the stage's width in pixels.
    static double snapItemRow(double x, double w, double s, double stageWidth);
    static double snapMenuRow(double x, double w, double s, double stageWidth);

    // The look code of the character into saveData; the worn count is the result.
    int saveDataParse();

    static constexpr double limitNum = 5;

    std::shared_ptr<CharClass> char_Instance;
    std::string saveData;
    int itemCount = 0;
    int item_List_Index = 0;
    std::shared_ptr<ItemThumbClipClass> item_List_Sprite;
    std::shared_ptr<Container> item_List_Sprite_SP;
    std::shared_ptr<DressRoomMenuClass> item_menu_Instance;
    std::shared_ptr<Container> item_menu_Instance_SP;
    int fl_DragBool = 0;
    int fl_DragBool_ItemList = 0;
    double fl_stX = 0;
    double fl_stX_ItemList = 0;
    Rect fl_DragBounds;
    Rect fl_DragBounds_ItemList;

private:
    // One draggable row: where the scene keeps what its drag remembers, and where the row comes to rest.
    struct DragState {
        int DressRoom::*flag;
        double DressRoom::*startX;
        Rect DressRoom::*bounds;
        double (*snap)(double, double, double, double);
    };

    void initFN();
    void layOutDecoration();
    void layOutBackdrop();
    void makeChar();
    void growOnStage();
    void placeChar(Clip& charPos);
    void makeItemListFN();
    void makeItemClipBTFN();
    void keepRowsAboveFooter();
    void makeEditBTFN();
    void backMCFN();
    void makeTopMenu();
    // A transparent rectangle of the row's size, so a touch between two buttons still lands on the row.
    static void addHitArea(Container& row);
    void listenForDrag(DisplayObject& object, DragState state);
    void endDrag(DisplayObject& object, const DragState& state) const;

    void changeItemList(const Record& obj);
    void changeCharItem(const Record& obj);
    void onSave_Item_ContentSp();
    void checkBuySaveFN();
    void onReset_Item_ContentSp();
    void topMenuFN(int index);

    static bool loggedIn();

    Container* itemArea_ = nullptr;
    ListenerId itemListListener_ = 0;
    ListenerId charItemListener_ = 0;
    ButtonGroup editButtons_;
    ButtonGroup backButton_;
    ButtonGroup topButtons_;
};

} // namespace velmira

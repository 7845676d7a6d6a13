#pragma once

#include "galleries/GalleryPaging.h"
#include "net/GalleryBlockRequest.h"
#include "state/LookRecord.h"
#include "toolkit/ButtonGroup.h"
#include "toolkit/Father.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velmira {

class CharClass;
class Container;
class GalleryCell;

// The list engine that the three galleries share: a paged grid of eight looks from the list that the loading
// before the scene fetched, two page arrows and a counter, further blocks of the list fetched on the way, and
// a detail view of the look tapped, shown by placing it over the list view and hidden by placing it just off
// the display's right edge.
class GalleryScene : public Father {
public:
    struct Art {
        std::string list;
        std::string detail;
    };
    // The top buttons of both views are one group; this tells which view a press came from.
    enum class View { List, Detail };

    GalleryScene(const std::string& sceneName, Art art);
    ~GalleryScene() override;

    void init() override;
    void backKeyFN() override;
    void resetResourceFN() override;

    void listMakeInit();
    void listFocusFN();
    void leftKeyFN();
    void rightKeyFN();
    void prevPage();
    void nextPage();
    void sendData_Image_List_FN(long long start);
    void comFN(double result, const std::optional<LookList>& block);
    void detailMCMake(std::shared_ptr<LookRecord> look);
    void makeLoadingPop();
    void terminateLoadingPage();

    bool detailShown() const;
    void showDetail(bool shown);

    GalleryPaging paging;
    std::vector<std::shared_ptr<LookRecord>> listObjArr;
    std::vector<std::shared_ptr<GalleryCell>> listArr;
    std::shared_ptr<GalleryCell> listFocusMC;
    std::shared_ptr<CharClass> charInstance;
    // The record the detail view shows: the focused cell's own.
    std::shared_ptr<LookRecord> detailLook;

    Clip* listView() const { return listView_.get(); }
    Clip* detailView() const { return detailView_.get(); }

protected:
    virtual std::shared_ptr<GalleryCell> makeCell() const = 0;
    virtual void requestBlock(long long start, GalleryBlockRequest::ReplyHandler onReply,
                              GalleryBlockRequest::FailureHandler onFailure) = 0;
    // Whether a page built from the held block clicks.
    virtual bool clicksOnHeldPage() const { return true; }
    // The header texts, at every focus and in the empty state.
    virtual void showInfoTextFN() {}
    // What a scene writes into its views once, when they are built.
    virtual void buildListItems() {}
    virtual void buildDetailItems() {}
    // The scene's own detail items, after the common ones.
    virtual void detailItems(const LookRecord&) {}
    virtual void topFN(View view, int index) = 0;
    // Back from the list view.
    virtual void leaveList() = 0;

    // nameTxt, totalVoteTxt, rankTxt and starClipMC from the detail look.
    void showDetailScore();
    // The focused cell and the detail score drawn again, after a scene changed the detail look.
    void redrawFocus();
    // The login popup when nobody is logged in, else the my room through its loading.
    void openMyRoom();
    void openFashionShow();
    void openDressRoom();
    static bool loggedIn();

    GalleryBlockRequest blockRequest_;

private:
    void buildListView();
    void buildDetailView();
    void keepFeetAbovePanel(Clip& holder);
    void growOnStage(Clip& holder, double panelTop);
    void wireTopButtons();
    void takeBlock(const LookList& block);
    void enterEmptyState();
    void removeGrid();
    void placeGrid();
    void setArrows();
    void clickArrow(bool next);
    // Builds the page, asks for its block, or closes the loading when there is no page to turn to.
    void turnPage(GalleryPaging::Step step);
    void cellUp(int index);

    std::shared_ptr<Clip> listView_;
    std::shared_ptr<Clip> detailView_;
    std::shared_ptr<Container> grid_;
    ButtonGroup cellButtons_;
    ButtonGroup backButtons_;
    ButtonGroup topButtons_;
    bool opening_ = true;
};

} // namespace velmira

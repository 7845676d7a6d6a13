/*
 * Builds a popup's surroundings and stacks them with the content in the host. The content is
 * scaled and centred first, because layOutFrame stretches the frame to the content's final height.
 * The frame is then centred on the display separately, so the two line up by arithmetic and not by
 * nesting.
 */
#include "popups/PopupChrome.h"

#include "toolkit/Quorin_Util.h"
#include "toolkit/SceneFit.h"

namespace velmira {

namespace {

// A width or height of 0 keeps the piece's own size, which leaves the corners unstretched; a piece
// missing from the symbol is skipped.
void place(DisplayObject* piece, double x, double y, double width, double height) {
    if (!piece) {
        return;
    }
    piece->setPosition(x, y);
    if (width > 0) {
        piece->setWidth(width);
    }
    if (height > 0) {
        piece->setHeight(height);
    }
}

} // namespace

// close_ keeps a copy of onClose, so whatever the callback captures has to outlive this object.
PopupChrome::PopupChrome(Clip& host, std::shared_ptr<DisplayObject> content, std::function<void()> onClose)
    : close_([onClose](int) { onClose(); }, ButtonGroup::Kind::Single) {
    const double width = Quorin_Util::APP_STAGE_WIDTH;
    const double height = Quorin_Util::APP_STAGE_HEIGHT;

    backdrop_ = Quorin_Util::makeClip("PopupSp");
    if (DisplayObject* bg = backdrop_->getChildByName("popBG_G")) {
        place(bg, 0, 0, width, height);
    }
    frame_ = Quorin_Util::makeClip("PopBGMC");

    double contentHeight = 0;
    if (content) {
        // A content scaled with the app (the flag grid) fits any display; the others are drawn at their
        // design size and shrink with the frame on a display narrower than they were drawn for.
        if (content->scaleX() == 1) {
            content->setScale(SceneFit::designSizeScale());
        }
        content->setPosition((width - content->width()) / 2, (height - content->height()) / 2);
        contentHeight = content->height();
    }
    layOutFrame(contentHeight);

    // The backdrop covers the display; past its edges the host itself takes the touch.
    host.setCapturesPointer(true);
    host.addChild(backdrop_);
    host.addChild(frame_);
    if (content) {
        host.addChild(content);
    }
}

// The close button is a child of the frame and disappears with it; backdrop and content stay.
void PopupChrome::hideFrame() {
    frame_->setVisible(false);
}

void PopupChrome::layOutFrame(double contentHeight) {
    auto piece = [this](int i) { return frame_->getChildByName("box_" + std::to_string(i) + "_MC"); };
    DisplayObject* corner = piece(0);
    const double cornerWidth = corner ? corner->width() : 0;
    const double topHeight = corner ? corner->height() : 0;
    const double bottomHeight = piece(5) ? piece(5)->height() : topHeight;
    const double frameWidth = Quorin_Util::APP_STAGE_WIDTH - 10;
    const double right = Quorin_Util::APP_STAGE_WIDTH - cornerWidth - 10;
    // On a stage 640 wide with corners of 20, frameWidth is 630, inner 590 and right 610, so the
    // middle piece ends where the right corner starts.
    const double inner = frameWidth - 2 * cornerWidth;
    const double bottom = topHeight + contentHeight;

    // The pieces run 0, 1, 2 along the top, 3, 8, 4 across the middle and 5, 6, 7 along the
    // bottom.
    place(piece(0), 0, 0, 0, 0);
    place(piece(1), cornerWidth, 0, inner, 0);
    place(piece(2), right, 0, 0, 0);
    place(piece(3), 0, topHeight, 0, contentHeight);
    place(piece(8), cornerWidth, topHeight, inner, contentHeight);
    place(piece(4), right, topHeight, 0, contentHeight);
    place(piece(5), 0, bottom, 0, 0);
    place(piece(6), cornerWidth, bottom, inner, 0);
    place(piece(7), right, bottom, 0, 0);

    const double frameHeight = topHeight + contentHeight + bottomHeight;
    // On a stage 1000 high, content of 400 and corners of 20 put the frame at 280, so its middle
    // starts at 300, just where the content does.
    frame_->setPosition(5, (Quorin_Util::APP_STAGE_HEIGHT - frameHeight) / 2);

    if (Clip* close = frame_->getChildByNameAs<Clip>("bt_pop_close")) {
        Quorin_Util::SCALE_FN(*close);
        // The width is read after SCALE_FN so the scaled button meets the right edge. The 90 has
        // to match kCloseAbove in Pop_FlagClass.cpp, which reserves this height.
        close->setPosition(frameWidth - close->width() - 5, -90 * Quorin_Util::APP_STAGE_SCALE);
        close_.add(close, 0);
    }
}

} // namespace velmira

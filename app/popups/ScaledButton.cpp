/*
 * Resizes a button about its centre: its size is read before the new scale is set, and half the
 * difference is added to its position.
 */
#include "popups/ScaledButton.h"

#include "platform/display/DisplayObject.h"
#include "toolkit/Quorin_Util.h"
#include "toolkit/SceneFit.h"

namespace velmira {

void scaleInPlace(DisplayObject& button) {
    const double width = button.width();
    const double height = button.height();
    button.setScale(Quorin_Util::APP_STAGE_SCALE / SceneFit::designSizeScale());
    button.setPosition(button.x() + (width - button.width()) / 2,
                       button.y() + (height - button.height()) / 2);
}

} // namespace velmira

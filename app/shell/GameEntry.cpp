/*
 * Makes the Main root on the given platform, starts it and returns it.
 */
#include "platform/backend/GameEntry.h"

#include "shell/Main.h"

namespace velmira {

std::shared_ptr<DisplayObject> makeGameRoot(Platform& platform) {
    auto main = std::make_shared<Main>(platform);
    main->start();
    return main;
}

} // namespace velmira

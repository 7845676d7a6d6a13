#pragma once

#include "platform/display/Event.h"
#include "platform/display/EventDispatcher.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace velmira {

class Clip;
class Clock;
class Container;
class DisplayObject;
class Platform;
class Stage;
class SymbolSource;
struct SymbolDef;

// Display metrics of the running app and a few display helpers.
class Quorin_Util {
public:
    static inline Stage* APP_STAGE = nullptr;
    static inline double APP_STAGE_WIDTH = 0;
    static inline double APP_STAGE_HEIGHT = 0;
    static inline double APP_STAGE_SCALE = 1;
    static inline double DRESS_CHAR_INDEX = 0;
    static constexpr double DESIGN_800 = 800;
    static constexpr double DESIGN_1280 = 1280;
    static inline double DESIGN_80 = 80;
    static inline std::string APP_SCENE = "INDEX";
    // The key handler of the current back-key holder, and its listener on the stage.
    static inline std::function<void(KeyEvent&)> KEYDOWN_FUNC;
    static inline ListenerId KEYDOWN_LISTENER = 0;

    // The platform the game runs on; Main sets it before anything else is made.
    static inline Platform* PLATFORM = nullptr;
    // Uniform in [0, 1); tests replace it to draw known values.
    static inline std::function<double()> RANDOM;

    static void exitApp();
    // floor(r * (a - b)) + b for r uniform in [0, 1).
    static std::int32_t randomPostion(std::int32_t a, std::int32_t b);
    // An invisible filled rectangle as large as source, so touches anywhere on it land on target.
    static void maekShapeArea(Container& target, const DisplayObject& source);
    static void SCALE_FN(DisplayObject& clip);

    // The height over 1280 in whole hundredths, halves up, never above 1.
    static double scaleForHeight(double height);
    // The width over the widest control group's width in whole hundredths, rounded down so that the group
    // always fits, never above 1.
    static double scaleForWidth(double width);
    // The one uniform scale of a display: the smaller of the two, so that the design fits both ways.
    static double scaleForStage(double width, double height);
    // The widest row of controls in the design: a gallery's header and its menu, 24 to 776 of the 800.
    static constexpr double DESIGN_WIDEST_GROUP = 752;

    // A fresh instance of an art symbol; an empty clip of that name when the art lacks it.
    static std::shared_ptr<Clip> makeClip(const std::string& symbol);
    // The art's symbol of that name, or an empty one-frame symbol when the art lacks it.
    static const SymbolDef& symbolDef(const std::string& symbol);
    static const SymbolSource* symbolSource();
    static Clock& clock();
    // Makes handler the one that hears the back key.
    static void takeBackKey(std::function<void(KeyEvent&)> handler);
    // Nobody hears the back key any more (the game is ending).
    static void releaseBackKey();

    // Every start-up value, for a fresh start in the same process.
    static void reset();
};

} // namespace velmira

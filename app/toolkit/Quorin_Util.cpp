#include "toolkit/Quorin_Util.h"

#include "platform/art/Library.h"
#include "platform/backend/Platform.h"
#include "platform/display/Clip.h"
#include "platform/display/EventNames.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"

#include <cmath>
#include <map>
#include <random>

namespace velmira {

namespace {

double uniformDraw() {
    static std::mt19937_64 engine{std::random_device{}()};
    return std::uniform_real_distribution<double>(0.0, 1.0)(engine);
}

const SymbolDef& emptySymbol(const std::string& name) {
    static std::map<std::string, SymbolDef> made;
    SymbolDef& def = made[name];
    if (def.frames.empty()) {
        def.name = name;
        def.frames.emplace_back();
    }
    return def;
}

} // namespace

void Quorin_Util::exitApp() {
    if (PLATFORM) {
        PLATFORM->exit();
    }
}

std::int32_t Quorin_Util::randomPostion(std::int32_t a, std::int32_t b) {
    const double r = RANDOM ? RANDOM() : uniformDraw();
    const double span = static_cast<double>(a) - static_cast<double>(b);
    return static_cast<std::int32_t>(std::floor(r * span) + b);
}

void Quorin_Util::maekShapeArea(Container& target, const DisplayObject& source) {
    auto area = std::make_shared<Shape>(Drawing::rect(source.width(), source.height(), 0xFFFFFF, 0));
    area->setPosition(0, 0);
    target.addChild(area);
}

void Quorin_Util::SCALE_FN(DisplayObject& clip) {
    clip.setScale(APP_STAGE_SCALE);
}

// Rounds height / 1280 × 100 half up as one division of whole numbers, (200 × height + 1280) / 2560, which
// doubles hold exactly for a whole-pixel height. Dividing by 1280 first is not exact: at 736 the ratio
// × 100 comes out 57.4999… instead of 57.5 and rounds down.
double Quorin_Util::scaleForHeight(double height) {
    const double hundredths = std::floor((height * 200 + DESIGN_1280) / (2 * DESIGN_1280));
    return std::min(100.0, hundredths) / 100;
}

// Rounded down, since rounding up could make the widest group overhang the display by up to half a
// hundredth of its width. A display of 480 or more keeps its height's scale: 480 / 752 is still 0.63.
double Quorin_Util::scaleForWidth(double width) {
    const double hundredths = std::floor(width * 100 / DESIGN_WIDEST_GROUP);
    return std::min(100.0, hundredths) / 100;
}

double Quorin_Util::scaleForStage(double width, double height) {
    return std::min(scaleForHeight(height), scaleForWidth(width));
}

std::shared_ptr<Clip> Quorin_Util::makeClip(const std::string& symbol) {
    auto clip = std::make_shared<Clip>(symbolDef(symbol), symbolSource());
    clip->setName(symbol);
    return clip;
}

const SymbolDef& Quorin_Util::symbolDef(const std::string& symbol) {
    if (PLATFORM && !symbol.empty()) {
        if (const SymbolDef* def = PLATFORM->library().find(symbol)) {
            return *def;
        }
    }
    return emptySymbol(symbol);
}

const SymbolSource* Quorin_Util::symbolSource() {
    return PLATFORM ? &PLATFORM->library() : nullptr;
}

Clock& Quorin_Util::clock() {
    return PLATFORM->clock();
}

void Quorin_Util::takeBackKey(std::function<void(KeyEvent&)> handler) {
    releaseBackKey();
    KEYDOWN_FUNC = std::move(handler);
    if (APP_STAGE && KEYDOWN_FUNC) {
        KEYDOWN_LISTENER =
            APP_STAGE->addEventListener(events::KeyDown, [handler = KEYDOWN_FUNC](Event& event) {
                if (auto* key = dynamic_cast<KeyEvent*>(&event)) {
                    handler(*key);
                }
            });
    }
}

void Quorin_Util::releaseBackKey() {
    if (KEYDOWN_LISTENER != 0 && APP_STAGE) {
        APP_STAGE->removeEventListener(KEYDOWN_LISTENER);
    }
    KEYDOWN_LISTENER = 0;
    KEYDOWN_FUNC = nullptr;
}

void Quorin_Util::reset() {
    releaseBackKey();
    APP_STAGE = nullptr;
    APP_STAGE_WIDTH = 0;
    APP_STAGE_HEIGHT = 0;
    APP_STAGE_SCALE = 1;
    DRESS_CHAR_INDEX = 0;
    DESIGN_80 = 80;
    APP_SCENE = "INDEX";
    PLATFORM = nullptr;
    RANDOM = nullptr;
}

} // namespace velmira

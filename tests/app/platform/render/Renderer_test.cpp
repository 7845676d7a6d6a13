/*
 * Draws display trees into memory with SDL's software renderer and checks the result by its
 * pixels, its draw and pixel counts, and the misses of the texture cache. RendererTest supplies
 * the library, the surface and a 400 x 640 stage; a test changes the stage and renders again.
 * FullRedraw paints the same stage whole on a second surface, and samePixels compares the two to
 * prove that partial redraws lose nothing. The tests for bands and for cut-out parts build their
 * own objects, since they need other sizes or no stage.
 */
#include "platform/art/Library.h"
#include "platform/art/SvgFile.h"
#include "platform/backend/SdlDrawTarget.h"
#include "platform/backend/SdlRasteriser.h"
#include "platform/display/Clip.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/render/Renderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

namespace {

// The software renderer on an offscreen surface, with the demo art of the build.
class RendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(library_.load(error)) << error;
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 400, 640, 32, SDL_PIXELFORMAT_RGB888);
        sdl_ = SDL_CreateSoftwareRenderer(surface_);
        target_ = std::make_unique<velmira::SdlDrawTarget>(sdl_);
        renderer_ = std::make_unique<velmira::Renderer>(*target_, rasteriser_, library_);
    }
    // Taken down from the user to the used: the renderer draws through the target, the target
    // through the SDL renderer, and that one into the surface.
    void TearDown() override {
        stage_->removeChildren();
        renderer_.reset();
        target_.reset();
        SDL_DestroyRenderer(sdl_);
        SDL_FreeSurface(surface_);
    }
    // The pitch is in bytes, so dividing by 4 gives pixels per row: with a pitch of 1600,
    // pixel(10, 10) is entry 10 * 400 + 10 = 4010. The mask drops the top byte, which carries no
    // colour in this format.
    Uint32 pixel(int x, int y) const {
        return static_cast<const Uint32*>(surface_->pixels)[y * surface_->pitch / 4 + x] & 0xFFFFFF;
    }

    velmira::Library library_{std::string(VELMIRA_ASSET_DIR) + "/art",
                              std::string(VELMIRA_ASSET_DIR) + "/fonts"};
    std::shared_ptr<velmira::Stage> stage_ = std::make_shared<velmira::Stage>(400, 640);
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    velmira::SdlRasteriser rasteriser_;
    std::unique_ptr<velmira::SdlDrawTarget> target_;
    std::unique_ptr<velmira::Renderer> renderer_;
};

TEST_F(RendererTest, DrawsOnlyWhenSomethingChanged) {
    auto button = library_.make("Demo_Button");
    stage_->addChild(button);
    EXPECT_TRUE(renderer_->renderIfChanged(*stage_));
    EXPECT_FALSE(renderer_->renderIfChanged(*stage_)) << "an idle stage costs no frame";
    // From here on each step makes one kind of change, so a kind the renderer fails to notice
    // shows up at its own line.
    button->gotoAndStop(2);
    EXPECT_TRUE(renderer_->renderIfChanged(*stage_));
    EXPECT_FALSE(renderer_->renderIfChanged(*stage_));
    button->setX(10);
    EXPECT_TRUE(renderer_->renderIfChanged(*stage_));
    // This changes the renderer and not the stage, so watching the stage alone would miss it.
    renderer_->setView(0.5, 0, 0);
    EXPECT_TRUE(renderer_->renderIfChanged(*stage_)) << "a new view draws again";
}

TEST_F(RendererTest, RasterisesEachDrawingOnceAtTheSizeShown) {
    auto button = library_.make("Demo_Button");
    button->setScale(0.63);
    stage_->addChild(button);
    renderer_->render(*stage_);
    // The key holds the size in pixels: the art is 320 x 100 at scale 1, so 0.63 gives 201.6 x 63,
    // stored as 202 x 63.
    EXPECT_NE(renderer_->cache().find(velmira::Renderer::svgKey("demo/button_up.svg", 202, 63)), nullptr);
    auto misses = renderer_->cache().misses();
    for (int i = 0; i < 5; ++i) {
        // The steps 0, 7.3, 14.6 and so on put the button on fractional positions; a cache that
        // took the position into account would miss here.
        button->setX(i * 7.3);
        renderer_->render(*stage_);
    }
    EXPECT_EQ(renderer_->cache().misses(), misses) << "moving reuses the textures";
    auto second = library_.make("Demo_Button");
    second->setScale(0.63);
    stage_->addChild(second);
    renderer_->render(*stage_);
    EXPECT_EQ(renderer_->cache().misses(), misses) << "a fresh instance at the same size reuses them too";
    second->setScale(1);
    renderer_->render(*stage_);
    // The control for the checks above: a new size has to miss, which shows that the counter does
    // move.
    EXPECT_GT(renderer_->cache().misses(), misses);
    EXPECT_NE(renderer_->cache().find(velmira::Renderer::svgKey("demo/button_up.svg", 320, 100)), nullptr);
}

TEST_F(RendererTest, HiddenTransparentAndMaskedThingsDrawAsAPlayerSeesThem) {
    auto field = std::make_shared<velmira::TextField>(300, 60, velmira::TextFormat{"bold", 40, 0xC2185B});
    field->setText("secret");
    stage_->addChild(field);
    renderer_->render(*stage_);
    EXPECT_GT(renderer_->lastDrawCount(), 0);
    field->setDisplayAsPassword(true);
    // Puts the masked text into the cache, so the count taken next is the baseline for drawing it
    // again.
    renderer_->render(*stage_);
    auto misses = renderer_->cache().misses();
    // Switched off and on with no render between, so the field has been changed although it looks
    // the same as before.
    field->setDisplayAsPassword(false);
    field->setDisplayAsPassword(true);
    renderer_->render(*stage_);
    EXPECT_EQ(renderer_->cache().misses(), misses) << "the same masked text is drawn from the cache";

    field->setVisible(false);
    renderer_->render(*stage_);
    // The field is the only child, so a count of 0 also shows that the stage's own backdrop is not
    // counted as a draw.
    EXPECT_EQ(renderer_->lastDrawCount(), 0);
    // Made visible again first, so that the alpha of 0 is the only reason left for drawing
    // nothing.
    field->setVisible(true);
    field->setAlpha(0);
    renderer_->render(*stage_);
    EXPECT_EQ(renderer_->lastDrawCount(), 0);
}

TEST_F(RendererTest, ARunawayScaleDrawsNothingInsteadOfExhaustingMemory) {
    auto button = library_.make("Demo_Button");
    // At this scale the 320 x 100 button would be 160000 x 50000 pixels, about 32 GB at four bytes
    // each. The renderer has to turn it down before any texture reaches the cache.
    button->setScale(500);
    stage_->addChild(button);
    renderer_->render(*stage_);
    EXPECT_EQ(renderer_->cache().bytes(), 0u);
}

// A backdrop large enough to be rasterised in bands is drawn whole at every scale, although the loader
// rounds each band's fractional size up and may hand back a pixel more than asked (1281 x 101 for a band
// of 1280 x 100).
TEST(RendererBands, ABandedBackdropIsDrawnAtEveryScale) {
    velmira::Library library{std::string(VELMIRA_ASSET_DIR) + "/art",
                             std::string(VELMIRA_ASSET_DIR) + "/fonts"};
    std::string error;
    ASSERT_TRUE(library.load(error)) << error;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 800, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    velmira::SdlRasteriser rasteriser;
    std::vector<double> bare;
    {
        // The target and the renderer live in a block of their own, so both are gone before the
        // SDL renderer and the surface are destroyed below.
        velmira::SdlDrawTarget target(sdl);
        velmira::Renderer renderer(target, rasteriser, library);
        auto stage = std::make_shared<velmira::Stage>(1280, 800);
        // Fifteen scales from 1.00 to 1.70. Counting in whole hundredths keeps rounding errors
        // from adding up over the loop.
        for (int hundredths = 100; hundredths <= 170; hundredths += 5) {
            stage->removeChildren();
            auto backdrop = library.make("Shell_HomeEffect");
            // The extra 0.0044 makes scaled lengths fractional: at 1.0544 a length of 100 becomes
            // 105.44, which is where the rounding of the bands matters.
            backdrop->setScale(hundredths / 100.0 + 0.0044);
            // Moves the backdrop up, so that the pixel sampled below, at x 35 and y 400, lies 5
            // pixels right of its origin and 1000 pixels below it.
            backdrop->setPosition(30, -600);
            stage->addChild(backdrop);
            renderer.render(*stage);
            // Left of the light rays, the stage's own colour shows wherever the backdrop was not drawn.
            const Uint32 edge = static_cast<const Uint32*>(surface->pixels)[400 * surface->pitch / 4 + 35];
            // Scales are collected instead of failing at the first one, so the message can tell
            // how many are affected.
            if ((edge & 0xFFFFFF) == 0xFFF8E1)
                bare.push_back(hundredths / 100.0 + 0.0044);
            // Each scale starts with an empty cache, so every backdrop is rasterised afresh and
            // the large textures do not pile up.
            renderer.cache().clear();
        }
        stage->removeChildren();
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
    // The message is built only when the check fails, and then bare has an entry, so front() is
    // not called on an empty vector.
    EXPECT_TRUE(bare.empty()) << bare.size() << " scales left the backdrop bare, the first " << bare.front();
}

TEST_F(RendererTest, RectanglesBlendTheirFillAlpha) {
    stage_->addChild(std::make_shared<velmira::Shape>(velmira::Drawing::rect(100, 100, 0x000000, 0.5)));
    // A red rectangle with no alpha on top of the black one: if it were painted after all, the red
    // channel at (10, 10) would rise towards 255.
    stage_->addChild(std::make_shared<velmira::Shape>(velmira::Drawing::rect(50, 50, 0xFF0000, 0)));
    renderer_->render(*stage_);
    Uint32 half = pixel(10, 10);
    // The backdrop's red is 0xFF, and half-transparent black over it leaves about 127; the
    // tolerance of 2 allows for rounding in the blend.
    EXPECT_NEAR(static_cast<int>(half >> 16), 0xFF / 2, 2) << std::hex << half;
    EXPECT_EQ(pixel(200, 200), 0xFFF8E1u) << "outside, the stage's backdrop";
}

// A second renderer on a surface of its own that draws every frame whole: the picture a damage frame
// must match.
class FullRedraw {
public:
    // Members are built in the order of their declaration, not of this list. surface_, sdl_,
    // rasteriser_, target_ and renderer_ must keep that order, because each of them uses only ones
    // declared earlier.
    FullRedraw(const velmira::Library& library, int w, int h)
        : surface_(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888)),
          sdl_(SDL_CreateSoftwareRenderer(surface_)), target_(sdl_),
          renderer_(target_, rasteriser_, library) {}
    ~FullRedraw() {
        SDL_DestroyRenderer(sdl_);
        SDL_FreeSurface(surface_);
    }
    void draw(velmira::Stage& stage) {
        // Without this the second renderer would also redraw only its damage, and the test would
        // compare two partial redraws with each other.
        renderer_.invalidate();
        renderer_.render(stage);
    }
    SDL_Surface* surface() const { return surface_; }
    long long pixels() const { return renderer_.lastPixelCount(); }

private:
    SDL_Surface* surface_;
    SDL_Renderer* sdl_;
    velmira::SdlRasteriser rasteriser_;
    velmira::SdlDrawTarget target_;
    velmira::Renderer renderer_;
};

// Each surface is walked by its own pitch, and the unused top byte is ignored. The loops take
// their size from a, so b must be at least as large.
bool samePixels(const SDL_Surface* a, const SDL_Surface* b) {
    for (int y = 0; y < a->h; ++y) {
        const auto* rowA = static_cast<const Uint32*>(a->pixels) + y * a->pitch / 4;
        const auto* rowB = static_cast<const Uint32*>(b->pixels) + y * b->pitch / 4;
        for (int x = 0; x < a->w; ++x) {
            if ((rowA[x] & 0xFFFFFF) != (rowB[x] & 0xFFFFFF))
                return false;
        }
    }
    return true;
}

// Stars come, play and go over the home scene's art, beside a mirrored drawing, a half-transparent rectangle
// and a text that changes: every frame drawn from its damage alone equals the same tree drawn whole.
TEST_F(RendererTest, ADamageFrameIsPixelIdenticalToAFullRedrawOfTheSameTree) {
    auto home = library_.make("Index");
    home->setScale(0.5);
    stage_->addChild(home);
    auto mirrored = library_.make("Demo_Button");
    mirrored->setScaleX(-0.5);
    mirrored->setScaleY(0.5);
    mirrored->setX(220);
    mirrored->setY(400);
    stage_->addChild(mirrored);
    auto veil = std::make_shared<velmira::Shape>(velmira::Drawing::rect(120, 90, 0x6A1B9A, 0.4));
    veil->setX(30);
    veil->setY(300);
    stage_->addChild(veil);
    auto field = std::make_shared<velmira::TextField>(200, 40, velmira::TextFormat{"bold", 24, 0xC2185B});
    field->setText("Stars");
    field->setY(560);
    stage_->addChild(field);
    // Added last, so the stars pass over everything else, and redrawing a region has to restore
    // what lies beneath them.
    auto stars = std::make_shared<velmira::Container>();
    stage_->addChild(stars);

    FullRedraw full(library_, 400, 640);
    // The first picture has no earlier one to build on, so it is drawn before the loop and stays
    // out of both pixel totals.
    renderer_->render(*stage_);
    long long damagePixels = 0, fullPixels = 0;
    std::vector<std::shared_ptr<velmira::Clip>> shown;
    for (int frame = 0; frame < 60; ++frame) {
        if (frame % 7 == 0) {
            auto star = library_.make(frame % 2 ? "StarMotion_1" : "StarMotion_0");
            // The factors scatter the stars and the remainders keep their origins on the stage:
            // frame 7 gives x = 20 + 371 % 340 = 51 and y = 20 + 623 % 580 = 63.
            star->setX(20 + (frame * 53) % 340);
            star->setY(20 + (frame * 89) % 580);
            star->play();
            stars->addChild(star);
            shown.push_back(star);
        }
        // Several kinds of damage in one frame: a star leaves, a drawing moves, a text grows and
        // an alpha changes. Places that were left behind must be repainted as well as the new
        // ones.
        if (frame == 25) {
            stars->removeChild(shown.front().get());
            mirrored->setX(240);
            field->setText("More stars");
            veil->setAlpha(0.5);
        }
        // The stage advances once per round and ahead of both renderers, so they draw the same
        // state.
        stage_->enterFrame();
        renderer_->render(*stage_);
        full.draw(*stage_);
        ASSERT_TRUE(samePixels(surface_, full.surface())) << "frame " << frame;
        damagePixels += renderer_->lastPixelCount();
        fullPixels += full.pixels();
    }
    // Identical pixels alone would also pass if every frame were drawn whole; this bound requires
    // less than a quarter of that work over the 60 frames.
    EXPECT_LT(damagePixels * 4, fullPixels) << "the stars redraw their own regions, not the whole tree";
}

// A part of a drawing, cut out before rasterising, shows what that part of the whole raster shows: the
// renderer rasterises only the visible part of large backdrops, and large rasters in bands.
TEST(SvgPart, APartRasterisesLikeThatPartOfTheWhole) {
    // The viewBox starts at 10, 20 and is twice the drawing's size, so a cut that forgets the
    // offset or the scale lands in the wrong place. The gradient spans the whole rectangle and
    // would show wrong colours if it began anew in the part.
    const std::string svg =
        R"~(<svg xmlns="http://www.w3.org/2000/svg" width="300" height="200" viewBox="10 20 600 400">)~"
        R"~(<defs><linearGradient id="g" x1="0%" y1="0%" x2="0%" y2="100%"><stop offset="0%" stop-color="#C2185B"/>)~"
        R"~(<stop offset="100%" stop-color="#FFF8E1"/></linearGradient></defs>)~"
        R"~(<rect x="10" y="20" width="600" height="400" fill="url(#g)"/>)~"
        R"~(<circle cx="300" cy="220" r="150" fill="#6A1B9A" opacity="0.7"/></svg>)~";
    velmira::SdlRasteriser rasteriser;
    velmira::Image whole, part;
    std::string why;
    ASSERT_TRUE(rasteriser.svg(svg, 450, 300, whole, why)) << why;
    // At 450 x 300 one viewBox unit is 450 / 600 = 0.75 pixels, so the part's corner at 90, 75
    // lies at 90 / 0.75 + 10 = 130 and 75 / 0.75 + 20 = 120 in the drawing's own units.
    const int x = 90, y = 75, w = 200, h = 120;
    std::string cut = velmira::SvgFile::part(svg, 450, 300, x, y, w, h);
    ASSERT_FALSE(cut.empty());
    ASSERT_TRUE(rasteriser.svg(cut, w, h, part, why)) << why;
    ASSERT_EQ(part.width, w);
    ASSERT_EQ(part.height, h);
    int worst = 0;
    for (int row = 0; row < h; ++row) {
        for (int column = 0; column < w; ++column) {
            // The part's first pixel is compared with entry 75 * 450 + 90 = 33840 of the whole.
            std::uint32_t a = whole.pixels[static_cast<std::size_t>((y + row) * whole.width + x + column)];
            std::uint32_t b = part.pixels[static_cast<std::size_t>(row * w + column)];
            // The four channels of a pixel are compared one by one, as the difference of two
            // packed values would say nothing about how far apart the colours are.
            for (int shift = 0; shift < 32; shift += 8)
                worst = std::max(worst, std::abs(static_cast<int>((a >> shift) & 255) -
                                                 static_cast<int>((b >> shift) & 255)));
        }
    }
    // A few steps out of 255 are allowed for rounding.
    EXPECT_LE(worst, 4) << "the part lines up with the whole to the pixel";
}

} // namespace

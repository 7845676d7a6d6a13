/*
 * Checks the renderer by drawing a small stage in software and then looking at its return values,
 * draw count, texture cache and pixels. The fixture gives each test a fresh library, stage,
 * surface and renderer, so cache counts start anew. Tests change a display object, render again
 * and compare with the state before, which means a baseline has to be taken after the render that
 * fills the cache.
 */
#include "platform/art/Library.h"
#include "platform/backend/SdlDrawTarget.h"
#include "platform/backend/SdlRasteriser.h"
#include "platform/display/Clip.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/render/Renderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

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
    // Goes from user to used: the renderer holds the target, the target draws through sdl_, and
    // sdl_ writes into surface_, so each is released before what it depends on.
    void TearDown() override {
        stage_->removeChildren();
        renderer_.reset();
        target_.reset();
        SDL_DestroyRenderer(sdl_);
        SDL_FreeSurface(surface_);
    }
    // pitch is in bytes, hence the division by 4 for 32-bit pixels. The mask drops the unused top
    // byte, leaving 0xRRGGBB.
    Uint32 pixel(int x, int y) const {
        return static_cast<const Uint32*>(surface_->pixels)[y * surface_->pitch / 4 + x] & 0xFFFFFF;
    }

    velmira::Library library_{std::string(VELMIRA_ASSET_DIR) + "/art",
                              std::string(VELMIRA_ASSET_DIR) + "/fonts"};
    std::shared_ptr<velmira::Stage> stage_ = std::make_shared<velmira::Stage>(400, 640);
    // GoogleTest runs TearDown even when an ASSERT in SetUp fails, so these start as null rather
    // than unset.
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
    button->gotoAndStop(2);
    EXPECT_TRUE(renderer_->renderIfChanged(*stage_));
    EXPECT_FALSE(renderer_->renderIfChanged(*stage_));
    button->setX(10);
    EXPECT_TRUE(renderer_->renderIfChanged(*stage_));
    // Changes the renderer and not the stage, which was already drawn above, so only the view can
    // cause this redraw.
    renderer_->setView(0.5, 0, 0);
    EXPECT_TRUE(renderer_->renderIfChanged(*stage_)) << "a new view draws again";
}

TEST_F(RendererTest, RasterisesEachDrawingOnceAtTheSizeShown) {
    auto button = library_.make("Demo_Button");
    button->setScale(0.63);
    stage_->addChild(button);
    renderer_->render(*stage_);
    // The key holds the size in pixels as shown: the drawing is 320 by 100 at scale 1, so 0.63
    // gives 201.6 by 63, kept as 202 by 63.
    EXPECT_NE(renderer_->cache().find(velmira::Renderer::svgKey("demo/button_up.svg", 202, 63)), nullptr);
    auto misses = renderer_->cache().misses();
    for (int i = 0; i < 5; ++i) {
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
    renderer_->render(*stage_);
    // Taken after the first masked render, so the misses of both the plain and the masked text are
    // already counted.
    auto misses = renderer_->cache().misses();
    field->setDisplayAsPassword(false);
    // No render runs between the two switches, so the field ends as it was drawn before and has to
    // find its texture again.
    field->setDisplayAsPassword(true);
    renderer_->render(*stage_);
    EXPECT_EQ(renderer_->cache().misses(), misses) << "the same masked text is drawn from the cache";

    field->setVisible(false);
    renderer_->render(*stage_);
    EXPECT_EQ(renderer_->lastDrawCount(), 0);
    // Made visible again first, so that the zero count below can come only from the alpha.
    field->setVisible(true);
    field->setAlpha(0);
    renderer_->render(*stage_);
    EXPECT_EQ(renderer_->lastDrawCount(), 0);
}

TEST_F(RendererTest, ARunawayScaleDrawsNothingInsteadOfExhaustingMemory) {
    auto button = library_.make("Demo_Button");
    // At this scale the 320 by 100 drawing would be 160000 by 50000 pixels, about 32 GB at 4 bytes
    // each. Zero cached bytes show that no such texture was kept.
    button->setScale(500);
    stage_->addChild(button);
    renderer_->render(*stage_);
    EXPECT_EQ(renderer_->cache().bytes(), 0u);
}

TEST_F(RendererTest, RectanglesBlendTheirFillAlpha) {
    stage_->addChild(std::make_shared<velmira::Shape>(velmira::Drawing::rect(100, 100, 0x000000, 0.5)));
    // Lies over the sampled point (10, 10) with alpha 0, so it must leave no trace; painted
    // opaque, it would bring red up to 0xFF and fail the check.
    stage_->addChild(std::make_shared<velmira::Shape>(velmira::Drawing::rect(50, 50, 0xFF0000, 0)));
    renderer_->render(*stage_);
    Uint32 half = pixel(10, 10);
    // The shift leaves the red channel: half black over the backdrop's 0xFF gives about 127, with
    // 2 allowed for rounding.
    EXPECT_NEAR(static_cast<int>(half >> 16), 0xFF / 2, 2) << std::hex << half;
    EXPECT_EQ(pixel(200, 200), 0xFFF8E1u) << "outside, the stage's backdrop";
}

} // namespace

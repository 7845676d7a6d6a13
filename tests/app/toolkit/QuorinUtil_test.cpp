#include "platform/display/Container.h"
#include "platform/display/Shape.h"
#include "toolkit/Quorin_Util.h"

#include <gtest/gtest.h>

namespace velmira {
namespace {

class Util : public ::testing::Test {
protected:
    void TearDown() override { Quorin_Util::reset(); }
};

TEST_F(Util, RandomPostionCoversItsRangeByTheDraw) {
    struct Case {
        std::int32_t a, b;
        double r;
        std::int32_t result;
    };
    const Case cases[] = {
        // k for the home stars: 3 only on an exact 0, 2 up to and including one half, 1 above it
        {1, 3, 0.0, 3},
        {1, 3, 1e-12, 2},
        {1, 3, 0.25, 2},
        {1, 3, 0.5, 2},
        {1, 3, 0.5000001, 1},
        {1, 3, 0.999999, 1},
        // star x on an 800-wide display: from 10 up to 789; 790 only on an exact 0
        {10, 790, 0.0, 790},
        {10, 790, 1e-9, 789},
        {10, 790, 0.5, 400},
        {10, 790, 0.9999999, 10},
        // a above b counts down from b instead
        {5, 2, 0.0, 2},
        {5, 2, 0.5, 3},
        {5, 2, 0.9999, 4},
        {7, 7, 0.3, 7},
    };
    for (const auto& c : cases) {
        Quorin_Util::RANDOM = [r = c.r] { return r; };
        EXPECT_EQ(Quorin_Util::randomPostion(c.a, c.b), c.result) << c.a << ", " << c.b << " at r = " << c.r;
    }
}

TEST_F(Util, RandomPostionWithoutAStubStaysInItsRange) {
    for (int i = 0; i < 2000; ++i) {
        const auto value = Quorin_Util::randomPostion(10, 790);
        ASSERT_GE(value, 10);
        ASSERT_LE(value, 790);
    }
}

TEST_F(Util, ScaleComesFromTheHeightInHundredthsAndNeverExceedsOne) {
    const std::pair<double, double> cases[] = {
        {1280, 1.0}, {800, 0.63}, {640, 0.5}, {1920, 1.0}, {1281, 1.0}, {960, 0.75}, {1024, 0.8}, {6.4, 0.01},
    };
    for (const auto& [height, scale] : cases) {
        EXPECT_DOUBLE_EQ(Quorin_Util::scaleForHeight(height), scale) << height;
    }
}

// The design's own sizes keep their height's scale; a phone's narrow width gives the smaller one, rounded
// down so that the widest group of 752 units still fits: at 0.52 a 390-wide display would miss one pixel.
TEST_F(Util, StageScaleIsTheSmallerOfHeightAndWidthRules) {
    struct Case {
        double width, height, scale;
    };
    const Case cases[] = {
        {800, 1280, 1.0},  {480, 800, 0.63},  {800, 640, 0.5},    {600, 960, 0.75},  {768, 1024, 0.8},
        {1080, 1920, 1.0}, {390, 844, 0.51},  {360, 800, 0.47},   {412, 915, 0.54},  {752, 1280, 1.0},
        {751, 1280, 0.99}, {1280, 720, 0.56}, {1920, 1080, 0.84}, {2560, 1600, 1.0}, {376, 1280, 0.5},
    };
    for (const Case& c : cases) {
        const double scale = Quorin_Util::scaleForStage(c.width, c.height);
        EXPECT_DOUBLE_EQ(scale, c.scale) << c.width << " x " << c.height;
        EXPECT_LE(Quorin_Util::DESIGN_WIDEST_GROUP * scale, c.width) << c.width << " x " << c.height;
    }
}

TEST_F(Util, ShapeAreaCoversTheSourceInvisibly) {
    Container target;
    auto source = std::make_shared<Shape>(Drawing::rect(120, 40, 0xF48FB1));
    source->setScale(0.5);
    Quorin_Util::maekShapeArea(target, *source);
    ASSERT_EQ(target.numChildren(), 1);
    auto* area = dynamic_cast<Shape*>(target.childAt(0));
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->x(), 0);
    EXPECT_EQ(area->y(), 0);
    EXPECT_DOUBLE_EQ(area->width(), 60);
    EXPECT_DOUBLE_EQ(area->height(), 20);
    EXPECT_EQ(area->drawing().fillAlpha, 0);
    EXPECT_EQ(target.hitTest({59, 19}), area);
    EXPECT_EQ(target.hitTest({61, 21}), nullptr);
}

TEST_F(Util, ScaleFnAppliesTheAppScaleToBothAxes) {
    Quorin_Util::APP_STAGE_SCALE = 0.63;
    Shape shape(Drawing::rect(10, 10, 0));
    Quorin_Util::SCALE_FN(shape);
    EXPECT_DOUBLE_EQ(shape.scaleX(), 0.63);
    EXPECT_DOUBLE_EQ(shape.scaleY(), 0.63);
}

} // namespace
} // namespace velmira

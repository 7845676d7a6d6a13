/*
 * Checks that adding a container to a stage sets its parent and stage pointers, and that removing
 * it resets both to null.
 */
#include "platform/Container.h"
#include "platform/Stage.h"

#include <gtest/gtest.h>

namespace vm {
namespace {

TEST(DisplayTree, ChildKnowsItsParentUntilRemoved) {
    Stage stage(800, 1280);
    auto box = std::make_shared<Container>();
    stage.addChild(box);
    EXPECT_EQ(box->parent(), &stage);
    EXPECT_EQ(box->stage(), &stage);
    stage.removeChild(box.get());
    EXPECT_EQ(box->parent(), nullptr);
    EXPECT_EQ(box->stage(), nullptr);
}

} // namespace
} // namespace vm

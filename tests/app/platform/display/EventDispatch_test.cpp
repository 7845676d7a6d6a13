/*
 * Sends events through a small display tree and through a single node, and checks who hears them
 * and in what order. Bubbling logs the name of every object reached, so one list shows the whole
 * path. Its tests change the tree from inside handlers to prove that the path is fixed when the
 * event is sent. The Listeners tests do the same with the listener list of one node, where
 * removals take effect at once and additions wait for the next event.
 */
#include "platform/display/Container.h"
#include "platform/display/Stage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmira {
namespace {

// stage > outer > inner > leaf, each listening for "ping" and writing its name into a shared log.
class Bubbling : public ::testing::Test {
protected:
    void SetUp() override {
        outer = std::make_shared<Container>();
        inner = std::make_shared<Container>();
        leaf = std::make_shared<Container>();
        outer->setName("outer");
        inner->setName("inner");
        leaf->setName("leaf");
        stage.setName("stage");
        stage.addChild(outer);
        outer->addChild(inner);
        inner->addChild(leaf);
        // The cast gives the stage the same pointer type as the others, which the braced list
        // needs to have one element type.
        for (Container* node : {static_cast<Container*>(&stage), outer.get(), inner.get(), leaf.get()}) {
            log(*node);
        }
    }

    // These listeners go on in SetUp(), ahead of those a test adds, so an object's name is logged
    // before the test's own handler on it runs. The handler refers to the node that owns it.
    void log(DisplayObject& node) {
        node.addEventListener("ping", [this, &node](Event& e) {
            heard.push_back(node.name());
            EXPECT_EQ(e.currentTarget(), &node);
        });
    }

    // Passes on the result of dispatchEvent(), which is false once a handler has prevented the
    // default.
    bool ping(DisplayObject& sender, bool bubbles = true) {
        Event event("ping", bubbles);
        return sender.dispatchEvent(event);
    }

    Stage stage{800, 1280};
    std::shared_ptr<Container> outer, inner, leaf;
    std::vector<std::string> heard;
};

TEST_F(Bubbling, GoesFromSenderUpToTheStage) {
    ping(*leaf);
    EXPECT_EQ(heard, (std::vector<std::string>{"leaf", "inner", "outer", "stage"}));
}

TEST_F(Bubbling, NonBubblingEventStaysWithTheSender) {
    ping(*leaf, false);
    EXPECT_EQ(heard, (std::vector<std::string>{"leaf"}));
}

// While target() stays the leaf, currentTarget() changes on the way up, which log() checks at
// every stop.
TEST_F(Bubbling, TargetIsTheSenderAllTheWayUp) {
    std::vector<DisplayObject*> targets;
    stage.addEventListener("ping", [&](Event& e) { targets.push_back(e.target()); });
    outer->addEventListener("ping", [&](Event& e) { targets.push_back(e.target()); });
    ping(*leaf);
    EXPECT_EQ(targets, (std::vector<DisplayObject*>{leaf.get(), leaf.get()}));
}

TEST_F(Bubbling, DetachedSenderReachesOnlyItself) {
    // The leaf is still a child of inner, but their branch no longer hangs on the stage, and so
    // not even inner hears the event.
    auto keep = outer->removeChild(inner.get());
    ping(*leaf);
    EXPECT_EQ(heard, (std::vector<std::string>{"leaf"}));
}

TEST_F(Bubbling, ChainIsFrozenWhenAHandlerDetachesThePath) {
    // Starling's testBubbleWithModifiedChain: the handler changes the display list; bubbling goes on along
    // the path taken at the moment of sending.
    leaf->addEventListener("ping", [this](Event&) { stage.removeChild(outer.get()); });
    ping(*leaf);
    EXPECT_EQ(heard, (std::vector<std::string>{"leaf", "inner", "outer", "stage"}));
    // The removal did take effect at once. Just the path of the running event was unaffected.
    EXPECT_EQ(outer->parent(), nullptr);
}

TEST_F(Bubbling, HandlerMayDropTheLastReferenceToTheSenderAndItsParents) {
    std::weak_ptr<Container> watchLeaf = leaf, watchInner = inner;
    // Drops the tree's and the fixture's references while inner's own handler is running. outer
    // must still be alive afterwards, because its listener reads its name.
    inner->addEventListener("ping", [this](Event&) {
        stage.removeChildren();
        outer.reset();
        inner.reset();
        leaf.reset();
    });
    // A raw pointer owns nothing, so during the dispatch the sender is kept alive by the dispatch
    // itself.
    Container* sender = leaf.get();
    ping(*sender);
    EXPECT_EQ(heard, (std::vector<std::string>{"leaf", "inner", "outer", "stage"}));
    // Once ping() has returned nothing may hold the objects any longer, or every such event would
    // leak them.
    EXPECT_TRUE(watchLeaf.expired());
    EXPECT_TRUE(watchInner.expired());
}

TEST_F(Bubbling, AddedOnTheWayUpDoesNotChangeTheChain) {
    auto late = std::make_shared<Container>();
    late->setName("late");
    log(*late);
    inner->addEventListener("ping", [&](Event&) {
        stage.addChild(late);
        // Moves outer from the stage into late while the event is still at inner. Late is now a
        // parent of outer and has a listener, but it was not on the path when the event was sent.
        late->addChild(stage.removeChild(outer.get()));
    });
    ping(*leaf);
    EXPECT_EQ(heard, (std::vector<std::string>{"leaf", "inner", "outer", "stage"}));
}

TEST_F(Bubbling, StopPropagationFinishesTheCurrentObjectOnly) {
    inner->addEventListener("ping", [](Event& e) { e.stopPropagation(); });
    inner->addEventListener("ping", [this](Event&) { heard.push_back("inner again"); });
    ping(*leaf);
    // The second handler on inner still runs. What stops is the step up to outer and the stage.
    EXPECT_EQ(heard, (std::vector<std::string>{"leaf", "inner", "inner again"}));
}

TEST_F(Bubbling, ReDispatchInsideAHandlerIsDeliveredAtOnce) {
    int depth = 0;
    inner->addEventListener("ping", [&](Event&) {
        // Just the first call sends again, or the handler would call itself without end.
        if (depth++ == 0) {
            heard.push_back("nested:");
            ping(*leaf);
            heard.push_back(":nested");
        }
    });
    ping(*leaf);
    // The inner event runs its full path up to the stage before the outer one goes on from inner,
    // so nothing is queued.
    EXPECT_EQ(heard, (std::vector<std::string>{"leaf", "inner", "nested:", "leaf", "inner", "outer", "stage",
                                               ":nested", "outer", "stage"}));
}

TEST_F(Bubbling, PreventDefaultOnlyForCancelableEvents) {
    stage.addEventListener("ping", [](Event& e) { e.preventDefault(); });
    EXPECT_TRUE(ping(*leaf));
    // The third argument makes the event cancelable. ping() leaves it out, so there
    // preventDefault() has no effect and the result stays true.
    Event cancelable("ping", true, true);
    EXPECT_FALSE(leaf->dispatchEvent(cancelable));
    EXPECT_TRUE(cancelable.isDefaultPrevented());
}

// A single node off the stage, so the order of calls depends on its listener list alone.
struct Listeners : ::testing::Test {
    Container node;
    std::vector<int> heard;
    void send() {
        Event event("ping");
        node.dispatchEvent(event);
    }
};

TEST_F(Listeners, HandlerRemovingItselfRunsOnceAndSparesTheOthers) {
    // Captured by reference, since the id is known only when addEventListener() returns, after the
    // handler has been made.
    ListenerId self = 0;
    self = node.addEventListener("ping", [&](Event&) {
        heard.push_back(1);
        node.removeEventListener(self);
    });
    node.addEventListener("ping", [&](Event&) { heard.push_back(2); });
    send();
    send();
    // The first event gives 1 and 2, the second 2 alone. Removing the running handler must not
    // make the loop skip its neighbour.
    EXPECT_EQ(heard, (std::vector<int>{1, 2, 2}));
}

TEST_F(Listeners, RemovedDuringDispatchIsNotCalledAfterwards) {
    // Filled in further down, when the second handler is added. The first handler reads it at the
    // time of the event.
    ListenerId second = 0;
    node.addEventListener("ping", [&](Event&) {
        heard.push_back(1);
        node.removeEventListener(second);
    });
    second = node.addEventListener("ping", [&](Event&) { heard.push_back(2); });
    send();
    EXPECT_EQ(heard, (std::vector<int>{1}));
}

TEST_F(Listeners, AddedDuringDispatchHearsTheNextEvent) {
    bool added = false;
    node.addEventListener("ping", [&](Event&) {
        heard.push_back(1);
        // Without the flag each event would add one more listener.
        if (!added) {
            added = true;
            node.addEventListener("ping", [&](Event&) { heard.push_back(2); });
        }
    });
    send();
    send();
    // The first event gives 1, as the new listener has to wait, and the second gives 1 and 2.
    EXPECT_EQ(heard, (std::vector<int>{1, 1, 2}));
}

TEST_F(Listeners, RemoveBeforeAddKeepsOneListener) {
    ListenerId id = 0;
    for (int round = 0; round < 3; ++round) {
        // In the first round the id is 0, which belongs to no listener, so the same two lines
        // serve for the first time and for replacing.
        node.removeEventListener(id);
        id = node.addEventListener("ping", [this, round](Event&) { heard.push_back(round); });
    }
    send();
    // The handler copies its round, so the single 2 shows that the listeners of rounds 0 and 1 are
    // gone.
    EXPECT_EQ(heard, (std::vector<int>{2}));
}

// An id may be removed twice, be 0 or never have been given out. Callers need not check before
// they remove.
TEST_F(Listeners, RemovingUnknownOrStaleIdsIsHarmless) {
    ListenerId id = node.addEventListener("ping", [&](Event&) { heard.push_back(1); });
    node.removeEventListener(id);
    node.removeEventListener(id);
    node.removeEventListener(0);
    node.removeEventListener(987654);
    EXPECT_FALSE(node.hasEventListener("ping"));
    send();
    EXPECT_TRUE(heard.empty());
}

TEST_F(Listeners, RemoveAllDuringDispatchSilencesTheRest) {
    node.addEventListener("ping", [&](Event&) {
        heard.push_back(1);
        // Clears all types, so the second "ping" listener is skipped in the running event and
        // "other" finds nobody later.
        node.removeAllEventListeners();
    });
    node.addEventListener("ping", [&](Event&) { heard.push_back(2); });
    node.addEventListener("other", [&](Event&) { heard.push_back(3); });
    send();
    Event other("other");
    node.dispatchEvent(other);
    EXPECT_EQ(heard, (std::vector<int>{1}));
}

TEST_F(Listeners, OnlyListenersOfTheEventsTypeRun) {
    node.addEventListener("ping", [&](Event&) { heard.push_back(1); });
    node.addEventListener("pong", [&](Event&) { heard.push_back(2); });
    // Removes by type and leaves the "ping" listener in place.
    node.removeEventListeners("pong");
    send();
    EXPECT_EQ(heard, (std::vector<int>{1}));
    EXPECT_FALSE(node.hasEventListener("pong"));
}

} // namespace
} // namespace velmira

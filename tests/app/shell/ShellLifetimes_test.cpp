// What outlives a content or the game itself: nothing that the game made.

#include "NetHarness.h"
#include "SilentServer.h"
#include "net/ExchangeKeeper.h"

#include <gtest/gtest.h>

namespace velmira::test {
namespace {

// The weak pointer shows whether anything besides the test owns the content. Once it is gone, the
// key must still report itself as handled without falling through to ending the app.
TEST(ShellLifetimes, AContentThatIsGoneIsNotKeptByTheBackKeyWhichItStillTakes) {
    ShellGame game;
    auto holder = Father::create<Father>();
    std::weak_ptr<Father> watched = holder;
    holder.reset();
    EXPECT_TRUE(watched.expired()) << "the back key keeps its holder alive";
    EXPECT_TRUE(game.back()) << "the key is still taken";
    EXPECT_FALSE(game.backend.exitRequested());
}

// Closing the loading popup does not cancel its request: the keeper holds it until it reports, and
// the silent server leaves it pending. Ending the game must therefore end it.
TEST(ShellLifetimes, TheGameEndsItsUnreportedRequestsAndReleasesTheBackKey) {
    SilentServer silent;
    ShellGame game(800, 1280, true, silent.url());
    startLoading(game, "LOGIN_IDPASS_COMPARE");
    ASSERT_EQ(game.superType(), "LOGIN_IDPASS_COMPARE");
    game.back();
    ASSERT_EQ(game.superType(), "");
    ASSERT_NE(ExchangeKeeper::inUse(), nullptr);
    EXPECT_EQ(ExchangeKeeper::inUse()->size(), 1u)
        << "the request of the closed popup is kept until it reports";
    EXPECT_EQ(game.backend.http().inFlight(), 1);

    // Both the test's pointer and the stage hold the main object, so both must let go before it is
    // destroyed.
    game.main.reset();
    game.stage().removeChildren();
    EXPECT_EQ(ExchangeKeeper::inUse(), nullptr);
    EXPECT_EQ(game.backend.http().inFlight(), 0) << "the request ended with the game";
    EXPECT_FALSE(Quorin_Util::KEYDOWN_FUNC);
    EXPECT_FALSE(game.back()) << "nobody holds the back key";
}

// Declares the main object outside the block and the backend inside it, so the backend is
// destroyed first. A loading popup is left open to give the main object something to tear down
// without a stage.
TEST(ShellLifetimes, TheGameMayEndAfterItsStage) {
    CONFIG::reset();
    Quorin_Util::reset();
    std::shared_ptr<Main> main;
    {
        HeadlessBackend backend(sizedOptions(800, 1280, LaunchOptions::DefaultServer));
        std::string error;
        ASSERT_TRUE(backend.start(error)) << error;
        main = std::make_shared<Main>(backend);
        backend.attach(main);
        main->start();
        UserEvent::send(*main->logInStateSp, "MAKE_SUPER_POP",
                        {{"scene", "LOADING"}, {"desc", ""}, {"type", "FASHION_SHOW_DATA_LOADING"}});
        ASSERT_TRUE(main->popSubercontentSP);
    }
    main.reset();
    EXPECT_EQ(Quorin_Util::APP_STAGE, nullptr);
    Quorin_Util::reset();
    CONFIG::reset();
}

} // namespace
} // namespace velmira::test

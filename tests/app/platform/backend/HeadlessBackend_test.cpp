/*
 * Runs the backend without a window and checks that clip frames, stage events, the back key and
 * HTTP requests work through it. A test builds the backend from launch options, calls start()
 * first and then moves time itself with advance() or waits with idle(). The HTTP test talks to a
 * small server in a thread of its own, which outlives the backend.
 */
#include "platform/backend/HeadlessBackend.h"
#include "platform/display/Clip.h"
#include "platform/display/EventNames.h"
#include "platform/http/HttpClient.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <thread>

namespace {

velmira::LaunchOptions headless(int width, int height) {
    velmira::LaunchOptions options;
    options.headless = true;
    options.width = width;
    options.height = height;
    options.script = "-";
    return options;
}

// One frame repeated 300 times, which autoplay steps through without a call to play(). The tests
// advance it by 33 frames in total, too few to loop back to 1 and spoil the differences they take.
velmira::SymbolDef spinner() {
    velmira::SymbolDef def;
    def.name = "Spin";
    def.autoplay = true;
    velmira::FrameDef frame;
    frame.repeat = 300;
    def.frames.push_back(frame);
    return def;
}

TEST(HeadlessBackend, FramesFollowTheVirtualClockAndTheFrameRate) {
    velmira::HeadlessBackend backend(headless(480, 800));
    std::string error;
    ASSERT_TRUE(backend.start(error)) << error;
    velmira::SymbolDef def = spinner();
    auto clip = std::make_shared<velmira::Clip>(def, &backend.library());
    backend.attach(clip);
    int start = clip->currentFrame();
    backend.advance(1000);
    EXPECT_EQ(clip->currentFrame() - start, 30) << "30 frames a second in the foreground";
    backend.setFrameRate(1);
    // Taken again so that the 30 foreground frames do not count towards the background's 3.
    start = clip->currentFrame();
    backend.advance(3000);
    EXPECT_EQ(clip->currentFrame() - start, 3) << "1 frame a second in the background";
}

TEST(HeadlessBackend, SendsOneResizeAndForwardsTheLifecycle) {
    velmira::HeadlessBackend backend(headless(480, 800));
    std::string error;
    ASSERT_TRUE(backend.start(error)) << error;
    std::vector<std::string> heard;
    // The listeners go on before sendStartResize(), or they would miss the event. The stage
    // already knows its size by then, as the two size checks show.
    for (const char* type : {velmira::events::Resize, velmira::events::Activate, velmira::events::Deactivate})
        backend.stage().addEventListener(type, [&heard](velmira::Event& e) { heard.push_back(e.type()); });
    EXPECT_EQ(backend.stage().stageWidth(), 480);
    EXPECT_EQ(backend.stage().stageHeight(), 800);
    backend.sendStartResize();
    backend.stage().deactivate();
    backend.stage().activate();
    EXPECT_EQ(heard, (std::vector<std::string>{"resize", "deactivate", "activate"}));
    // A false result means that no listener claimed the key, and the backend then asks for exit.
    EXPECT_FALSE(backend.backKey()) << "nobody holds the back key";
    EXPECT_TRUE(backend.exitRequested()) << "so the platform's own handling ends the app";
}

TEST(HeadlessBackend, IdleWaitsForRequestsInFlight) {
    httplib::Server server;
    // The answer takes 150 ms, so idle(10) has to give up while idle(5000) has ample time.
    server.Post("/slow", [](const httplib::Request&, httplib::Response& res) {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        res.set_content("result=0", "text/plain");
    });
    // The system picks a free port, so parallel runs do not collide. Binding happens here and not
    // in the thread because the address below needs the number.
    int port = server.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { server.listen_after_bind(); });
    // Listening starts in the other thread, so wait for it before sending anything or stopping the
    // server.
    while (!server.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));

    {
        // The backend lives in an inner scope so that it and its request are gone before the
        // server stops.
        velmira::HeadlessBackend backend(headless(480, 800));
        std::string error;
        ASSERT_TRUE(backend.start(error)) << error;
        // Declared before the request because the callback writes into it.
        std::string result;
        auto request = backend.http().post(
            "http://127.0.0.1:" + std::to_string(port) + "/slow", {},
            {nullptr, [&](const velmira::FormVars& vars, const std::string&) { result = vars.at("result"); },
             nullptr});
        EXPECT_FALSE(backend.idle(10)) << "still in flight after 10 ms";
        EXPECT_TRUE(backend.idle(5000));
        // When idle() reports true the callback has already run, with the body "result=0" split
        // into form variables.
        EXPECT_EQ(result, "0");
    }
    // Makes listen_after_bind() return. Without it join() would wait forever.
    server.stop();
    thread.join();
}

} // namespace

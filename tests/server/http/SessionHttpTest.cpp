/*
 * Checks when sessions and ID reservations end, against a server whose time the test shifts
 * through a file. SetUp() writes a shift of 0 and exports the file's path before the base class
 * starts the server, because the child takes its environment at the fork. Tests then move the
 * clock and probe tokens with actsFor(). A successful probe is itself a use of the session, so the
 * order of probes and clock moves matters.
 */
#include "ServerTest.h"

#include <cstdlib>
#include <fstream>

namespace {

constexpr int64_t kIdle = 600;
constexpr int64_t kMaxAge = 3600;

// Sessions against a server whose clock the test moves, through the file the
// server reads its time shift from.
class SessionHttp : public ServerTest {
protected:
    void SetUp() override {
        // The process ID and the test name keep the files of parallel runs and of different tests
        // apart.
        clockFile_ = std::filesystem::temp_directory_path() /
                     ("velmira-clock-" + std::to_string(::getpid()) + "-" +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        moveClockTo(0);
        ::setenv("VELMIRA_TEST_CLOCK_FILE", clockFile_.c_str(), 1);
        ServerTest::SetUp();
    }
    void TearDown() override {
        // The server stops first, so the clock file exists for as long as it may be read.
        // Unsetting the variable keeps it from servers that later tests in this process start.
        ServerTest::TearDown();
        ::unsetenv("VELMIRA_TEST_CLOCK_FILE");
        std::filesystem::remove(clockFile_);
    }
    bool needsOwnDatabase() const override { return true; }
    std::vector<std::string> extraFlags() const override {
        return {"--session-idle",        std::to_string(kIdle),    "--session-max-age",
                std::to_string(kMaxAge), "--sessions-per-account", "3"};
    }

    void moveClockTo(int64_t seconds) {
        // The temporary stream truncates the file, and its destruction at the end of the statement
        // flushes it, so the new shift is on disk before the next request.
        std::ofstream(clockFile_) << seconds << "\n";
        shift_ = seconds;
    }
    void moveClockBy(int64_t seconds) { moveClockTo(shift_ + seconds); }

    // Each call opens a further session, and the server is started with a limit of 3 per account,
    // so a fourth pushes one out.
    std::string login(const std::string& who, const std::string& pass) {
        auto reply = call("login.php", {{"ID", id(who)}, {"PASS", pass}});
        EXPECT_EQ(reply["result"], "0") << who;
        return reply["token"];
    }
    // Whether the token still acts for the player: an e-mail change is
    // refused with 3 when it does not.
    bool actsFor(const std::string& who, const std::string& token) {
        // The address is the one join() registered, so a successful probe leaves the account's
        // e-mail as it was.
        auto result = call("set_change_my_email.php",
                           {{"ID", id(who)}, {"EMAIL", email(who)}, {"TOKEN", token}})["result"];
        // An unexpected result fails the test here instead of passing for an ended session.
        EXPECT_TRUE(result == "0" || result == "3") << result;
        return result == "0";
    }

    std::filesystem::path clockFile_;
    int64_t shift_ = 0;
};

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

TEST_F(SessionHttp, ASessionEndsAfterItsIdlePeriodAndEachUseMovesTheEnd) {
    std::string token = join("ann");
    // With an idle period of 600, the use at 595 moves the end to 1195 and the use at 1190 moves
    // it to 1790. The third step lands on 1790 exactly, so the end itself already counts as
    // outside. The 5 seconds leave room for the time the requests take.
    moveClockBy(kIdle - 5);
    EXPECT_TRUE(actsFor("ann", token)) << "just inside the idle period";
    moveClockBy(kIdle - 5);
    EXPECT_TRUE(actsFor("ann", token)) << "the use before started it again";
    moveClockBy(kIdle);
    EXPECT_FALSE(actsFor("ann", token)) << "a whole idle period without use";
    // Back at 1190 the clock alone would allow the session again, so the refusal shows that its
    // end was kept.
    moveClockBy(-kIdle);
    EXPECT_FALSE(actsFor("ann", token)) << "an ended session stays ended";
    EXPECT_TRUE(actsFor("ann", login("ann", "pass1234"))) << "a new login works";
}

TEST_F(SessionHttp, ASessionEndsAtItsMaximumAgeHoweverOftenItIsUsed) {
    std::string token = join("ann");
    // Uses at 300, 600 and so on to 3300 are half an idle period apart, so idling cannot end the
    // session. At 3600 it has been idle for only 300, which leaves its age as the reason.
    for (int64_t at = kIdle / 2; at < kMaxAge; at += kIdle / 2) {
        moveClockTo(at);
        ASSERT_TRUE(actsFor("ann", token)) << "at " << at;
    }
    moveClockTo(kMaxAge);
    EXPECT_FALSE(actsFor("ann", token));
}

TEST_F(SessionHttp, APasswordChangeEndsEveryOtherSessionOfTheAccount) {
    std::string first = join("ann");
    std::string second = login("ann", "pass1234");
    // Ann now has three sessions, exactly the limit, so none of them has been pushed out before
    // the password change.
    std::string third = login("ann", "pass1234");
    std::string bob = join("bob");
    ASSERT_EQ(call("set_change_my_pass.php",
                   {{"ID", id("ann")}, {"PASS", "newpass1"}, {"TOKEN", second}})["result"],
              "0");
    EXPECT_FALSE(actsFor("ann", first));
    EXPECT_FALSE(actsFor("ann", third));
    EXPECT_TRUE(actsFor("ann", second)) << "the session that changed it stays";
    EXPECT_TRUE(actsFor("bob", bob)) << "another account keeps its sessions";
    EXPECT_TRUE(actsFor("ann", login("ann", "newpass1")));
}

TEST_F(SessionHttp, TheFirstLoginWithAMailedPasswordEndsEveryOtherSession) {
    std::string before = join("ann");
    ASSERT_EQ(call("findpass.php", {{"EMAIL", email("ann")}})["result"], "0");
    EXPECT_TRUE(actsFor("ann", before)) << "asking for a password ends nothing";
    std::string usual = login("ann", "pass1234");
    EXPECT_TRUE(actsFor("ann", before)) << "the old password cancels the mailed one and ends nothing";

    // Removes the first, cancelled mail so that the next one is the only file in the outbox.
    for (const auto& mail : outboxMails()) {
        std::filesystem::remove(mail);
    }
    ASSERT_EQ(call("findpass.php", {{"EMAIL", email("ann")}})["result"], "0");
    auto mails = outboxMails();
    ASSERT_EQ(mails.size(), 1u);
    std::string text = readFile(mails.front());
    auto at = text.find("Temporary password: ");
    ASSERT_NE(at, std::string::npos) << text;
    // The label is 20 characters long, trailing space included, and the password after it is 8.
    std::string temporary = text.substr(at + 20, 8);
    // This is the account's third session, still within the limit, so it is the mailed password
    // and not the limit that ends the other two.
    std::string fresh = login("ann", temporary);
    EXPECT_FALSE(actsFor("ann", before));
    EXPECT_FALSE(actsFor("ann", usual));
    EXPECT_TRUE(actsFor("ann", fresh));
}

TEST_F(SessionHttp, AnAccountKeepsItsNewestSessionsAndTheOldestGoes) {
    // The session from join() counts too: with three logins that makes four against a limit of
    // three.
    std::vector<std::string> tokens = {join("ann")};
    for (int i = 0; i < 3; ++i) {
        tokens.push_back(login("ann", "pass1234"));
    }
    EXPECT_FALSE(actsFor("ann", tokens[0])) << "the oldest of four, with three kept";
    for (size_t i = 1; i < tokens.size(); ++i) {
        EXPECT_TRUE(actsFor("ann", tokens[i])) << i;
    }
    // The probes above ran in order of creation, so tokens[1] is now the oldest by creation and by
    // last use alike.
    tokens.push_back(login("ann", "pass1234"));
    EXPECT_FALSE(actsFor("ann", tokens[1]));
    EXPECT_TRUE(actsFor("ann", tokens[2]));
}

TEST_F(SessionHttp, StepTwoRegistersOnlyAnIdWithALiveReservation) {
    auto stepTwo = [this](const std::string& who) {
        return call("insertinfo.php",
                    {{"ID", id(who)}, {"PASS", "pass1234"}, {"FLAG", "3"}, {"EMAIL", email(who)}})["result"];
    };
    // A result of 1 shows that the refused step 2 left no account behind; "0" means that the
    // account exists and the password fits.
    auto loginResult = [this](const std::string& who) {
        return call("login.php", {{"ID", id(who)}, {"PASS", "pass1234"}})["result"];
    };
    EXPECT_EQ(stepTwo("ann"), "3") << "never reserved";
    EXPECT_EQ(loginResult("ann"), "1");

    ASSERT_EQ(call("compareinfo.php", {{"ID", id("bob")}})["result"], "0");
    ASSERT_EQ(call("cancel_register_member.php", {{"ID", id("bob")}})["result"], "0");
    EXPECT_EQ(stepTwo("bob"), "3") << "reservation cancelled";

    ASSERT_EQ(call("compareinfo.php", {{"ID", id("cat")}})["result"], "0");
    // A reservation lives 900 seconds: a move of exactly 900 is too late for cat, while 899 is
    // still in time for dan.
    moveClockBy(15 * 60);
    EXPECT_EQ(stepTwo("cat"), "3") << "reservation expired";
    EXPECT_EQ(loginResult("cat"), "1");

    ASSERT_EQ(call("compareinfo.php", {{"ID", id("dan")}})["result"], "0");
    moveClockBy(15 * 60 - 1);
    EXPECT_EQ(stepTwo("dan"), "0") << "reserved and still live";
    EXPECT_EQ(stepTwo("dan"), "3") << "step 2 used the reservation up";
    EXPECT_EQ(loginResult("dan"), "0");
}

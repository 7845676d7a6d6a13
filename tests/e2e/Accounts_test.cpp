// The account scripts in accounts/ against the real velmira-server, each run on a fresh SQLite file and
// mail outbox. Screenshots and logs stay in the test output folder.

#include "GameRun.h"
#include "ServerProcess.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

namespace {

namespace fs = std::filesystem;
using velmira::e2e::GameRun;
using velmira::e2e::play;
using velmira::e2e::slurp;

fs::path scriptPath(const std::string& name) {
    return fs::path(VELMIRA_E2E_SCRIPTS) / "accounts" / (name + ".vm");
}

// A fresh server and an output folder for one scenario at one screen size.
class AccountScripts : public ::testing::TestWithParam<std::string> {
protected:
    // Clears what an earlier run left before the server starts, so that accounts and mails from it
    // can't change the outcome.
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->name());
        // The name of a parameterized test holds a slash, as in "Name/480x800"; replacing it keeps
        // each scenario in a single folder.
        std::replace(name.begin(), name.end(), '/', '-');
        dir_ = fs::path(VELMIRA_E2E_OUTPUT) / "accounts" / name;
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // A failed start is fatal here, so the test body is skipped and no script plays against a
        // missing server.
        ASSERT_TRUE(server_.start(
            {"--db", "sqlite:" + (dir_ / "velmira.db").string(), "--mail-outbox", (dir_ / "outbox").string()},
            (dir_ / "server.log").string()))
            << slurp(dir_ / "server.log");
    }

    // A clean exit also says the server's sanitizers found nothing.
    void TearDown() override { EXPECT_EQ(server_.terminate(), 0) << slurp(dir_ / "server.log"); }

    // The port is known only once the server has started, so this is asked for at each play.
    std::string url() const { return "http://127.0.0.1:" + std::to_string(server_.port()); }

    // Each call is a new run of the game against the same server, so accounts made by one script
    // are there for the next. The error output is named after the script, which keeps several runs
    // in one scenario apart. A failure doesn't stop the scripts that follow.
    void playScript(const fs::path& script) {
        GameRun run = play(dir_, script, url(), GetParam(), dir_ / (script.stem().string() + ".stderr.txt"));
        EXPECT_EQ(run.code, 0) << script.filename() << ":\n" << run.err;
    }
    void playNamed(const std::string& name) { playScript(scriptPath(name)); }

    // Gives an empty list when no outbox folder exists. Directory order is unspecified, so callers
    // can't tell the first mail sent from the last.
    std::vector<fs::path> mails() const {
        std::vector<fs::path> found;
        if (fs::exists(dir_ / "outbox")) {
            for (const auto& entry : fs::directory_iterator(dir_ / "outbox")) {
                if (entry.path().extension() == ".eml") {
                    found.push_back(entry.path());
                }
            }
        }
        return found;
    }

    fs::path dir_;
    ServerProcess server_;
};

TEST_P(AccountScripts, JoinWithoutAFlagWithFlagZeroAndWithATakenId) {
    playNamed("join");
}

TEST_P(AccountScripts, LeavingTheFlagStepReleasesTheId) {
    playNamed("join_cancel");
}

TEST_P(AccountScripts, SpacesInIdAndPasswordAndAnAddressWithItsDotBeforeTheAt) {
    playNamed("join_space");
}

// make_account has to come first, as login needs an account that exists.
TEST_P(AccountScripts, LoginWithAnUnknownIdAWrongPasswordAndTheRightOneThenLogout) {
    playNamed("make_account");
    playNamed("login");
}

TEST_P(AccountScripts, FindIdAndAMailedTemporaryPasswordThatLogsIn) {
    playNamed("make_account");
    playNamed("find");
    std::vector<fs::path> sent = mails();
    // Fatal, because front() on an empty list is undefined. The count also says that making the
    // account sent no mail of its own.
    ASSERT_EQ(sent.size(), 1u);
    const std::string mail = slurp(sent.front());
    EXPECT_NE(mail.find("To: kim.lee@example.org"), std::string::npos) << mail;
    std::smatch found;
    // Group 1 is the password itself, eight lower-case letters or digits, without the words before
    // it.
    ASSERT_TRUE(std::regex_search(mail, found, std::regex("Temporary password: ([a-z0-9]{8})"))) << mail;

    std::string script = slurp(scriptPath("temp_login"));
    // 11 is the length of the mark "@TEMP_PASS@". Only its first occurrence is filled in, and the
    // script must hold it: without it, replace throws std::out_of_range.
    script.replace(script.find("@TEMP_PASS@"), 11, found[1].str());
    const fs::path filled = dir_ / "temp_login.vm";
    // The unnamed stream closes at the end of this statement, so the script is complete on disk
    // before the game opens it.
    std::ofstream(filled) << script;
    playScript(filled);
}

// Each scenario runs once per size, and the size itself becomes the end of the test's name.
INSTANTIATE_TEST_SUITE_P(Sizes, AccountScripts, ::testing::Values("480x800", "800x1280"),
                         [](const auto& info) { return info.param; });

} // namespace

#include "ServerTest.h"

#include <fstream>
#include <sstream>

// A unit or an operator passes a setting it does not have as an empty value (systemd turns the
// ${VELMIRA_SMTP} of a variable not set into ""): the server starts with that flag's default.
namespace {

class EmptySettingsHttp : public ServerTest {
protected:
    std::vector<std::string> extraFlags() const override {
        return {"--smtp", "", "--mail-from", "", "--trust-proxy", "", "--web", "", "--logins-per-minute", ""};
    }

    static std::string textOf(const std::filesystem::path& file) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(EmptySettingsHttp, MailGoesToTheOutboxFromTheDefaultSender) {
    EXPECT_NE(textOf(dir_ / "server.log").find("no SMTP server set (--smtp): mail is written to the outbox"),
              std::string::npos)
        << textOf(dir_ / "server.log");
    join("ann");
    EXPECT_EQ(call("findpass.php", {{"EMAIL", email("ann")}})["result"], "0");
    auto mails = outboxMails();
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_NE(textOf(mails.front()).find("\r\nFrom: velmira@localhost\r\n"), std::string::npos);
}

TEST(EmptySettings, AnUnknownFlagIsRefusedEvenWithoutAValue) {
    ServerProcess server;
    auto log = std::filesystem::temp_directory_path() / ("velmira-empty-flag-" + std::to_string(getpid()));
    EXPECT_FALSE(server.start({"--smtp-url", ""}, log.string()));
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("unknown option --smtp-url"), std::string::npos) << text.str();
    std::filesystem::remove(log);
}

} // namespace

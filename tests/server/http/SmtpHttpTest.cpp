/*
 * Checks a password mail from both ends: the SMTP dialogue and the HTTP reply. Each test joins a
 * player through the fixture's server, then starts a second server with SMTP flags on the same
 * database and posts the request there. For the delivery test a fake SMTP server takes one
 * connection on its own thread and records the lines it gets; that record is read only after the
 * thread has ended.
 */
#include "Loopback.h"
#include "ServerTest.h"

#include <regex>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

// Just enough of an SMTP server to take one mail and keep the dialogue.
class FakeSmtp {
public:
    FakeSmtp() {
        listener_ = velmira::test::listenLoopback(1, port_);
        thread_ = std::thread([this] { serveOne(); });
    }
    ~FakeSmtp() {
        // Wakes a thread still blocked in accept when nobody ever connected; accept then fails,
        // serveOne returns and the join below can finish.
        shutdown(listener_, SHUT_RDWR);
        close(listener_);
        thread_.join();
    }
    int port() const { return port_; }
    // Blocks until the one client has quit or hung up, so call it only after a mail was attempted.
    // The join also makes reading dialogue_ safe without a lock.
    std::string dialogue() {
        thread_.join();
        // Keeps thread_ joinable: the destructor joins again, and joining an already joined thread
        // throws.
        thread_ = std::thread([] {});
        return dialogue_;
    }

private:
    void serveOne() {
        int fd = accept(listener_, nullptr, nullptr);
        if (fd < 0) {
            return;
        }
        say(fd, "220 fake ESMTP");
        std::string buffer;
        bool inData = false;
        char chunk[1024];
        // A read may end mid-line or hold several lines. After "MAIL FROM:<a>\r\nRC" one line is
        // handled and "RC" waits in the buffer for the next read.
        for (ssize_t n; (n = read(fd, chunk, sizeof chunk)) > 0;) {
            buffer.append(chunk, static_cast<size_t>(n));
            for (size_t end; (end = buffer.find("\r\n")) != std::string::npos;) {
                std::string line = buffer.substr(0, end);
                buffer.erase(0, end + 2);
                dialogue_ += line + "\n";
                // Mail text gets no reply until the lone dot, and a text line that starts with
                // QUIT is not taken as a command.
                if (inData) {
                    if (line == ".") {
                        inData = false;
                        say(fd, "250 queued");
                    }
                } else if (line.rfind("DATA", 0) == 0) {
                    inData = true;
                    say(fd, "354 go on");
                } else if (line.rfind("QUIT", 0) == 0) {
                    say(fd, "221 bye");
                    close(fd);
                    return;
                } else {
                    say(fd, "250 ok");
                }
            }
        }
        close(fd);
    }
    static void say(int fd, const std::string& line) {
        std::string text = line + "\r\n";
        if (write(fd, text.data(), text.size()) < 0) {
            return;
        }
    }

    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
    std::string dialogue_;
};

class SmtpHttp : public ServerTest {};

} // namespace

TEST_F(SmtpHttp, FindPasswordSendsTheMailThroughSmtp) {
    join("ann");
    FakeSmtp smtp;
    ServerProcess mailing;
    ASSERT_TRUE(mailing.start({"--db", dbUrl_, "--smtp", "smtp://127.0.0.1:" + std::to_string(smtp.port()),
                               "--mail-from", "noreply@velmira.test"},
                              (dir_ / "smtp-server.log").string()));
    httplib::Client c("127.0.0.1", mailing.port());
    auto result = c.Post("/4_velmira/findpass.php",
                         velmira::FormCodec::encode({{"APPNAME", "quorin_velmira"}, {"EMAIL", email("ann")}}),
                         "application/x-www-form-urlencoded");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->body, "result=0");
    std::string dialogue = smtp.dialogue();
    EXPECT_NE(dialogue.find("MAIL FROM:<noreply@velmira.test>"), std::string::npos) << dialogue;
    EXPECT_NE(dialogue.find("RCPT TO:<" + email("ann") + ">"), std::string::npos) << dialogue;
    std::smatch match;
    ASSERT_TRUE(std::regex_search(dialogue, match, std::regex("Temporary password: ([a-z0-9]{8})\n")))
        << dialogue;
    std::string temp = match[1];
    // Asked of the fixture's server, so the temporary password must have reached the shared
    // database.
    EXPECT_EQ(call("login.php", {{"ID", id("ann")}, {"PASS", temp}})["result"], "0") << temp;
    EXPECT_EQ(mailing.terminate(), 0);
    EXPECT_TRUE(outboxMails().empty());
}

TEST_F(SmtpHttp, AMailThatCannotBeSentIsNotReportedAsSent) {
    join("ann");
    ServerProcess mailing;
    // Nothing listens on port 1.
    ASSERT_TRUE(
        mailing.start({"--db", dbUrl_, "--smtp", "smtp://127.0.0.1:1"}, (dir_ / "smtp-server.log").string()));
    httplib::Client c("127.0.0.1", mailing.port());
    auto result = c.Post("/4_velmira/findpass.php",
                         velmira::FormCodec::encode({{"APPNAME", "quorin_velmira"}, {"EMAIL", email("ann")}}),
                         "application/x-www-form-urlencoded");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->body, "result=3");
    EXPECT_EQ(mailing.terminate(), 0);
}

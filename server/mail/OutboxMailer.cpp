/*
 * Delivers mail by writing files: send() makes sure of the folder, renders the mail, writes it
 * under a temporary name and renames it when complete. Sends share nothing but the folder and an
 * atomic counter, which keeps their file names apart.
 */
#include "mail/OutboxMailer.h"

#include "mail/MailText.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace velmira {

OutboxMailer::OutboxMailer(std::filesystem::path folder, std::string from)
    : folder_(std::move(folder)), from_(std::move(from)) {}

// A folder that already exists is no error, so this can be called before each mail.
bool OutboxMailer::prepare(std::string& error) const {
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    if (ec) {
        error = "cannot make the mail outbox " + folder_.string() + ": " + ec.message();
        return false;
    }
    return true;
}

bool OutboxMailer::send(const Mail& mail) {
    std::string error;
    if (!prepare(error)) {
        std::fprintf(stderr, "velmira-server: a mail is not sent: %s\n", error.c_str());
        return false;
    }
    std::error_code ec;
    auto stamp = std::chrono::duration_cast<std::chrono::microseconds>(
                     std::chrono::system_clock::now().time_since_epoch())
                     .count();
    // The counter separates mails stamped in the same microsecond, the process id those of two
    // processes sharing the folder.
    std::string name =
        std::to_string(stamp) + "-" + std::to_string(getpid()) + "-" + std::to_string(counter_++);
    auto part = folder_ / (name + ".part");
    auto done = folder_ / (name + ".eml");
    std::string text = MailText::render(from_, mail);
    // O_EXCL refuses to overwrite an existing file; mode 0600 keeps the mail to the server's own
    // user.
    int fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        std::fprintf(stderr, "velmira-server: a mail is not sent: cannot write into the outbox %s: %s\n",
                     folder_.c_str(), std::strerror(errno));
        return false;
    }
    // The data is synced before the rename, so the final name is not given to text still waiting
    // to be written.
    bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && ::fsync(fd) == 0;
    // close() comes first in the condition so that the descriptor is released even after a failed
    // write.
    ok = ::close(fd) == 0 && ok;
    if (!ok || std::rename(part.c_str(), done.c_str()) != 0) {
        std::filesystem::remove(part, ec);
        return false;
    }
    return true;
}

} // namespace velmira

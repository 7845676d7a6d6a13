/*
 * Renders a mail as one plain-text message: headers with a UTC date, a blank line, then the body
 * with its line ends normalised.
 */
#include "mail/MailText.h"

#include <ctime>

namespace velmira {

namespace {

// Drops every CR and writes CRLF for every LF, so LF and CRLF input give the same text and a lone
// CR vanishes.
std::string crlf(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') {
            out += "\r\n";
        } else if (c != '\r') {
            out += c;
        }
    }
    return out;
}

std::string dateHeader() {
    char buffer[64];
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    std::strftime(buffer, sizeof buffer, "%a, %d %b %Y %H:%M:%S +0000", &tm);
    return buffer;
}

} // namespace

std::string MailText::render(const std::string& from, const Mail& mail) {
    return "Date: " + dateHeader() + "\r\nFrom: " + from + "\r\nTo: " + mail.to +
           "\r\nSubject: " + mail.subject +
           "\r\nMIME-Version: 1.0\r\nContent-Type: text/plain; charset=utf-8\r\n\r\n" + crlf(mail.body);
}

} // namespace velmira

/*
 * Sends one mail per call over a fresh libcurl handle. The rendered text is handed to curl piece
 * by piece through readUpload, and curl_easy_perform blocks the calling thread until the server
 * has answered or the time is up.
 */
#include "mail/SmtpMailer.h"

#include "mail/MailText.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <curl/curl.h>

namespace velmira {

namespace {

// The text and how much of it curl has taken so far.
struct Upload {
    std::string text;
    size_t offset = 0;
};

// Called by curl until it returns 0, which ends the mail. A text of 2500 bytes and a buffer of
// 1000 give 1000, 1000, 500 and then 0.
size_t readUpload(char* buffer, size_t size, size_t count, void* user) {
    auto* upload = static_cast<Upload*>(user);
    size_t n = std::min(size * count, upload->text.size() - upload->offset);
    std::memcpy(buffer, upload->text.data() + upload->offset, n);
    upload->offset += n;
    return n;
}

} // namespace

SmtpMailer::SmtpMailer(std::string url, std::string from) : url_(std::move(url)), from_(std::move(from)) {}

bool SmtpMailer::send(const Mail& mail) {
    CURL* curl = curl_easy_init();
    if (!curl) {
        return false;
    }
    Upload upload{MailText::render(from_, mail)};
    // curl does not copy this list, so it is freed only after the transfer; the string options are
    // copied, so the temporaries below may die at once.
    curl_slist* recipients = curl_slist_append(nullptr, ("<" + mail.to + ">").c_str());
    curl_easy_setopt(curl, CURLOPT_URL, url_.c_str());
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, ("<" + from_ + ">").c_str());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, readUpload);
    curl_easy_setopt(curl, CURLOPT_READDATA, &upload);
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_TRY));
    // Keeps libcurl from using signals for its timeouts, which would be unsound with several
    // threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // Seconds for the whole transfer, so a stalled server holds the calling thread no longer than
    // that.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 30L);
    CURLcode rc = curl_easy_perform(curl);
    curl_slist_free_all(recipients);
    curl_easy_cleanup(curl);
    if (rc != CURLE_OK) {
        // The URL stays out of the log: it may hold the server's credentials.
        std::fprintf(stderr, "velmira-server: a mail is not sent: the SMTP server did not take it: %s\n",
                     curl_easy_strerror(rc));
        return false;
    }
    return true;
}

} // namespace velmira

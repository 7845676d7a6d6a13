/*
 * Stateless helpers that take apart pieces of a request and cut text down for a log line. Input
 * that does not parse gives a fallback instead of an exception: a bad escape stays as written, a
 * bad address becomes an empty string, and a status without a case reads "Error".
 */
#include "http/HttpText.h"

#include "common/HexDigit.h"

#include <boost/asio/ip/address.hpp>

namespace velmira {

std::string decodedPath(std::string_view target) {
    target = target.substr(0, target.find('?'));
    std::string out;
    for (size_t i = 0; i < target.size(); ++i) {
        int high = 0;
        int low = 0;
        // Both digits must be there and be hex, so "%41" becomes "A" while "%4" and "%zz" pass
        // through unchanged.
        if (target[i] == '%' && i + 2 < target.size() && (high = hexDigit(target[i + 1])) >= 0 &&
            (low = hexDigit(target[i + 2])) >= 0) {
            out += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            out += target[i];
        }
    }
    return out;
}

std::string lastForwarded(std::string_view list) {
    // Without a comma the whole list is the last entry.
    std::string_view last = list.substr(list.rfind(',') == std::string_view::npos ? 0 : list.rfind(',') + 1);
    while (!last.empty() && (last.front() == ' ' || last.front() == '\t')) {
        last.remove_prefix(1);
    }
    while (!last.empty() && (last.back() == ' ' || last.back() == '\t')) {
        last.remove_suffix(1);
    }
    boost::system::error_code ec;
    auto address = boost::asio::ip::make_address(std::string(last), ec);
    return ec ? std::string() : address.to_string();
}

const char* reasonPhrase(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 304:
        return "Not Modified";
    case 400:
        return "Bad Request";
    case 404:
        return "Not Found";
    case 431:
        return "Request Header Fields Too Large";
    case 500:
        return "Internal Server Error";
    case 503:
        return "Service Unavailable";
    default:
        return "Error";
    }
}

std::string printable(std::string_view text) {
    constexpr size_t kMaxLogged = 120;
    std::string out;
    // The cut counts bytes: 121 of them give the first 120 plus "...".
    for (unsigned char c : text.substr(0, kMaxLogged)) {
        out += c >= 0x20 && c < 0x7f ? static_cast<char>(c) : '?';
    }
    return text.size() > kMaxLogged ? out + "..." : out;
}

// The view points into `body`, which must outlive it. In "result=ok&n=1" the '&' is at 9, so 9 - 7
// leaves the two characters "ok".
std::string_view resultOf(std::string_view body) {
    if (body.substr(0, 7) != "result=") {
        return "-";
    }
    return body.substr(7, body.find('&') == std::string_view::npos ? std::string_view::npos
                                                                   : body.find('&') - 7);
}

} // namespace velmira

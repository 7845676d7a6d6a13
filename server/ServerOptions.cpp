#include "ServerOptions.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cstdint>
#include <cstdlib>
#include <netinet/in.h>
#include <sched.h>
#include <string_view>

namespace velmira {

namespace {

// Ten years of 365 days, 315,360,000 seconds; nine digits, so it is within what `parseCount` can
// read.
constexpr int64_t kMaxSeconds = 10LL * 365 * 24 * 60 * 60;

bool parseListen(const std::string& text, ServerOptions& options) {
    // Splitting at the last colon lets the host hold colons itself: "::1:8080" gives host "::1"
    // and port 8080. Brackets round a host would be kept as part of it.
    size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) {
        return false;
    }
    std::string port = text.substr(colon + 1);
    // Five digits at most keep `stoi` within int (99999 at worst), and the digit test shuts out
    // signs and spaces. Port 0 passes.
    if (port.empty() || port.size() > 5 || port.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    int value = std::stoi(port);
    if (value > 65535) {
        return false;
    }
    options.host = text.substr(0, colon);
    options.port = value;
    return true;
}

// A whole number from 1 to `max`.
bool parseCount(const std::string& text, int64_t max, int64_t& out) {
    // Ten digits reach at most 9,999,999,999, which int64_t holds, so `stoll` can't throw. "-5"
    // and "+5" fail on their sign, while "007" is read as 7.
    if (text.empty() || text.size() > 10 || text.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    int64_t value = std::stoll(text);
    if (value < 1 || value > max) {
        return false;
    }
    out = value;
    return true;
}

// A count flag's value into `out`, which keeps its type.
template <typename Number> bool parseCountInto(const std::string& text, int64_t max, Number& out) {
    int64_t value = 0;
    if (!parseCount(text, max, value)) {
        return false;
    }
    // The cast loses nothing as long as `max` fits `Number`, so a flag for a narrower type needs a
    // smaller limit.
    out = static_cast<Number>(value);
    return true;
}

bool parseAddress(const std::string& text, std::string& out) {
    // Sized for the longer IPv6 form, so either call can write here. The bytes are dropped; only
    // whether the text parses counts.
    unsigned char bytes[sizeof(in6_addr)];
    if (inet_pton(AF_INET, text.c_str(), bytes) != 1 && inet_pton(AF_INET6, text.c_str(), bytes) != 1) {
        return false;
    }
    // The address is kept as typed, not normalised, so two spellings of one IPv6 address remain
    // different texts.
    out = text;
    return true;
}

// A flag that --help lists.
bool isListed(std::string_view flag) {
    return ServerOptions::usage().find("  " + std::string(flag) + " ") != std::string::npos;
}

} // namespace

std::string ServerOptions::dataDirectory() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A variable that is set but empty counts as unset.
    if (xdg && *xdg) {
        return std::string(xdg) + "/velmira";
    }
    const char* home = std::getenv("HOME");
    // Without a home the path is relative, "./.local/share/velmira", and so depends on the working
    // directory.
    return std::string(home && *home ? home : ".") + "/.local/share/velmira";
}

// Counts the CPUs this process may run on, not those of the machine: pinned to 2 of 16, it returns
// 2. If the mask can't be read it returns 1, so there is always at least one thread.
int ServerOptions::cores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0) {
        return 1;
    }
    return std::max(CPU_COUNT(&set), 1);
}

std::string ServerOptions::usage() {
    return "usage: velmira-server [options]\n"
           "       velmira-server backup|restore [--db sqlite:PATH] FILE   (see velmira-server backup "
           "--help)\n"
           "  --listen HOST:PORT   address to serve on (default 127.0.0.1:8080; port 0 picks a free one)\n"
           "  --db URL             sqlite:PATH or postgresql://... (default sqlite:" +
           dataDirectory() +
           "/velmira.db)\n"
           "  --mail-outbox DIR    write each outgoing mail as a file into DIR\n"
           "                       (default, without --smtp: " +
           dataDirectory() +
           "/outbox)\n"
           "  --smtp URL           send mail through this SMTP server (smtp://host:port)\n"
           "  --mail-from ADDRESS  sender of outgoing mail (default velmira@localhost)\n"
           "  --web DIR            serve the web game built into DIR (make web: build-web/site) beside the "
           "API\n"
           "  --threads N          event loops reading and writing connections (default: one a core)\n"
           "  --work-threads N     threads for password hashes and store writes (default: one a core)\n"
           "  --max-connections N  open connections in all (default: from the descriptor limit)\n"
           "  --max-per-address N  open connections from one address (default 64)\n"
           "  --request-timeout S  seconds a request may take to arrive, head and body (default 10)\n"
           "  --trust-proxy ADDR   a reverse proxy at ADDR: its X-Forwarded-For names the client\n"
           "                       (for the per-address cap and the access log)\n"
           "  --db-connections N   database connections kept open (default: twice the cores)\n"
           "  --session-idle S     a login ends after S seconds without use (default 86400)\n"
           "  --session-max-age S  and S seconds after it began, whatever its use (default 604800)\n"
           "  --sessions-per-account N  logins an account keeps; a new one ends the oldest (default 10)\n"
           "  --join-checks-per-minute N  ID checks of the join one client address may make (default 30)\n"
           "  --logins-per-minute N  logins one client address may try (default 30)\n"
           "  An empty value leaves the default: --smtp '' writes mail to the outbox.\n"
           "  --help               this text\n";
}

std::optional<ServerOptions> ServerOptions::parse(int argc, char** argv, std::string& error) {
    ServerOptions options;
    for (int i = 1; i < argc; ++i) {
        std::string_view flag = argv[i];
        if (flag == "--help" || flag == "-h") {
            options.help = true;
            continue;
        }
        if (i + 1 >= argc) {
            error = "missing value for " + std::string(flag);
            return std::nullopt;
        }
        std::string value = argv[++i];
        if (value.empty()) {
            if (!isListed(flag)) {
                error = "unknown option " + std::string(flag);
                return std::nullopt;
            }
            continue;
        }
        bool ok = true;
        if (flag == "--listen") {
            ok = parseListen(value, options);
        } else if (flag == "--db") {
            options.dbUrl = value;
        } else if (flag == "--mail-outbox") {
            options.outboxDir = value;
        } else if (flag == "--smtp") {
            options.smtpUrl = value;
        } else if (flag == "--mail-from") {
            options.mailFrom = value;
        } else if (flag == "--web") {
            options.webDir = value;
        } else if (flag == "--threads") {
            ok = parseCountInto(value, 1000, options.threads);
        } else if (flag == "--work-threads") {
            ok = parseCountInto(value, 1000, options.workThreads);
        } else if (flag == "--max-connections") {
            ok = parseCountInto(value, 1000000, options.maxConnections);
        } else if (flag == "--max-per-address") {
            ok = parseCountInto(value, 1000000, options.maxPerAddress);
        } else if (flag == "--request-timeout") {
            ok = parseCountInto(value, 3600, options.requestTimeout);
        } else if (flag == "--trust-proxy") {
            ok = parseAddress(value, options.trustedProxy);
        } else if (flag == "--db-connections") {
            ok = parseCountInto(value, 10000, options.dbConnections);
        } else if (flag == "--session-idle") {
            ok = parseCount(value, kMaxSeconds, options.sessions.idleSeconds);
        } else if (flag == "--session-max-age") {
            ok = parseCount(value, kMaxSeconds, options.sessions.maxAgeSeconds);
        } else if (flag == "--sessions-per-account") {
            ok = parseCount(value, 1000, options.sessions.perAccount);
        } else if (flag == "--join-checks-per-minute") {
            ok = parseCountInto(value, 1000000, options.limits.joinChecksPerMinute);
        } else if (flag == "--logins-per-minute") {
            ok = parseCountInto(value, 1000000, options.limits.loginsPerMinute);
        } else {
            error = "unknown option " + std::string(flag);
            return std::nullopt;
        }
        if (!ok) {
            error = "bad value for " + std::string(flag);
            return std::nullopt;
        }
    }
    options.threads = options.threads > 0 ? options.threads : cores();
    options.workThreads = options.workThreads > 0 ? options.workThreads : cores();
    if (options.dbUrl.empty()) {
        options.dbUrl = "sqlite:" + dataDirectory() + "/velmira.db";
    }
    if (options.outboxDir.empty() && options.smtpUrl.empty()) {
        options.outboxDir = dataDirectory() + "/outbox";
    }
    return options;
}

} // namespace velmira

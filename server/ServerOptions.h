#pragma once

#include "api/RequestLimits.h"
#include "auth/SessionPolicy.h"

#include <cstddef>
#include <optional>
#include <string>

namespace velmira {

struct ServerOptions {
    std::string host = "127.0.0.1";
    int port = 8080;
    std::string dbUrl;     // default: sqlite: in the user's data directory
    std::string outboxDir; // default: "outbox" beside the default database
    std::string smtpUrl;
    std::string mailFrom = "velmira@localhost";
    // Both default to the cores this process may run on.
    int threads = 0;           // event loops that read and write the sockets
    int workThreads = 0;       // threads for the handlers that may take long
    size_t maxConnections = 0; // 0: from the descriptor limit
    size_t maxPerAddress = 64;
    int requestTimeout = 10;  // seconds from a request's first byte to its last
    std::string trustedProxy; // believe X-Forwarded-For from this address only
    int dbConnections = 0;    // 0: sized from the core count by the store
    SessionPolicy sessions;
    RequestLimits limits;
    std::string webDir; // the built web game to serve beside the API; empty: none
    bool help = false;

    // Null with a message in `error` for a flag it does not understand. A flag with an empty value
    // ("--smtp ''", or a unit's ${VELMIRA_SMTP} of a variable not set) keeps its default.
    static std::optional<ServerOptions> parse(int argc, char** argv, std::string& error);
    static std::string usage();
    // $XDG_DATA_HOME/velmira, else ~/.local/share/velmira.
    static std::string dataDirectory();
    // The CPUs this process may run on (its affinity mask, which taskset narrows).
    static int cores();
};

} // namespace velmira

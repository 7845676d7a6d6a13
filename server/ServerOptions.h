#pragma once

#include "auth/SessionPolicy.h"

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
    int threads = 64;
    int dbConnections = 0; // 0: sized from the core count by the store
    SessionPolicy sessions;
    bool help = false;

    // Null with a message in `error` for a flag it does not understand.
    static std::optional<ServerOptions> parse(int argc, char** argv, std::string& error);
    static std::string usage();
    // $XDG_DATA_HOME/velmira, else ~/.local/share/velmira.
    static std::string dataDirectory();
};

} // namespace velmira

#pragma once

#include "ServerProcess.h"

#include <filesystem>
#include <string>

namespace velmira::e2e {

// The test's output folder made afresh, with a content server on a fresh SQLite file in it and its log
// beside it. The server's base URL, or "" when it did not start.
inline std::string freshServer(ServerProcess& server, const std::filesystem::path& dir) {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    if (!server.start({"--db", "sqlite:" + (dir / "velmira.db").string()}, (dir / "server.log").string()))
        return "";
    return "http://127.0.0.1:" + std::to_string(server.port());
}

} // namespace velmira::e2e

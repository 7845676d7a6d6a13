#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/steady_timer.hpp>

#include <cstddef>
#include <memory>
#include <unordered_set>

namespace velmira {

class Connection;

inline constexpr size_t kReadChunk = 16 * 1024;

// One event loop and its thread's connections.
struct EventLoop {
    boost::asio::io_context context{1};
    boost::asio::steady_timer sweeper{context};
    // Owned here until closed; touched only on this loop's thread.
    std::unordered_set<std::shared_ptr<Connection>> connections;
    char scratch[kReadChunk]; // what lingering connections read and drop
};

} // namespace velmira

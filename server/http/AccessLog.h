#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace velmira {

// One answered request as its access-log line shows it.
struct AccessRecord {
    std::string_view client;
    std::string_view method; // as it came, or empty
    std::string_view path;   // decoded, or empty
    int status = 0;
    std::string_view result;
    size_t bytes = 0;
    double milliseconds = 0;
    std::string_view id;
};

// Access-log lines gathered per thread and written to a file descriptor in
// one write() every `interval` (and when a thread's share grows large), so a
// request costs no system call for its log line. Every line is written by
// flush(), which the destructor calls last.
class AccessLog {
public:
    explicit AccessLog(int fd, std::chrono::milliseconds interval = std::chrono::milliseconds(100));
    ~AccessLog();
    AccessLog(const AccessLog&) = delete;
    AccessLog& operator=(const AccessLog&) = delete;

    // A request's line: time, request id, client, method, path, status,
    // result, bytes and time taken. Path and outcome only: bodies carry
    // passwords and tokens.
    void request(const AccessRecord& record);
    // A connection refused at accept, before any request.
    void turnedAway(std::string_view remote, std::string_view id);
    // `line` ends with its line break.
    void add(std::string_view line);
    void flush();

private:
    static constexpr size_t kThreadShare = 64 * 1024;

    struct Buffer {
        std::mutex mutex;
        std::string text;
    };

    Buffer& local();
    void writeAll(const std::string& text);
    void flushEvery(std::chrono::milliseconds interval);

    const int fd_;
    const uint64_t id_;
    std::mutex buffersMutex_;
    std::vector<std::shared_ptr<Buffer>> buffers_;
    std::mutex writeMutex_;
    std::mutex stopMutex_;
    std::condition_variable stopped_;
    bool stopping_ = false;
    std::thread flusher_;
};

} // namespace velmira

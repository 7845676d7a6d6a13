/*
 * Builds access-log lines and batches them on their way to a file descriptor. add() appends to the
 * calling thread's own buffer, which that thread writes out once it reaches 64 KiB; otherwise the
 * flusher thread collects the buffers at each interval. Each Buffer has its own mutex, contended
 * just by its thread and a flush, buffersMutex_ guards the list of them, and writeMutex_ keeps one
 * batch from mixing with another.
 */
#include "http/AccessLog.h"

#include "http/HttpText.h"
#include "log/Log.h"

#include <algorithm>
#include <atomic>
#include <cstdio>

namespace velmira {

namespace {

// Ids start at 1, so a thread's initial owner of 0 matches no log.
std::atomic<uint64_t> nextId{1};

struct LocalBuffer {
    uint64_t owner = 0;
    std::shared_ptr<void> buffer;
};

thread_local LocalBuffer localBuffer;

} // namespace

void AccessLog::request(const AccessRecord& record) {
    char line[512];
    int length = std::snprintf(
        line, sizeof line, "%s id=%.*s %.*s %s %s %d result=%.*s %zu %.1fms\n", utcTimestamp(),
        static_cast<int>(record.id.size()), record.id.data(), static_cast<int>(record.client.size()),
        record.client.data(), record.method.empty() ? "-" : printable(record.method).c_str(),
        record.path.empty() ? "-" : printable(record.path).c_str(), record.status,
        static_cast<int>(record.result.size()), record.result.data(), record.bytes, record.milliseconds);
    if (length > 0) {
        add({line, std::min(static_cast<size_t>(length), sizeof line - 1)});
    }
}

void AccessLog::turnedAway(std::string_view remote, std::string_view id) {
    AccessRecord record;
    record.client = remote;
    record.id = id;
    record.status = 503;
    record.result = "-";
    request(record);
}

AccessLog::AccessLog(int fd, std::chrono::milliseconds interval)
    : fd_(fd), id_(nextId++), flusher_([this, interval] { flushEvery(interval); }) {}

AccessLog::~AccessLog() {
    {
        // Set under the mutex so that the flusher cannot miss it between testing stopping_ and
        // going to sleep. Lines added since its last round go out in the final flush below.
        std::lock_guard lock(stopMutex_);
        stopping_ = true;
    }
    stopped_.notify_all();
    flusher_.join();
    flush();
}

AccessLog::Buffer& AccessLog::local() {
    if (localBuffer.owner != id_) {
        auto buffer = std::make_shared<Buffer>();
        {
            std::lock_guard lock(buffersMutex_);
            // The list holds a share too, so the lines of a thread that has ended still get
            // flushed.
            buffers_.push_back(buffer);
        }
        localBuffer = {id_, buffer};
    }
    return *static_cast<Buffer*>(localBuffer.buffer.get());
}

void AccessLog::add(std::string_view line) {
    Buffer& buffer = local();
    std::string full;
    {
        std::lock_guard lock(buffer.mutex);
        buffer.text.append(line);
        if (buffer.text.size() < kThreadShare) {
            return;
        }
        // Swapped out here and written after the unlock, so a slow descriptor does not hold up the
        // buffer's mutex.
        full.swap(buffer.text);
    }
    writeAll(full);
}

void AccessLog::flush() {
    std::vector<std::shared_ptr<Buffer>> buffers;
    {
        std::lock_guard lock(buffersMutex_);
        buffers = buffers_;
    }
    std::string text;
    for (auto& buffer : buffers) {
        std::lock_guard lock(buffer->mutex);
        text += buffer->text;
        buffer->text.clear();
    }
    if (!text.empty()) {
        writeAll(text);
    }
}

void AccessLog::writeAll(const std::string& text) {
    std::lock_guard lock(writeMutex_);
    writeFully(fd_, text);
}

void AccessLog::flushEvery(std::chrono::milliseconds interval) {
    std::unique_lock lock(stopMutex_);
    while (!stopped_.wait_for(lock, interval, [this] { return stopping_; })) {
        lock.unlock();
        flush();
        lock.lock();
    }
}

} // namespace velmira

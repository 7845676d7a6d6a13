#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <unordered_map>

namespace velmira {

// Counts the open connections, in all and by client address, against their caps.
// Safe from any thread.
class Admission {
public:
    enum class Verdict { Admitted, Full, AddressFull };

    Admission(size_t total, size_t perAddress) : total_(total), perAddress_(perAddress) {}

    // With `counted` false the address is not charged (a trusted proxy's own).
    Verdict admit(const std::string& address, bool counted);
    void release(const std::string& address, bool counted);
    // One more of the address's share, without a connection of its own.
    bool holdAddress(const std::string& address);
    void releaseAddress(const std::string& address);

    size_t open() const;
    // Near the cap: time for idle connections to make room.
    bool crowded() const;

private:
    const size_t total_;
    const size_t perAddress_;
    mutable std::mutex mutex_;
    size_t open_ = 0;
    std::unordered_map<std::string, size_t> byAddress_;
};

} // namespace velmira

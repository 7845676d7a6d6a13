#pragma once

#include <memory>
#include <semaphore>
#include <string>

namespace velmira {

// argon2id through libsodium. The full cost is m = 19 MiB, t = 2; the
// minimum cost exists only so that test runs do not spend 20 ms a hash.
class PasswordHasher {
public:
    explicit PasswordHasher(bool minimumCost = false);
    ~PasswordHasher();

    // Empty on failure (out of memory).
    std::string hash(const std::string& password) const;
    bool verify(const std::string& hash, const std::string& password) const;

private:
    // Each hash takes 19 MiB: at most one per core at a time, so that a burst
    // of logins queues instead of taking a gigabyte.
    class Slot;

    unsigned long long opsLimit_;
    size_t memLimit_;
    std::unique_ptr<std::counting_semaphore<>> slots_;
};

} // namespace velmira

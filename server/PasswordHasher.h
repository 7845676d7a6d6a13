#pragma once

#include <string>

namespace velmira {

// argon2id through libsodium. The full cost is m = 19 MiB, t = 2; the
// minimum cost exists only so that test runs do not spend 20 ms a hash.
class PasswordHasher {
public:
    explicit PasswordHasher(bool minimumCost = false);

    // Empty on failure (out of memory).
    std::string hash(const std::string& password) const;
    bool verify(const std::string& hash, const std::string& password) const;

private:
    unsigned long long opsLimit_;
    size_t memLimit_;
};

} // namespace velmira

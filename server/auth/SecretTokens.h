#pragma once

#include <string>

namespace velmira {

// Random secrets from libsodium's generator.
class SecretTokens {
public:
    // 256 random bits as 64 hex digits.
    static std::string newSessionToken();
    // What the store keeps of a session token: its BLAKE2b-256 hash in hex.
    static std::string hashOf(const std::string& token);
    // 8 characters from a-z and 0-9, each drawn uniformly.
    static std::string newTemporaryPassword();
};

} // namespace velmira

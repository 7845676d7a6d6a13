/*
 * Draws session tokens and temporary passwords from libsodium's random generator and turns tokens
 * into unkeyed hashes. The same token gives the same hash each time, so a token can be looked up
 * by its hash.
 */
#include "auth/SecretTokens.h"

#include <sodium.h>

namespace velmira {

namespace {

std::string hex(const unsigned char* bytes, size_t size) {
    // sodium_bin2hex also writes a terminating null: 32 bytes need 65 characters, and pop_back()
    // leaves 64.
    std::string out(size * 2 + 1, '\0');
    sodium_bin2hex(out.data(), out.size(), bytes, size);
    out.pop_back();
    return out;
}

} // namespace

std::string SecretTokens::newSessionToken() {
    unsigned char bytes[32];
    randombytes_buf(bytes, sizeof bytes);
    return hex(bytes, sizeof bytes);
}

std::string SecretTokens::hashOf(const std::string& token) {
    unsigned char digest[crypto_generichash_BYTES];
    crypto_generichash(digest, sizeof digest, reinterpret_cast<const unsigned char*>(token.data()),
                       token.size(), nullptr, 0);
    return hex(digest, sizeof digest);
}

std::string SecretTokens::newTemporaryPassword() {
    static const char alphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string password;
    for (int i = 0; i < 8; ++i) {
        // The literal's null is left out, giving indexes 0 to 35.
        password += alphabet[randombytes_uniform(sizeof alphabet - 1)];
    }
    return password;
}

} // namespace velmira

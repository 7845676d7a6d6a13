/*
 * Hashes and verifies passwords with libsodium's argon2id, at a cost fixed when the object is
 * built. The cost matters to `hash` alone, since the hash text carries its own salt and limits, so
 * hashes made at either cost verify.
 */
#include "PasswordHasher.h"

#include <sodium.h>

namespace velmira {

namespace {
constexpr unsigned long long kOpsLimit = 2;
constexpr size_t kMemLimit = 19u * 1024u * 1024u;
} // namespace

PasswordHasher::PasswordHasher(bool minimumCost)
    : opsLimit_(minimumCost ? crypto_pwhash_argon2id_OPSLIMIT_MIN : kOpsLimit),
      memLimit_(minimumCost ? crypto_pwhash_argon2id_MEMLIMIT_MIN : kMemLimit) {}

std::string PasswordHasher::hash(const std::string& password) const {
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(out, password.data(), password.size(), opsLimit_, memLimit_,
                              crypto_pwhash_ALG_ARGON2ID13) != 0) {
        return {};
    }
    return out;
}

bool PasswordHasher::verify(const std::string& hash, const std::string& password) const {
    // `hash` returns the empty text on failure, so such a result matches no password.
    if (hash.empty()) {
        return false;
    }
    return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

} // namespace velmira

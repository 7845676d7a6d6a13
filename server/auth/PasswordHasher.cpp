/*
 * Runs libsodium's Argon2id for new and stored passwords, with a semaphore limiting how many calls
 * compute at once. hash() and verify() each hold a Slot for the length of the call, so further
 * callers block until one is freed. The string from hash() carries its own salt and cost, which
 * verify() reads back, so a change of cost leaves stored hashes usable.
 */
#include "auth/PasswordHasher.h"

#include <algorithm>
#include <sodium.h>
#include <thread>

namespace velmira {

namespace {
constexpr unsigned long long kOpsLimit = 2;
constexpr size_t kMemLimit = 19u * 1024u * 1024u;
} // namespace

class PasswordHasher::Slot {
public:
    explicit Slot(std::counting_semaphore<>& slots) : slots_(slots) { slots_.acquire(); }
    ~Slot() { slots_.release(); }
    Slot(const Slot&) = delete;
    Slot& operator=(const Slot&) = delete;

private:
    std::counting_semaphore<>& slots_;
};

// hardware_concurrency() may return 0; max() then still gives one slot, without which each caller
// would block forever.
PasswordHasher::PasswordHasher(bool minimumCost)
    : opsLimit_(minimumCost ? crypto_pwhash_argon2id_OPSLIMIT_MIN : kOpsLimit),
      memLimit_(minimumCost ? crypto_pwhash_argon2id_MEMLIMIT_MIN : kMemLimit),
      slots_(std::make_unique<std::counting_semaphore<>>(
          static_cast<std::ptrdiff_t>(std::max(1u, std::thread::hardware_concurrency())))) {}

PasswordHasher::~PasswordHasher() = default;

std::string PasswordHasher::hash(const std::string& password) const {
    char out[crypto_pwhash_STRBYTES];
    Slot slot(*slots_);
    if (crypto_pwhash_str_alg(out, password.data(), password.size(), opsLimit_, memLimit_,
                              crypto_pwhash_ALG_ARGON2ID13) != 0) {
        return {};
    }
    return out;
}

bool PasswordHasher::verify(const std::string& hash, const std::string& password) const {
    // An empty hash, which is what a failed hash() returns, matches no password and takes no slot.
    if (hash.empty()) {
        return false;
    }
    Slot slot(*slots_);
    return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

} // namespace velmira

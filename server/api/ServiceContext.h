#pragma once

#include "api/Reply.h"
#include "auth/PasswordHasher.h"
#include "common/FormCodec.h"
#include "mail/Mailer.h"
#include "store/Store.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace velmira {

// The variables of one request, decoded.
using Form = FormVars;

// What every handler shares: the store, the hasher, the mailer, the clock,
// and the checks that come before acting for a player.
class ServiceContext {
public:
    using Clock = std::function<int64_t()>;

    ServiceContext(Store& store, const PasswordHasher& hasher, Mailer& mailer, Clock clock);

    Store& store() { return store_; }
    const PasswordHasher& hasher() const { return hasher_; }
    Mailer& mailer() { return mailer_; }
    int64_t now() const { return clock_(); }

    // True when `token` is a session of the player `id`.
    static bool actsFor(ReadTransaction& tx, const std::string& id, const std::string& token);
    // Adds friend, checkedPointList, friendTemp and friendTempRequest.
    static void addPlayerLists(ReadTransaction& tx, const Account& account, Reply& reply);

    static const std::string* field(const Form& form, const char* name);
    static std::string fieldOr(const Form& form, const char* name, std::string fallback = {});

private:
    Store& store_;
    const PasswordHasher& hasher_;
    Mailer& mailer_;
    Clock clock_;
};

} // namespace velmira

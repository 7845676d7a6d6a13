#pragma once

#include "api/Reply.h"
#include "auth/PasswordHasher.h"
#include "auth/SessionPolicy.h"
#include "common/FormCodec.h"
#include "mail/Mailer.h"
#include "metrics/Metrics.h"
#include "store/Store.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace velmira {

// The variables of one request, decoded.
using Form = FormVars;

// What every handler shares: the store, the hasher, the mailer, the clock,
// the sessions, and the checks that come before acting for a player.
class ServiceContext {
public:
    using Clock = std::function<int64_t()>;

    ServiceContext(Store& store, const PasswordHasher& hasher, Mailer& mailer, Clock clock,
                   SessionPolicy sessions = {});

    Store& store() { return store_; }
    const PasswordHasher& hasher() const { return hasher_; }
    Mailer& mailer() { return mailer_; }
    int64_t now() const { return clock_(); }
    // Where the handlers count what only they know (store errors, list cache hits, sessions);
    // by default a set of counters nobody reads.
    Metrics& metrics() const { return *metrics_; }
    void countInto(Metrics& metrics) { metrics_ = &metrics; }

    // True when `token` is a live session of the player `id`. In a write
    // transaction this counts as a use of the session, and a session found
    // ended is removed (which commits the transaction, so the caller must only
    // give up after a false).
    bool actsFor(ReadTransaction& tx, const std::string& id, const std::string& token) const;
    bool actsFor(WriteTransaction& tx, const std::string& id, const std::string& token) const;
    // Counts a request that only read as a use of the session, in a write
    // transaction of its own; call it after the read has ended.
    void noteUse(const std::string& id, const std::string& token);
    // A new session for the player and its token; ends the player's expired
    // sessions and the oldest beyond the number an account keeps.
    std::string openSession(WriteTransaction& tx, const std::string& playerId) const;
    // Ends every session of the player but the one of `token`.
    static void endOtherSessions(WriteTransaction& tx, const std::string& playerId, const std::string& token);
    // Adds friend, checkedPointList, friendTemp and friendTempRequest.
    static void addPlayerLists(ReadTransaction& tx, const Account& account, Reply& reply);

    static const std::string* field(const Form& form, const char* name);
    static std::string fieldOr(const Form& form, const char* name, std::string fallback = {});

private:
    void prune(WriteTransaction& tx, const std::string& playerId, int64_t time) const;
    // The token's session when it is the player's, live or not.
    std::optional<Session> sessionOf(ReadTransaction& tx, const std::string& id,
                                     const std::string& token) const;

    Store& store_;
    const PasswordHasher& hasher_;
    Mailer& mailer_;
    Clock clock_;
    SessionPolicy sessions_;
    std::unique_ptr<Metrics> ownMetrics_ = std::make_unique<Metrics>();
    Metrics* metrics_ = ownMetrics_.get();
};

} // namespace velmira

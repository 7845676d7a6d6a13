/*
 * Opens, checks and ends player sessions for the handlers, and reads their form fields. Sessions
 * are stored and looked up by the hash of their token; the token itself is only returned by
 * openSession(). Both actsFor() overloads find the session through sessionOf() and then ask the
 * policy whether it is live. The one for writing also records the use or removes what has ended.
 */
#include "api/ServiceContext.h"

#include "auth/SecretTokens.h"

namespace velmira {

ServiceContext::ServiceContext(Store& store, const PasswordHasher& hasher, Mailer& mailer, Clock clock,
                               SessionPolicy sessions)
    : store_(store), hasher_(hasher), mailer_(mailer), clock_(std::move(clock)), sessions_(sessions) {}

std::optional<Session> ServiceContext::sessionOf(ReadTransaction& tx, const std::string& id,
                                                 const std::string& token) const {
    // The length is capped before hashing, so an oversized token costs neither a hash nor a
    // lookup.
    if (token.empty() || token.size() > 128) {
        return std::nullopt;
    }
    auto session = tx.findSession(SecretTokens::hashOf(token));
    // A token only counts together with the id it was opened for.
    if (!session || session->playerId != id) {
        return std::nullopt;
    }
    return session;
}

bool ServiceContext::actsFor(ReadTransaction& tx, const std::string& id, const std::string& token) const {
    auto session = sessionOf(tx, id, token);
    if (session && sessions_.isLive(session->createdAt, session->lastUsedAt, now())) {
        return true;
    }
    metrics_->sessionRefused();
    return false;
}

bool ServiceContext::actsFor(WriteTransaction& tx, const std::string& id, const std::string& token) const {
    auto session = sessionOf(tx, id, token);
    if (!session) {
        metrics_->sessionRefused();
        return false;
    }
    // Read once, so the check, the pruning and the recorded use all work with the same moment.
    int64_t time = now();
    if (!sessions_.isLive(session->createdAt, session->lastUsedAt, time)) {
        // Gone for good, even if the clock is later set back.
        prune(tx, id, time);
        // Callers give up without a commit after a false, which would lose the removal.
        tx.commit();
        metrics_->sessionRefused();
        return false;
    }
    // The use is written only when the policy says it is due, which spares a write on other
    // requests.
    if (sessions_.useIsDue(session->lastUsedAt, time)) {
        tx.touchSession(SecretTokens::hashOf(token), time);
    }
    return true;
}

void ServiceContext::prune(WriteTransaction& tx, const std::string& playerId, int64_t time) const {
    // The first two are cutoff times: at time 10000 with idleSeconds 600, the idle cutoff is 9400.
    tx.pruneSessions(playerId, time - sessions_.idleSeconds, time - sessions_.maxAgeSeconds,
                     sessions_.perAccount);
}

void ServiceContext::noteUse(const std::string& id, const std::string& token) {
    auto tx = store_.beginWrite();
    if (actsFor(*tx, id, token)) {
        tx->commit();
    }
}

std::string ServiceContext::openSession(WriteTransaction& tx, const std::string& playerId) const {
    std::string token = SecretTokens::newSessionToken();
    int64_t time = now();
    tx.addSession(SecretTokens::hashOf(token), playerId, time);
    // Runs after the insert, so the new session counts towards the number an account keeps.
    prune(tx, playerId, time);
    metrics_->sessionOpened();
    return token;
}

void ServiceContext::endOtherSessions(WriteTransaction& tx, const std::string& playerId,
                                      const std::string& token) {
    tx.endSessions(playerId, SecretTokens::hashOf(token));
}

void ServiceContext::addPlayerLists(ReadTransaction& tx, const Account& account, Reply& reply) {
    std::string scored;
    for (int64_t no : tx.scoredLooks(account.id)) {
        // Every number is followed by '#': looks 3 and 12 give "3#12#", and none gives an empty
        // text.
        scored += std::to_string(no) + "#";
    }
    reply.add("friend", account.lists.friends)
        .add("checkedPointList", scored)
        .add("friendTemp", account.lists.received)
        .add("friendTempRequest", account.lists.sent);
}

// The pointer leads into the form, so it is valid only as long as the form is. Null means absent,
// unlike a field sent empty.
const std::string* ServiceContext::field(const Form& form, const char* name) {
    auto it = form.find(name);
    return it == form.end() ? nullptr : &it->second;
}

std::string ServiceContext::fieldOr(const Form& form, const char* name, std::string fallback) {
    const auto* value = field(form, name);
    // A field sent empty stays empty; the fallback is for an absent one.
    return value ? *value : fallback;
}

} // namespace velmira

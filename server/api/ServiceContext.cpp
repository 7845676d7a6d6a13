#include "api/ServiceContext.h"

#include "auth/SecretTokens.h"

namespace velmira {

ServiceContext::ServiceContext(Store& store, const PasswordHasher& hasher, Mailer& mailer, Clock clock)
    : store_(store), hasher_(hasher), mailer_(mailer), clock_(std::move(clock)) {}

bool ServiceContext::actsFor(ReadTransaction& tx, const std::string& id, const std::string& token) {
    if (token.empty() || token.size() > 128) {
        return false;
    }
    auto player = tx.sessionPlayer(SecretTokens::hashOf(token));
    return player && *player == id;
}

void ServiceContext::addPlayerLists(ReadTransaction& tx, const Account& account, Reply& reply) {
    std::string scored;
    for (int64_t no : tx.scoredLooks(account.id)) {
        scored += std::to_string(no) + "#";
    }
    reply.add("friend", account.lists.friends)
        .add("checkedPointList", scored)
        .add("friendTemp", account.lists.received)
        .add("friendTempRequest", account.lists.sent);
}

const std::string* ServiceContext::field(const Form& form, const char* name) {
    auto it = form.find(name);
    return it == form.end() ? nullptr : &it->second;
}

std::string ServiceContext::fieldOr(const Form& form, const char* name, std::string fallback) {
    const auto* value = field(form, name);
    return value ? *value : fallback;
}

} // namespace velmira

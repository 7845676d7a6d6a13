/*
 * Pairs each account loading type with an endpoint, a function that reads the request variables
 * from CONFIG and a function that handles the reply. Callers therefore fill CONFIG before the
 * request is sent. The handlers change CONFIG first and report a router command last, so whoever
 * receives the command finds the new state. A result that a handler does not name changes nothing
 * and reports nothing.
 */
#include "net/Exchange.h"
#include "net/LoadingExchange.h"
#include "state/CONFIG.h"
#include "toolkit/RouterEvent.h"

namespace velmira {

namespace {

using exchange::is;

RequestVars joinCheckVars(LoadingExchange&) {
    return RequestVars().add("ID", CONFIG::USER_ID);
}

void onJoinCheck(LoadingExchange& loading, const ServerReply& reply) {
    if (is(reply, Result::Ok)) {
        loading.report(router::command("REGISTER_FLAG"));
    } else if (is(reply, Result::Taken)) {
        // Only the ID is cleared, so the other details in CONFIG survive while the player picks
        // another. A refusal instead runs USER_INFO_INIT and reports no command.
        CONFIG::USER_ID.clear();
        loading.report(router::command("RE_INPUT_ID"));
    } else if (is(reply, Result::Refused)) {
        CONFIG::USER_INFO_INIT();
    }
}

RequestVars joinCompleteVars(LoadingExchange&) {
    RequestVars vars;
    vars.add("ID", CONFIG::USER_ID)
        .add("PASS", CONFIG::USER_PASS_0)
        .addNumber("FLAG", CONFIG::USER_FLAG)
        .add("EMAIL", CONFIG::USER_EMAIL);
    return vars;
}

void onJoinComplete(LoadingExchange& loading, const ServerReply& reply) {
    if (is(reply, Result::Ok)) {
        // The token is stored before REGISTER_OK goes out, so a request started by that command
        // can already use it.
        CONFIG::USER_TOKEN = reply.textOr("token");
        loading.report(router::command("REGISTER_OK"));
    } else if (is(reply, Result::Refused)) {
        CONFIG::USER_INFO_INIT();
    }
}

RequestVars loginVars(LoadingExchange&) {
    RequestVars vars;
    vars.add("ID", CONFIG::USER_ID).add("PASS", CONFIG::USER_PASS_0);
    return vars;
}

// The ID and password are already in CONFIG, since loginVars sent them from there; the reply adds
// the e-mail, flag, lists and token, all in place before LOGIN_OK. An unknown ID and a wrong
// password both run USER_INFO_INIT but report different commands, while a refusal runs it without
// a command.
void onLogin(LoadingExchange& loading, const ServerReply& reply) {
    if (is(reply, Result::Ok)) {
        CONFIG::USER_EMAIL = reply.textOr("email");
        CONFIG::USER_FLAG = reply.number("flag");
        exchange::resetPlayerLists(reply);
        CONFIG::USER_TOKEN = reply.textOr("token");
        loading.report(router::command("LOGIN_OK"));
    } else if (is(reply, Result::NoSuchId)) {
        CONFIG::USER_INFO_INIT();
        loading.report(router::command("LOGIN_ID_NONE"));
    } else if (is(reply, Result::WrongPassword)) {
        CONFIG::USER_INFO_INIT();
        loading.report(router::command("LOGIN_PASS_FAIL"));
    } else if (is(reply, Result::Refused)) {
        CONFIG::USER_INFO_INIT();
    }
}

RequestVars emailVars(LoadingExchange&) {
    return RequestVars().add("EMAIL", CONFIG::USER_EMAIL);
}

// Find ID and find password: the address is registered, or it is not.
void onFind(LoadingExchange& loading, const ServerReply& reply, const char* found, Record foundMore,
            const char* notFound) {
    // The extra values travel only with the success command; the not-found command carries none.
    if (is(reply, Result::Ok)) {
        loading.report(router::command(found, std::move(foundMore)));
    } else if (is(reply, Result::NoSuchEmail)) {
        CONFIG::USER_INFO_INIT();
        loading.report(router::command(notFound));
    } else if (is(reply, Result::Refused)) {
        CONFIG::USER_INFO_INIT();
    }
}

// The ID is read from the reply before onFind looks at the result, but it is passed on only when
// the result is Ok.
void onFindId(LoadingExchange& loading, const ServerReply& reply) {
    onFind(loading, reply, "FIND_ID_OK", {{key::id, reply.textOr("id")}}, "FIND_ID_FAIL");
}

void onFindPass(LoadingExchange& loading, const ServerReply& reply) {
    onFind(loading, reply, "FIND_PASS_OK", {}, "FIND_PASS_FAIL");
}

// A single password is sent, the one USER_PASS_0 holds at that moment, so it must be set before
// the loading starts.
RequestVars changePassVars(LoadingExchange&) {
    RequestVars vars = RequestVars::forPlayer();
    vars.add("ID", CONFIG::USER_ID).add("PASS", CONFIG::USER_PASS_0);
    return vars;
}

void onChangePass(LoadingExchange& loading, const ServerReply& reply) {
    if (is(reply, Result::Ok)) {
        loading.report(router::command("CHANGE_PASS_COMPLETE"));
    }
}

RequestVars changeEmailVars(LoadingExchange&) {
    RequestVars vars = RequestVars::forPlayer();
    vars.add("ID", CONFIG::USER_ID).add("EMAIL", CONFIG::USER_EMAIL);
    return vars;
}

// CONFIG needs no update on success, because the address sent was read from USER_EMAIL.
void onChangeEmail(LoadingExchange& loading, const ServerReply& reply) {
    if (is(reply, Result::Ok)) {
        loading.report(router::command("CHANGE_EMAIL_COMPLETE"));
    }
}

// The entries marked true are the two that send an ID the server has yet to confirm. FIND_ID and
// FIND_PASS send the same variables and differ only in endpoint and reply handler.
const Exchange EXCHANGES[] = {
    {"JOIN_IDPASS_COMPARE", {Endpoint::JoinCheck, joinCheckVars, onJoinCheck}, true},
    {"JOIN_COMPLETE", {Endpoint::JoinComplete, joinCompleteVars, onJoinComplete}},
    {"LOGIN_IDPASS_COMPARE", {Endpoint::Login, loginVars, onLogin}, true},
    {"FIND_ID", {Endpoint::FindId, emailVars, onFindId}},
    {"FIND_PASS", {Endpoint::FindPassword, emailVars, onFindPass}},
    {"CHANGE_PASS_LOADING", {Endpoint::ChangePassword, changePassVars, onChangePass}},
    {"CHANGE_EMAIL_LOADING", {Endpoint::ChangeEmail, changeEmailVars, onChangeEmail}},
};

} // namespace

// The span refers to the array above without copying it; the array lasts as long as the program,
// so the span stays valid.
std::span<const Exchange> accountExchanges() {
    return EXCHANGES;
}

} // namespace velmira

/*
 * Answers the requests for joining, logging in, recovering an ID or password, and changing account
 * data. Hashing is slow, so handlers that need it follow one pattern: check cheaply in a read
 * transaction, hash or verify with no transaction open, then repeat the check in a write
 * transaction, because the state may have changed meanwhile. login hands its result to
 * finishLogin, and findPassword hands the IDs it found to sendTemporaryPasswords. A write takes
 * effect through commit(), so refusals return before reaching it.
 */
#include "api/AccountService.h"

#include "api/FieldRules.h"
#include "auth/SecretTokens.h"

namespace velmira {

namespace {

// Valid flags are 0 to 196. Only the upper bound is tested, because FieldRules::number cannot
// return a negative value.
constexpr int kFlagCount = 197;

using C = ServiceContext;

} // namespace

// First step of joining: holds the ID for 900 seconds so that joinComplete can claim it. A
// reservation made at second 1000 is given 1900 as its end.
Reply AccountService::joinCheck(const Form& form) {
    std::string id = C::fieldOr(form, "ID");
    if (!FieldRules::isId(id)) {
        return Reply::code(Result::Refused);
    }
    int64_t now = context_.now();
    auto tx = context_.store().beginWrite();
    if (!tx->reserveId(id, now, now + kReservationSeconds)) {
        return Reply::code(Result::Taken);
    }
    tx->commit();
    return Reply::code(Result::Ok);
}

Reply AccountService::joinCancel(const Form& form) {
    std::string id = C::fieldOr(form, "ID");
    if (!FieldRules::isId(id)) {
        return Reply::code(Result::Refused);
    }
    auto tx = context_.store().beginWrite();
    // The answer is Ok whether or not the ID was reserved.
    tx->releaseReservation(id);
    tx->commit();
    return Reply::code(Result::Ok);
}

Reply AccountService::joinComplete(const Form& form) {
    std::string id = C::fieldOr(form, "ID");
    std::string pass = C::fieldOr(form, "PASS");
    std::string email = C::fieldOr(form, "EMAIL");
    auto flag = FieldRules::number(C::fieldOr(form, "FLAG"));
    if (!FieldRules::isId(id) || !FieldRules::isPassword(pass) || !FieldRules::isEmail(email) || !flag ||
        *flag >= kFlagCount) {
        return Reply::code(Result::Refused);
    }
    // Only an ID that step 1 reserved and nobody has cancelled since; checked
    // before the costly hash and again under the write lock.
    if (!context_.store().beginRead()->isReserved(id, context_.now())) {
        return Reply::code(Result::Refused);
    }
    std::string hash = context_.hasher().hash(pass);
    // An empty hash means hashing failed; it must not be stored as a password.
    if (hash.empty()) {
        return Reply::code(Result::Refused);
    }
    // The clock is read again because hashing took time and the reservation may have run out
    // meanwhile.
    int64_t now = context_.now();
    auto tx = context_.store().beginWrite();
    if (!tx->isReserved(id, now) || !tx->createAccount({id, hash, email, static_cast<int>(*flag)}, now)) {
        return Reply::code(Result::Refused);
    }
    // The session is opened in the transaction that creates the account, so one commit covers
    // both.
    std::string token = context_.openSession(*tx, id);
    tx->commit();
    return Reply::code(Result::Ok).add("token", token);
}

// Tries the main password first. A wrong password costs a second verify only while a temporary
// password is pending.
AccountService::PasswordMatch AccountService::matchPassword(const Account& account,
                                                            const std::string& password) const {
    if (context_.hasher().verify(account.passHash, password)) {
        return PasswordMatch::Main;
    }
    // The cheap tests come before the verify. A temporary password whose expiry equals the current
    // second no longer counts.
    if (!account.tempPassHash.empty() && account.tempPassExpiresAt > context_.now() &&
        context_.hasher().verify(account.tempPassHash, password)) {
        return PasswordMatch::Temporary;
    }
    return PasswordMatch::None;
}

Reply AccountService::login(const Form& form) {
    std::string id = C::fieldOr(form, "ID");
    std::string pass = C::fieldOr(form, "PASS");
    if (!FieldRules::isId(id) || !FieldRules::isPassword(pass)) {
        return Reply::code(Result::Refused);
    }
    // Declared outside the block so that the account outlives the read transaction, which ends
    // before the password is verified.
    std::optional<Account> account;
    {
        auto tx = context_.store().beginRead();
        account = tx->findAccount(id);
        if (!account) {
            return Reply::code(Result::NoSuchId);
        }
        // Tested before the verify, so a locked ID costs no hashing and is refused even with the
        // right password.
        if (tx->countLoginFailures(id, context_.now() - kLoginWindowSeconds) >= kMaxFailedLogins) {
            return Reply::code(Result::Refused);
        }
    }
    // The hash is checked outside any transaction: it costs tens of
    // milliseconds and must not hold the write lock.
    return finishLogin(*account, matchPassword(*account, pass));
}

// Records the outcome of a login whose password is already checked. The failures are counted again
// because other attempts for the same ID may have been recorded during the verify.
Reply AccountService::finishLogin(const Account& account, PasswordMatch match) {
    int64_t now = context_.now();
    auto tx = context_.store().beginWrite();
    if (tx->countLoginFailures(account.id, now - kLoginWindowSeconds) >= kMaxFailedLogins) {
        return Reply::code(Result::Refused);
    }
    if (match == PasswordMatch::None) {
        // Failures older than the window no longer count, so they are dropped before the new one
        // is added. This path commits although the login fails, or the failure would not be
        // counted.
        tx->forgetLoginFailures(account.id, now - kLoginWindowSeconds);
        tx->addLoginFailure(account.id, now);
        tx->commit();
        return Reply::code(Result::WrongPassword);
    }
    // Locks the account, so that its sessions change one login at a time.
    auto stored = tx->findAccount(account.id);
    // The account was read in an earlier transaction and may be gone by now.
    if (!stored) {
        return Reply::code(Result::Refused);
    }
    // Whichever password is used first ends the other: the temporary one
    // becomes the password and ends every other login, or the old one cancels
    // the temporary one.
    std::string token = context_.openSession(*tx, account.id);
    if (match == PasswordMatch::Temporary) {
        tx->setPassword(account.id, account.tempPassHash);
        // Needs the new token to know which session to keep, so openSession has to run first.
        C::endOtherSessions(*tx, account.id, token);
    } else if (!account.tempPassHash.empty()) {
        tx->clearTempPassword(account.id);
    }
    Reply reply = Reply::code(Result::Ok);
    reply.add("email", stored->email).add("flag", std::to_string(stored->flag));
    C::addPlayerLists(*tx, *stored, reply);
    reply.add("token", token);
    tx->commit();
    return reply;
}

Reply AccountService::findId(const Form& form) {
    std::string email = C::fieldOr(form, "EMAIL");
    if (!FieldRules::isEmail(email)) {
        return Reply::code(Result::Refused);
    }
    auto ids = context_.store().beginRead()->idsByEmail(email);
    if (ids.empty()) {
        return Reply::code(Result::NoSuchEmail);
    }
    std::string joined;
    for (const auto& id : ids) {
        // The comma is a clear separator because isId does not allow it in an ID: two IDs give
        // "anna1,bob22".
        joined += (joined.empty() ? "" : ",") + id;
    }
    return Reply::code(Result::Ok).add("id", joined);
}

// Finds the IDs behind an address and turns the request away early if the address has had its
// share of mails; the limit is tested again when the passwords are stored.
Reply AccountService::findPassword(const Form& form) {
    std::string email = C::fieldOr(form, "EMAIL");
    if (!FieldRules::isEmail(email)) {
        return Reply::code(Result::Refused);
    }
    std::vector<std::string> ids;
    {
        auto tx = context_.store().beginRead();
        ids = tx->idsByEmail(email);
        if (ids.empty()) {
            return Reply::code(Result::NoSuchEmail);
        }
        if (tx->countPasswordMails(email, context_.now() - kMailWindowSeconds) >= kMaxPasswordMails) {
            return Reply::code(Result::Refused);
        }
    }
    return sendTemporaryPasswords(email, ids);
}

// Makes one temporary password per ID and sends them all in a single mail. They are stored before
// the mail goes out, so they work by the time it arrives, and are cleared again if sending fails.
Reply AccountService::sendTemporaryPasswords(const std::string& email, const std::vector<std::string>& ids) {
    std::vector<std::pair<std::string, std::string>> passwords; // ID, password
    std::vector<std::string> hashes;
    // Fills hashes in the order of ids, which the loop over i below relies on. One failed hash
    // ends the request before anything is stored.
    for (const auto& id : ids) {
        passwords.emplace_back(id, SecretTokens::newTemporaryPassword());
        hashes.push_back(context_.hasher().hash(passwords.back().second));
        if (hashes.back().empty()) {
            return Reply::code(Result::Refused);
        }
    }
    int64_t now = context_.now();
    {
        auto tx = context_.store().beginWrite();
        // Counted again because another request for this address may have been recorded while the
        // hashes were made.
        if (tx->countPasswordMails(email, now - kMailWindowSeconds) >= kMaxPasswordMails) {
            return Reply::code(Result::Refused);
        }
        for (size_t i = 0; i < ids.size(); ++i) {
            tx->setTempPassword(ids[i], hashes[i], now + kTempPasswordSeconds);
        }
        tx->forgetPasswordMails(email, now - kMailWindowSeconds);
        // Recorded before sending and not taken back on failure, so a mail that could not be sent
        // still counts towards the limit.
        tx->addPasswordMail(email, now);
        tx->commit();
    }
    std::string body = "A new password was asked for your Velmira account.\n\n";
    for (const auto& [id, password] : passwords) {
        body += "ID: " + id + "\nTemporary password: " + password + "\n\n";
    }
    // The 24 hours are plain text here; keep them in step with kTempPasswordSeconds.
    body += "It works from now on for 24 hours. Your old password keeps working until you log in\n"
            "with either of them; then only the one you used is valid.\n";
    // Runs after the write transaction's block has closed, so a slow mail server does not hold the
    // write lock.
    if (context_.mailer().send({email, "Your Velmira password", body})) {
        return Reply::code(Result::Ok);
    }
    // Not sent: take the passwords back so nobody holds one they never received.
    auto tx = context_.store().beginWrite();
    for (const auto& id : ids) {
        tx->clearTempPassword(id);
    }
    tx->commit();
    return Reply::code(Result::Refused);
}

Reply AccountService::changePassword(const Form& form) {
    std::string id = C::fieldOr(form, "ID");
    std::string pass = C::fieldOr(form, "PASS");
    std::string token = C::fieldOr(form, "TOKEN");
    if (!FieldRules::isId(id) || !FieldRules::isPassword(pass)) {
        return Reply::code(Result::Refused);
    }
    // Turns a bad token away before the costly hash.
    if (!context_.actsFor(*context_.store().beginRead(), id, token)) {
        return Reply::code(Result::Refused);
    }
    std::string hash = context_.hasher().hash(pass);
    auto tx = context_.store().beginWrite();
    // The session may have ended while the hash was made, so the token is checked again in the
    // transaction that writes.
    if (hash.empty() || !context_.actsFor(*tx, id, token)) {
        return Reply::code(Result::Refused);
    }
    tx->setPassword(id, hash);
    // Whoever else held a login learnt the old password; the one who changed it stays.
    C::endOtherSessions(*tx, id, token);
    tx->commit();
    return Reply::code(Result::Ok);
}

// Involves no hashing, so a single write transaction covers both check and change. findId and
// findPassword look accounts up by the address stored here.
Reply AccountService::changeEmail(const Form& form) {
    std::string id = C::fieldOr(form, "ID");
    std::string email = C::fieldOr(form, "EMAIL");
    std::string token = C::fieldOr(form, "TOKEN");
    if (!FieldRules::isId(id) || !FieldRules::isEmail(email)) {
        return Reply::code(Result::Refused);
    }
    auto tx = context_.store().beginWrite();
    if (!context_.actsFor(*tx, id, token)) {
        return Reply::code(Result::Refused);
    }
    tx->setEmail(id, email);
    tx->commit();
    return Reply::code(Result::Ok);
}

} // namespace velmira

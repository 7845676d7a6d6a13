/*
 * Sets up the account fields and checks what was typed into them. Each check returns the first
 * failing step as a message key with its text, or nullopt when the input passes. The e-mail check
 * takes its verdict from AccountFields::emailFault and looks the fault up in a table, while the ID
 * and password checks test for blank and short input here.
 */
#include "popups/CredentialRules.h"

#include "common/AccountFields.h"
#include "platform/display/TextField.h"
#include "platform/display/Utf8.h"
#include "state/MESSAGE.h"

#include <map>

namespace velmira {

namespace {

using Fault = AccountFields::EmailFault;

CredentialRules::Failure fail(const char* key, const std::string& text) {
    return {key, text};
}

// Measures with utf8::length rather than size(), because one character can take several bytes in
// UTF-8.
bool isShort(const std::string& text) {
    return utf8::length(text) < AccountFields::MIN_CHARS;
}

struct EmailAlert {
    const char* key;
    // Only a reference, so the MESSAGE string must outlive the static table; fail copies the text
    // when a check fails.
    const std::string& text;
};

// The table is built on first use. A fault without a row here counts as a pass in emailCheck, so a
// new rejecting fault needs its own row.
const std::map<Fault, EmailAlert>& emailAlerts() {
    static const std::map<Fault, EmailAlert> alerts = {
        {Fault::Blank, {"EMAIL_BLANK", MESSAGE::EMAIL_BLANK}},
        {Fault::Space, {"EMAIL_SPACE", MESSAGE::EMAIL_SPACE}},
        {Fault::NoAt, {"EMAIL_FAIL_AT", MESSAGE::EMAIL_FAIL_AT}},
        {Fault::TwoAts, {"EMAIL_FAIL_AT_TWO", MESSAGE::EMAIL_FAIL_AT_TWO}},
        {Fault::NoDot, {"EMAIL_FAIL_DOT", MESSAGE::EMAIL_FAIL_DOT}},
        {Fault::DotAfterAt, {"EMAIL_FAIL_DOT_AT", MESSAGE::EMAIL_FAIL_DOT_AT}},
        {Fault::NothingBeforeAt, {"EMAIL_FAIL_NEED_AT", MESSAGE::EMAIL_FAIL_NEED_AT}},
        {Fault::NothingAfterDot, {"EMAIL_FAIL_NEED_DOT_DESC", MESSAGE::EMAIL_FAIL_NEED_DOT_DESC}},
        {Fault::OneAfterDot, {"EMAIL_FAIL_NEED_DESC", MESSAGE::EMAIL_FAIL_NEED_DESC}},
    };
    return alerts;
}

} // namespace

const CredentialRules::FieldRule& CredentialRules::rule(FieldKind kind) {
    // The rules keep bare c_str() pointers into these two strings, which is why the strings are
    // static, built before the rules and never changed afterwards.
    static const std::string idCharacters(AccountFields::ID_CHARACTERS);
    static const std::string emailCharacters(AccountFields::EMAIL_CHARACTERS);
    static const FieldRule id{idCharacters.c_str(), AccountFields::MAX_CHARS, false};
    // Passwords take the same characters and length as IDs and differ only in being masked.
    static const FieldRule password{idCharacters.c_str(), AccountFields::MAX_CHARS, true};
    static const FieldRule email{emailCharacters.c_str(), AccountFields::EMAIL_MAX_CHARS, false};
    switch (kind) {
    case FieldKind::Id:
        return id;
    case FieldKind::Password:
        return password;
    // Leaves the switch for the final return, which gives the e-mail rule and also covers a value
    // outside the enum.
    case FieldKind::Email:
        break;
    }
    return email;
}

// Ends by emptying the field, so calling it on a field already in use discards what the player
// typed.
void CredentialRules::setUp(TextField& field, FieldKind kind) {
    const FieldRule& r = rule(kind);
    field.setInput(true);
    field.setRestrict(r.whitelist);
    field.setMaxChars(r.maxChars);
    field.setDisplayAsPassword(r.masked);
    field.setText("");
}

CredentialRules::Outcome CredentialRules::idCheck(const std::string& id) {
    // Tested before the length, so that an empty ID gets the blank message and not the short one.
    if (id.empty()) {
        return fail("ID_BLANK", MESSAGE::ID_BLANK);
    }
    if (isShort(id)) {
        return fail("ID_SHORT", MESSAGE::ID_SHORT);
    }
    return std::nullopt;
}

CredentialRules::Outcome CredentialRules::passCheck(const std::string& pass) {
    if (pass.empty()) {
        return fail("PASS_BLANK", MESSAGE::PASS_BLANK);
    }
    if (isShort(pass)) {
        return fail("PASS_SHORT", MESSAGE::PASS_SHORT);
    }
    return std::nullopt;
}

// Judges the first field completely before the second, so two empty fields report PASS_0_BLANK.
// The comparison comes last and is reached only when both are long enough.
CredentialRules::Outcome CredentialRules::passPairCheck(const std::string& first, const std::string& second) {
    if (first.empty()) {
        return fail("PASS_0_BLANK", MESSAGE::PASS_0_BLANK);
    }
    if (isShort(first)) {
        return fail("PASS_0_SHORT", MESSAGE::PASS_0_SHORT);
    }
    if (second.empty()) {
        return fail("PASS_1_BLANK", MESSAGE::PASS_1_BLANK);
    }
    if (isShort(second)) {
        return fail("PASS_1_SHORT", MESSAGE::PASS_1_SHORT);
    }
    if (first != second) {
        return fail("PASS_NOT_COMPARE", MESSAGE::PASS_NOT_COMPARE);
    }
    return std::nullopt;
}

CredentialRules::Outcome CredentialRules::emailCheck(const std::string& email) {
    const auto found = emailAlerts().find(AccountFields::emailFault(email));
    if (found == emailAlerts().end()) {
        return std::nullopt;
    }
    return fail(found->second.key, found->second.text);
}

} // namespace velmira

#include "popups/CredentialRules.h"

#include "platform/display/TextField.h"
#include "platform/display/Utf8.h"
#include "state/MESSAGE.h"

namespace velmira {

namespace {

constexpr std::size_t kMinLength = 4;

CredentialRules::Failure fail(const char* key, const std::string& text) {
    return {key, text};
}

bool isShort(const std::string& text) {
    return utf8::length(text) < kMinLength;
}

// The @-and-dot steps, for a text without spaces that holds exactly one "@".
CredentialRules::Outcome emailShape(const std::string& email, std::size_t at) {
    const std::size_t lastDot = email.rfind('.');
    if (lastDot == std::string::npos) {
        return fail("EMAIL_FAIL_DOT", MESSAGE::EMAIL_FAIL_DOT);
    }
    if (at + 1 < email.size() && email[at + 1] == '.') {
        return fail("EMAIL_FAIL_DOT_AT", MESSAGE::EMAIL_FAIL_DOT_AT);
    }
    if (at == 0) {
        return fail("EMAIL_FAIL_NEED_AT", MESSAGE::EMAIL_FAIL_NEED_AT);
    }
    const std::size_t afterDot = utf8::length(email.substr(lastDot + 1));
    if (afterDot == 0) {
        return fail("EMAIL_FAIL_NEED_DOT_DESC", MESSAGE::EMAIL_FAIL_NEED_DOT_DESC);
    }
    if (afterDot == 1) {
        return fail("EMAIL_FAIL_NEED_DESC", MESSAGE::EMAIL_FAIL_NEED_DESC);
    }
    return std::nullopt;
}

} // namespace

const CredentialRules::FieldRule& CredentialRules::rule(FieldKind kind) {
    static const FieldRule id{"a-z 0-9", 8, false};
    static const FieldRule password{"a-z 0-9", 8, true};
    static const FieldRule email{"A-Z a-z 0-9 @.-_", 30, false};
    switch (kind) {
    case FieldKind::Id:
        return id;
    case FieldKind::Password:
        return password;
    case FieldKind::Email:
        break;
    }
    return email;
}

void CredentialRules::setUp(TextField& field, FieldKind kind) {
    const FieldRule& r = rule(kind);
    field.setInput(true);
    field.setRestrict(r.whitelist);
    field.setMaxChars(r.maxChars);
    field.setDisplayAsPassword(r.masked);
    field.setText("");
}

CredentialRules::Outcome CredentialRules::idCheck(const std::string& id) {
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
    if (email.empty()) {
        return fail("EMAIL_BLANK", MESSAGE::EMAIL_BLANK);
    }
    if (email.find(' ') != std::string::npos) {
        return fail("EMAIL_SPACE", MESSAGE::EMAIL_SPACE);
    }
    const std::size_t at = email.find('@');
    if (at == std::string::npos) {
        return fail("EMAIL_FAIL_AT", MESSAGE::EMAIL_FAIL_AT);
    }
    if (email.find('@', at + 1) != std::string::npos) {
        return fail("EMAIL_FAIL_AT_TWO", MESSAGE::EMAIL_FAIL_AT_TWO);
    }
    return emailShape(email, at);
}

} // namespace velmira

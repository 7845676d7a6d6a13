#pragma once

#include <optional>
#include <string>

namespace velmira {

class TextField;

// What the account fields accept while the player types, and the checks their confirm buttons run.
class CredentialRules {
public:
    enum class FieldKind { Id, Password, Email };

    struct FieldRule {
        const char* whitelist;
        int maxChars;
        bool masked;
    };

    // The first failing step of a check: its message key and the text its alert shows.
    struct Failure {
        std::string key;
        std::string text;
    };
    using Outcome = std::optional<Failure>;

    static const FieldRule& rule(FieldKind kind);
    // Makes field an empty editable field of that kind.
    static void setUp(TextField& field, FieldKind kind);

    static Outcome idCheck(const std::string& id);
    // The login popup's single password.
    static Outcome passCheck(const std::string& pass);
    // A password and its repetition.
    static Outcome passPairCheck(const std::string& first, const std::string& second);
    static Outcome emailCheck(const std::string& email);
};

} // namespace velmira

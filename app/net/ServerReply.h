#pragma once

#include "common/FormCodec.h"

#include <optional>
#include <string>
#include <string_view>

namespace velmira {

// A decoded reply of the content server: variables read by name, as text or by the one number rule.
class ServerReply {
public:
    ServerReply() = default;
    explicit ServerReply(FormVars vars) : vars_(std::move(vars)) {}

    // Surrounding white space ignored, the empty text is 0, anything else that is not a decimal number is
    // not-a-number.
    static double toNumber(std::string_view text);

    // Not-a-number when the variable is absent.
    double number(const std::string& name) const;
    // Nothing when the variable is absent.
    std::optional<std::string> text(const std::string& name) const;
    std::string textOr(const std::string& name, const std::string& absent = "") const;
    // The outcome code, read by the number rule.
    double result() const { return number("result"); }

private:
    FormVars vars_;
};

} // namespace velmira

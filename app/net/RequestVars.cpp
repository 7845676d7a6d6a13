/*
 * Collects a request's variables in the order they are added, starting with APPNAME, and writes
 * numbers as text.
 */
#include "net/RequestVars.h"

#include "common/Endpoints.h"
#include "state/CONFIG.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace velmira {

RequestVars::RequestVars() {
    add("APPNAME", std::string(APPNAME));
}

RequestVars RequestVars::forPlayer() {
    RequestVars vars;
    vars.add("TOKEN", CONFIG::USER_TOKEN);
    return vars;
}

RequestVars& RequestVars::add(const std::string& name, const std::string& value) {
    // Fields are appended without looking for the name, so adding one twice sends it twice.
    fields_.emplace_back(name, value);
    return *this;
}

RequestVars& RequestVars::addNumber(const std::string& name, double value) {
    return add(name, plainNumber(value));
}

std::string RequestVars::plainNumber(double value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    // The bound keeps the cast within long long and the digits exact. Negative zero becomes "0".
    if (value == std::trunc(value) && std::fabs(value) < 1e15) {
        char text[32];
        std::snprintf(text, sizeof text, "%lld", static_cast<long long>(value));
        return text;
    }
    // The shortest text that reads back as the same number (what to_chars gives where the library has it).
    char text[64];
    // For 0.25, one digit gives "0.2", which reads back differently; two give "0.25" and stop the
    // loop. Seventeen digits suffice for any finite double.
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, value);
        if (std::strtod(text, nullptr) == value)
            break;
    }
    return text;
}

} // namespace velmira

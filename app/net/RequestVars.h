#pragma once

#include "common/FormCodec.h"

#include <string>

namespace velmira {

// The variables of one request to the content server; every request carries APPNAME (common/Endpoints.h).
class RequestVars {
public:
    RequestVars();

    // A request that acts for the logged-in player also carries the session token.
    static RequestVars forPlayer();

    RequestVars& add(const std::string& name, const std::string& value);
    RequestVars& addNumber(const std::string& name, double value);

    // Whole numbers in plain decimal ("0", "100", "197"); others in their shortest exact form.
    static std::string plainNumber(double value);

    const FormFields& fields() const { return fields_; }

private:
    FormFields fields_;
};

} // namespace velmira

#pragma once

#include "popups/Pop_AccountClass.h"

namespace velmira {

// Finds a forgotten ID, or has a password mailed, by the account's e-mail address.
class Pop_FindClass : public Pop_AccountClass {
public:
    Pop_FindClass();

    const char* className() const override { return "Pop_FindClass"; }

protected:
    void upFN(int index) override;

private:
    void findFN(const std::string& type);

    TextField* emailT_ = nullptr;
};

} // namespace velmira

#pragma once

#include "state/Settings.h"
#include "toolkit/ButtonGroup.h"
#include "toolkit/Father.h"

#include <array>
#include <string>

namespace velmira {

// Three tiles that open the store pages of the maker's other apps.
class MoreApps : public Father {
public:
    // The store's details page and the three sibling apps' identifiers (its query key id).
    static inline std::string STORE_DETAILS_URL = VELMIRA_STORE_DETAILS_URL;
    static inline std::array<std::string, 3> APP_IDS = {VELMIRA_MORE_APP_0, VELMIRA_MORE_APP_1,
                                                        VELMIRA_MORE_APP_2};

    MoreApps();

    const char* className() const override { return "MoreApps"; }

    static std::string storeLink(int index);

    void backKeyFN() override;

private:
    void upFN(int index);

    ButtonGroup apps_;
    ButtonGroup back_;
};

} // namespace velmira

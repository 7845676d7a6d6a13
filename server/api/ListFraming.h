#pragma once

#include "common/ListLayout.h"
#include "store/Store.h"

#include <string>
#include <vector>

namespace velmira {

// The text of `myThumbImageList`, in the layouts of common/ListLayout.h.
class ListFraming {
public:
    static std::string myList(const std::vector<Look>& looks);
    static std::string showList(const std::vector<Look>& looks);

private:
    static void appendRecord(std::string& out, const std::vector<std::string>& fields);
};

} // namespace velmira

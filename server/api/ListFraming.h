#pragma once

#include "store/Store.h"

#include <string>
#include <vector>

namespace velmira {

// The text of `myThumbImageList`: fields joined by the field separator, each
// record closed by the record terminator (which begins with the separator).
class ListFraming {
public:
    static constexpr const char* kFieldSeparator = "quorin_velmira";
    static constexpr const char* kRecordTerminator = "quorin_velmiracomplete";

    // dbNo, memberID, memberFlag, fashionShowBool, saveData, velmiraIndex,
    // velmiraName, velmiraPoint, velmiraOpinionCount, mobile.
    static std::string myList(const std::vector<Look>& looks);
    // dbNo, memberID, memberFlag, saveData, velmiraListNo, velmiraPoint,
    // velmiraOpinionCount, velmiraName, velmiraIndex, mobile.
    static std::string showList(const std::vector<Look>& looks);

private:
    static void appendRecord(std::string& out, const std::vector<std::string>& fields);
};

} // namespace velmira

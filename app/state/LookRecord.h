#pragma once

#include <limits>
#include <string>
#include <vector>

namespace velmira {

// One listed look as a list reply carries it. Numbers that a reply leaves out stay not-a-number.
struct LookRecord {
    static constexpr double unset = std::numeric_limits<double>::quiet_NaN();

    double dbNo = unset;
    std::string memberID;
    double memberFlag = unset;
    double fashionShowBool = unset;
    std::string saveData;
    double type = unset;
    std::vector<std::string> upArea;
    std::vector<std::string> downArea;
    std::vector<std::string> etcArea;
    double velmiraListNo = unset;
    std::string velmiraIndex;
    std::string velmiraName;
    double velmiraPoint = unset;
    double velmiraOpinionCount = unset;
    double mobile = unset;
};

} // namespace velmira

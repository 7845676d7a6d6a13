#pragma once

#include "state/LookRecord.h"

#include <vector>

namespace velmira {

// The first block of the list last loaded: at most 100 looks in server order and the size of the whole list.
struct LookList {
    std::vector<LookRecord> listObjArr;
    double listTotal = LookRecord::unset;
};

} // namespace velmira

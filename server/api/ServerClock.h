#pragma once

#include "api/ServiceContext.h"

namespace velmira {

// The clock the services read: seconds since the epoch. Test runs may name a
// file in VELMIRA_TEST_CLOCK_FILE that holds a number of seconds to add, and
// move the server's time by rewriting it.
class ServerClock {
public:
    static ServiceContext::Clock fromEnvironment();
    static bool isShifted();
};

} // namespace velmira

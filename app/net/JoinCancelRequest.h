#pragma once

#include <string>

namespace velmira {

// Undoes what join step 1 began for an ID. Sent and forgotten: nothing waits for it, and neither its
// reply nor a failure is reported.
class JoinCancelRequest {
public:
    static void send(const std::string& id);
    // Requests still out.
    static int pending();
};

} // namespace velmira

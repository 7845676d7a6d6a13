#pragma once

namespace velmira {

// How often one client address may ask for what costs the server a row or a password hash; beyond
// that the request is refused with result 3.
struct RequestLimits {
    int joinChecksPerMinute = 30;
    int loginsPerMinute = 30;
};

} // namespace velmira

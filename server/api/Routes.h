#pragma once

#include "api/AccountService.h"
#include "api/AddressRateLimiter.h"
#include "api/LookService.h"
#include "api/Reply.h"
#include "api/RequestLimits.h"
#include "api/SocialService.h"
#include "common/Endpoints.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace velmira {

// The handler of every endpoint the game calls, with what every request
// shares (form decoding, the APPNAME check, a store fault answered as
// result 3, and for the join check and the login a rate per client address
// beyond which they are refused with result 3 as well).
class Routes {
public:
    explicit Routes(ServiceContext& context, RequestLimits limits = {});

    bool has(const std::string& path) const { return handlers_.count(path) != 0; }
    // `path` must be one of the table's; `client` the address the request came from.
    Reply handle(const std::string& path, std::string_view body, const std::string& client = {}) const;
    // Every path answered, in order.
    std::vector<std::string> paths() const;

private:
    using Handler = std::function<Reply(const Form&)>;
    Handler handlerOf(Endpoint endpoint);

    AccountService accounts_;
    LookService looks_;
    SocialService social_;
    std::map<std::string, Handler> handlers_;
    std::map<std::string, std::unique_ptr<AddressRateLimiter>> limiters_;
};

} // namespace velmira

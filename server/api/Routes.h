#pragma once

#include "api/AccountService.h"
#include "api/LookService.h"
#include "api/Reply.h"
#include "api/SocialService.h"
#include "common/Endpoints.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace velmira {

// The handler of every endpoint the game calls, with what every request
// shares (form decoding, the APPNAME check, a store fault answered as
// result 3).
class Routes {
public:
    explicit Routes(ServiceContext& context);

    bool has(const std::string& path) const { return handlers_.count(path) != 0; }
    // Answered on the event loop itself: cheap reads that never wait.
    static bool quick(const std::string& path);
    // `path` must be one of the table's.
    Reply handle(const std::string& path, std::string_view body) const;
    // Every path answered, in order.
    std::vector<std::string> paths() const;

private:
    using Handler = std::function<Reply(const Form&)>;
    Handler handlerOf(Endpoint endpoint);

    ServiceContext& context_;
    AccountService accounts_;
    LookService looks_;
    SocialService social_;
    std::map<std::string, Handler> handlers_;
};

} // namespace velmira

/*
 * Ties each endpoint path to a method of one of three services and runs the steps that all
 * requests share. handle() applies the rate limit, decodes the form, checks APPNAME and then calls
 * the handler, turning an exception from it into a refusal. Both maps are filled in the
 * constructor and only read after that; what changes later is inside the limiters and services
 * they lead to.
 */
#include "api/Routes.h"

#include <cstdio>

namespace velmira {

Routes::Routes(ServiceContext& context, RequestLimits limits)
    : accounts_(context), looks_(context), social_(context) {
    for (const auto& [endpoint, path] : ENDPOINT_PATHS) {
        handlers_.emplace(path, handlerOf(endpoint));
    }
    // Each endpoint has its own limiter, so logins do not use up an address's join checks. A path
    // without an entry here is not limited.
    limiters_.emplace(endpointPath(Endpoint::JoinCheck),
                      std::make_unique<AddressRateLimiter>(limits.joinChecksPerMinute));
    limiters_.emplace(endpointPath(Endpoint::Login),
                      std::make_unique<AddressRateLimiter>(limits.loginsPerMinute));
}

Routes::Handler Routes::handlerOf(Endpoint endpoint) {
    // Taking the class from the service pointer makes a method of another service a compile error.
    // The lambda holds a pointer to a member of this Routes, so a handler must not outlive it.
    auto bind = [](auto* service, Reply (std::remove_pointer_t<decltype(service)>::*method)(const Form&)) {
        return [service, method](const Form& form) { return (service->*method)(form); };
    };
    switch (endpoint) {
    case Endpoint::JoinCheck:
        return bind(&accounts_, &AccountService::joinCheck);
    case Endpoint::JoinCancel:
        return bind(&accounts_, &AccountService::joinCancel);
    case Endpoint::JoinComplete:
        return bind(&accounts_, &AccountService::joinComplete);
    case Endpoint::Login:
        return bind(&accounts_, &AccountService::login);
    case Endpoint::FindId:
        return bind(&accounts_, &AccountService::findId);
    case Endpoint::FindPassword:
        return bind(&accounts_, &AccountService::findPassword);
    case Endpoint::ChangePassword:
        return bind(&accounts_, &AccountService::changePassword);
    case Endpoint::ChangeEmail:
        return bind(&accounts_, &AccountService::changeEmail);
    case Endpoint::NewLook:
        return bind(&looks_, &LookService::save);
    case Endpoint::MyList:
        return bind(&looks_, &LookService::myList);
    case Endpoint::EnterShow:
        return bind(&looks_, &LookService::enter);
    case Endpoint::WithdrawShow:
        return bind(&looks_, &LookService::withdraw);
    case Endpoint::DeleteLook:
        return bind(&looks_, &LookService::remove);
    case Endpoint::ShowList:
        return bind(&looks_, &LookService::showList);
    case Endpoint::Score:
        return bind(&social_, &SocialService::score);
    case Endpoint::FriendRequest:
        return bind(&social_, &SocialService::friendRequest);
    case Endpoint::FriendRefresh:
        return bind(&social_, &SocialService::friendRefresh);
    case Endpoint::FriendUpdate:
        return bind(&social_, &SocialService::friendUpdate);
    }
    // Reached only for a value that no case names. Calling the empty handler throws
    // std::bad_function_call, which handle() answers as a refusal.
    return {};
}

std::vector<std::string> Routes::paths() const {
    std::vector<std::string> paths;
    for (const auto& [path, handler] : handlers_) {
        paths.push_back(path);
    }
    return paths;
}

Reply Routes::handle(const std::string& path, std::string_view body, const std::string& client) const {
    auto limiter = limiters_.find(path);
    // The limit comes before the decoding, so a request over the rate costs little, and a
    // malformed body still uses up a token.
    if (limiter != limiters_.end() && !limiter->second->allow(client)) {
        return Reply::code(Result::Refused);
    }
    auto form = FormCodec::decodeStrict(body);
    if (!form) {
        return Reply::code(Result::Refused);
    }
    auto app = form->find("APPNAME");
    if (app == form->end() || app->second != APPNAME) {
        return Reply::code(Result::Refused);
    }
    try {
        // at() throws for a path that is not in the table. Inside the try that ends as a logged
        // refusal, not as an exception in the caller.
        return handlers_.at(path)(*form);
    } catch (const StoreError& e) {
        // The details go to the log only; the client sees the same code as for any other refusal.
        std::fprintf(stderr, "store error on %s: %s\n", path.c_str(), e.what());
        return Reply::code(Result::Refused);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "error on %s: %s\n", path.c_str(), e.what());
        return Reply::code(Result::Refused);
    }
}

} // namespace velmira

#pragma once

#include "common/FriendActions.h"
#include "net/Exchange.h"
#include "net/RequestChannel.h"
#include "toolkit/RouterEvent.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace velmira {

class DisplayObject;
class HttpClient;

// What a loading popup does with the server: the exchange of its loading type, from the tables of
// Exchange.h. It outlives its popup while a request is out, so that a reply after the back key still updates
// the shared state; its events then reach nobody.
class LoadingExchange : public std::enable_shared_from_this<LoadingExchange> {
public:
    // The loading art alone, while a gallery fetches or builds a page itself.
    static constexpr std::string_view BLANK_LOADING = "BLANK_LOADING";
    static constexpr const char* SERVER_CODE_ERROR = "서버 코드 오류";

    // The friend action under way: the other player and the action, as they stood when it began.
    struct FriendActionState {
        std::string otherId;
        std::optional<FriendAction> action;
    };

    LoadingExchange(std::string checkType, DisplayObject& sender);

    // Whether a loading popup knows the type: one of the exchanges' or the blank loading.
    static bool isLoadingType(std::string_view loadingType);
    // Whether the type sends an ID that counts only once the server has confirmed it.
    static bool sendsUnconfirmedId(std::string_view loadingType);
    // A line on the debug console.
    static void console(const std::string& line);

    // Sends the request of the loading type; types without one send nothing.
    void start(HttpClient& http);
    // The popup is gone: events from now on reach nobody.
    void detachSender() { sender_ = nullptr; }
    bool busy() const { return channel_.busy(); }

    // Hands an exchange whose popup is gone to the game's keeper until its request has reported.
    static void keepUntilReported(std::shared_ptr<LoadingExchange> exchange);

    // For the reply handlers: the next request on this popup, letting go of the one before; and the events
    // it reports to the router.
    void send(const ExchangeStep& step);
    void report(const RouterEvent& event);
    FriendActionState& friendAction() { return friendAction_; }

private:
    using ReplyFn = decltype(ExchangeStep::onReply);

    void handleReply(ReplyFn onReply, const ServerReply& reply);
    void handleFailure();
    void forgetIfDone();
    bool closed() const;

    std::string checkType_;
    DisplayObject* sender_;
    HttpClient* http_ = nullptr;
    RequestChannel channel_;
    FriendActionState friendAction_;
};

} // namespace velmira

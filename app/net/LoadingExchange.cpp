/*
 * Runs the server exchange of a loading type: start() looks the type up in the account, look and
 * friend tables, builds the step's variables and sends them over one channel. A reply goes to the
 * step's own handler, which may report events through the sender or send a further step on the
 * same channel. A failure becomes an internet error event. If the popup goes first, the keeper
 * takes over ownership until the channel is idle.
 */
#include "net/LoadingExchange.h"

#include "net/ExchangeKeeper.h"
#include "platform/backend/Platform.h"
#include "platform/display/DisplayObject.h"
#include "state/CONFIG.h"
#include "toolkit/Quorin_Util.h"
#include "toolkit/RouterEvent.h"
#include "toolkit/UserEvent.h"

namespace velmira {

namespace exchange {

void resetPlayerLists(const ServerReply& reply) {
    CONFIG::RESET_DATA(reply.textOr("friend"), reply.textOr("checkedPointList"), reply.textOr("friendTemp"),
                       reply.textOr("friendTempRequest"));
}

} // namespace exchange

namespace {

void debugLine(const std::string& line) {
    if (Quorin_Util::PLATFORM) {
        Quorin_Util::PLATFORM->console(line);
    }
}

const Exchange* exchangeOf(std::string_view loadingType) {
    // The tables are searched in this order and the first match wins. The spans own nothing, so
    // the returned pointer stays good after they are gone.
    for (auto table : {accountExchanges(), lookExchanges(), friendExchanges()}) {
        for (const Exchange& exchange : table) {
            if (exchange.loadingType == loadingType) {
                return &exchange;
            }
        }
    }
    return nullptr;
}

} // namespace

LoadingExchange::LoadingExchange(std::string checkType, DisplayObject& sender)
    : checkType_(std::move(checkType)), sender_(&sender) {}

bool LoadingExchange::isLoadingType(std::string_view loadingType) {
    return loadingType == BLANK_LOADING || exchangeOf(loadingType);
}

bool LoadingExchange::sendsUnconfirmedId(std::string_view loadingType) {
    const Exchange* exchange = exchangeOf(loadingType);
    return exchange && exchange->unconfirmedId;
}

void LoadingExchange::console(const std::string& line) {
    debugLine(line);
}

void LoadingExchange::start(HttpClient& http) {
    // Kept because a reply handler can call send() again, which takes no client of its own.
    http_ = &http;
    if (const Exchange* exchange = exchangeOf(checkType_)) {
        send(exchange->step);
    }
}

void LoadingExchange::send(const ExchangeStep& step) {
    const RequestVars vars = step.variables(*this);
    // The callbacks sit in the channel this object owns; a shared pointer there would make the
    // object hold itself.
    std::weak_ptr<LoadingExchange> weak = weak_from_this();
    auto onReply = step.onReply;
    channel_.send(
        *http_, CONFIG::endpointURL(step.endpoint), vars,
        [weak, onReply](const ServerReply& reply) {
            if (auto self = weak.lock()) {
                self->handleReply(onReply, reply);
            }
        },
        [weak] {
            if (auto self = weak.lock()) {
                self->handleFailure();
            }
        });
}

void LoadingExchange::keepUntilReported(std::shared_ptr<LoadingExchange> exchange) {
    ExchangeKeeper* keeper = ExchangeKeeper::inUse();
    // An idle exchange is not kept: no reply would come to make the keeper forget it.
    if (keeper && exchange && exchange->busy()) {
        keeper->keep(std::move(exchange));
    }
}

void LoadingExchange::handleReply(ReplyFn onReply, const ServerReply& reply) {
    // A login or join check whose popup was closed first must not leave an unconfirmed ID logged in.
    if (!(sendsUnconfirmedId(checkType_) && closed())) {
        onReply(*this, reply);
    }
    // Checked after the handler, since that may have sent the next step; the channel is then busy
    // again and the exchange must stay.
    forgetIfDone();
}

void LoadingExchange::handleFailure() {
    report(router::internetError());
    forgetIfDone();
}

void LoadingExchange::forgetIfDone() {
    ExchangeKeeper* keeper = ExchangeKeeper::inUse();
    if (keeper && !busy()) {
        // This may drop the keeper's hold. The callback's locked pointer keeps the object alive
        // until the handler returns.
        keeper->forget(*this);
    }
}

bool LoadingExchange::closed() const {
    // A popup that still exists but has left the stage counts as closed too.
    return !sender_ || !sender_->stage();
}

void LoadingExchange::report(const RouterEvent& event) {
    if (sender_) {
        UserEvent::send(*sender_, event);
    }
}

} // namespace velmira

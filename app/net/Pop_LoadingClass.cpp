/*
 * Ties the life of a loading exchange to the popup that shows it, starting the request on
 * construction and handing it over on destruction.
 */
#include "net/Pop_LoadingClass.h"

#include "net/LoadingExchange.h"
#include "platform/backend/Platform.h"
#include "toolkit/Quorin_Util.h"

namespace velmira {

Pop_LoadingClass::Pop_LoadingClass(std::string type)
    : Clip(Quorin_Util::symbolDef("Pop_LoadingClass"), Quorin_Util::symbolSource()),
      checkType_(std::move(type)) {
    setName("Pop_LoadingClass");
    if (!Quorin_Util::PLATFORM) {
        return;
    }
    Quorin_Util::PLATFORM->console("ths.checkType : " + checkType_);
    // It must be owned by a shared pointer before start(), because send() takes a weak pointer to
    // itself.
    exchange_ = std::make_shared<LoadingExchange>(checkType_, *this);
    exchange_->start(Quorin_Util::PLATFORM->http());
}

Pop_LoadingClass::~Pop_LoadingClass() {
    if (exchange_) {
        // Detached first, since the exchange may outlive this clip and would otherwise report to a
        // destroyed sender.
        exchange_->detachSender();
        LoadingExchange::keepUntilReported(std::move(exchange_));
    }
}

} // namespace velmira

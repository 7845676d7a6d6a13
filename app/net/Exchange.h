#pragma once

#include "common/Endpoints.h"
#include "common/ResultCodes.h"
#include "net/RequestVars.h"
#include "net/ServerReply.h"

#include <span>
#include <string_view>

namespace velmira {

class LoadingExchange;

// One request of a loading popup: where it goes, the variables it sends (read from the shared state when it
// is sent) and what its reply does (the shared-state updates first, then the events).
struct ExchangeStep {
    Endpoint endpoint;
    RequestVars (*variables)(LoadingExchange& exchange);
    void (*onReply)(LoadingExchange& exchange, const ServerReply& reply);
};

// A loading type and the request it starts.
struct Exchange {
    std::string_view loadingType;
    ExchangeStep step;
    // The ID it sends counts only once the server has confirmed it: closing the popup first logs out.
    bool unconfirmedId = false;
};

// The exchanges of each subsystem, together the only list of loading types that send a request.
std::span<const Exchange> accountExchanges();
std::span<const Exchange> lookExchanges();
std::span<const Exchange> friendExchanges();

// What replies of several subsystems do.
namespace exchange {

inline bool is(const ServerReply& reply, double code) {
    return reply.result() == code;
}

// The player's four lists, from a reply that carries them.
void resetPlayerLists(const ServerReply& reply);

} // namespace exchange

} // namespace velmira

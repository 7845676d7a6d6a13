#pragma once

#include "net/LookListDecoder.h"
#include "net/RequestChannel.h"

#include <functional>
#include <optional>
#include <string>

namespace velmira {

// A gallery's own request for a further block of its list. The gallery owns it: a new block request, or
// the gallery's end, lets go of the one before, whose reply is then never handled.
class GalleryBlockRequest {
public:
    // The looks of the block on result 0; nothing for any other result.
    using ReplyHandler = std::function<void(double result, const std::optional<LookList>& block)>;
    // A transport error or HTTP status 0; one broken connection may report both.
    using FailureHandler = std::function<void()>;

    static constexpr double BLOCK_LENGTH = 100;

    // The my room (the player's ID) and the friend room (the friend's ID).
    void sendMyList(const std::string& id, double startIndex, ReplyHandler onReply, FailureHandler onFailure);
    // The fashion show, with the list kind it shows (0 best ranking, 1 newest, 2 own entries).
    void sendShowList(double dataType, double startIndex, ReplyHandler onReply, FailureHandler onFailure);
    void release() { channel_.release(); }
    // The variables of the block of a player's looks (`id`) that begins at startIndex; the fashion show adds
    // its list kind. The loading popups' first blocks are these from 0.
    static RequestVars blockVars(const std::string& id, double startIndex);
    bool busy() const { return channel_.busy(); }

private:
    void send(const std::string& url, const RequestVars& vars, LookListDecoder::Layout layout,
              ReplyHandler onReply, FailureHandler onFailure);

    RequestChannel channel_;
};

} // namespace velmira

/*
 * Fetches one block of a look list and hands it to the gallery already decoded. The two public
 * senders differ in their address, their variables and the reply layout they name; both end in the
 * private send(), which owns the trip through the channel. The reply handler runs for refused
 * replies too, then with an empty block.
 */
#include "net/GalleryBlockRequest.h"

#include "common/ResultCodes.h"
#include "platform/backend/Platform.h"
#include "state/CONFIG.h"
#include "toolkit/Quorin_Util.h"

namespace velmira {

RequestVars GalleryBlockRequest::blockVars(const std::string& id, double startIndex) {
    RequestVars vars;
    vars.add("ID", id)
        .addNumber("FASHION_SHOW_INDEX", CONFIG::VELMIRA_GOODS_DB_NO)
        .addNumber("STARTINDEX", startIndex)
        .addNumber("LIMITINDEX", BLOCK_LENGTH);
    return vars;
}

void GalleryBlockRequest::sendMyList(const std::string& id, double startIndex, ReplyHandler onReply,
                                     FailureHandler onFailure) {
    send(CONFIG::GET_MY_IMAGE_THUMB_LIST_URL, blockVars(id, startIndex), LookListDecoder::Layout::MyList,
         std::move(onReply), std::move(onFailure));
}

void GalleryBlockRequest::sendShowList(double dataType, double startIndex, ReplyHandler onReply,
                                       FailureHandler onFailure) {
    // The show list also goes out under the player's own ID; DATATYPE alone picks which of its
    // lists is meant.
    RequestVars vars = blockVars(CONFIG::USER_ID, startIndex);
    vars.addNumber("DATATYPE", dataType);
    send(CONFIG::GET_FASHIONSHOW_IMAGE_THUMB_LIST_URL, vars, LookListDecoder::Layout::Show,
         std::move(onReply), std::move(onFailure));
}

void GalleryBlockRequest::send(const std::string& url, const RequestVars& vars,
                               LookListDecoder::Layout layout, ReplyHandler onReply,
                               FailureHandler onFailure) {
    // With no platform there is no HTTP client, so neither handler runs.
    if (!Quorin_Util::PLATFORM) {
        return;
    }
    // The lambda copies the layout and the handler and does not capture this, so it needs nothing
    // from the gallery's object when it runs.
    channel_.send(
        Quorin_Util::PLATFORM->http(), url, vars,
        [layout, onReply](const ServerReply& reply) {
            const double result = reply.result();
            std::optional<LookList> block;
            // A reply without a result reads as not-a-number, which equals nothing, so it too
            // passes an empty block on.
            if (result == Result::Ok) {
                block = LookListDecoder::decode(reply, layout);
            }
            onReply(result, block);
        },
        std::move(onFailure));
}

} // namespace velmira

#include "popups/Pop_Friend_RequestClass.h"

#include "platform/display/TextField.h"
#include "popups/FriendIdList.h"
#include "state/CONFIG.h"
#include "toolkit/RouterEvent.h"

namespace velmira {

Pop_Friend_RequestClass::Pop_Friend_RequestClass() : Father("Pop_Friend_RequestClass") {
    // An empty item the server may have left at the head is no one's ID; the first real ID is asked about.
    const std::string memberID = firstFriendId(CONFIG::USER_FRIEND_ARR_TEMP);
    CONFIG::DATA_OBJ = Record{{key::memberID, memberID}};
    if (auto* friendIDTxt = getChildByNameAs<TextField>("friendIDTxt")) {
        friendIDTxt->setText(memberID);
    }
}

} // namespace velmira

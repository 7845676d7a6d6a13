/*
 * Builds a friend row from library art and turns its two buttons into router events about the one
 * ID it was given. Construction only wires the buttons; the ID appears in the text field once
 * initDataFN is called.
 */
#include "popups/Friend_List_Class.h"

#include "platform/display/TextField.h"
#include "state/CONFIG.h"
#include "state/MESSAGE.h"
#include "toolkit/Quorin_Util.h"
#include "toolkit/RouterEvent.h"
#include "toolkit/UserEvent.h"

namespace velmira {

Friend_List_Class::Friend_List_Class(std::string dataObj)
    : Clip(Quorin_Util::symbolDef("Friend_List_Class"), Quorin_Util::symbolSource()),
      dataObj_(std::move(dataObj)), buttons_([this](int index) { upFN(index); }) {
    setName("Friend_List_Class");
    buttons_.add(getChildByNameAs<Clip>("go_bt"), 0);
    buttons_.add(getChildByNameAs<Clip>("delete_bt"), 1);
}

void Friend_List_Class::initDataFN() {
    if (auto* friendIDTxt = getChildByNameAs<TextField>("friendIDTxt")) {
        friendIDTxt->setText(dataObj_);
    }
}

void Friend_List_Class::upFN(int index) {
    // Neither event below is given the ID, so the shared record is replaced with this row's ID
    // first.
    CONFIG::DATA_OBJ = Record{{key::memberID, dataObj_}};
    if (index == 0) {
        UserEvent::send(*this, router::loading("FRIEND_ROOM_DATA_LOADING"));
    } else {
        UserEvent::send(*this, router::confirm("FRIEND_DELETE_REQUIRE", MESSAGE::FRIEND_DELETE_DESC));
    }
}

} // namespace velmira

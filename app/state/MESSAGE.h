/*
 * Holds the player's texts as inline static constants, so a key names one string object shared by
 * every source that includes this header. Nothing here decides when a text appears: a caller picks
 * the key, and router::alert or router::confirm can carry the text as its desc. The two texts that
 * depend on run-time data are static functions instead, so they are formed at the call and not at
 * program start. Line breaks are written into the strings, so a reworded text needs its \n placed
 * anew.
 */
#pragma once

#include <string>

namespace velmira {

// Every sentence the player reads in an alert, a confirm popup or a question, under its fixed key.
class MESSAGE {
public:
    static inline const std::string ID_BLANK = "ID content is vacant.\nPlease input ID!";
    static inline const std::string ID_SHORT = "Please input ID over 4 letters.";
    static inline const std::string PASS_BLANK = "Password content is vacant.\nPlease input password!";
    static inline const std::string PASS_SHORT = "Please input password over 4 letters.";
    // The PASS_0 and PASS_1 keys repeat the wording of the PASS keys but are strings of their own,
    // so a change to one leaves the others as they were.
    static inline const std::string PASS_0_BLANK = "Password content is vacant.\nPlease input password!";
    static inline const std::string PASS_0_SHORT = "Please input password over 4 letters.";
    static inline const std::string PASS_1_BLANK = "Password content is vacant.\nPlease input password!";
    static inline const std::string PASS_1_SHORT = "Please input password over 4 letters.";
    static inline const std::string PASS_NOT_COMPARE = "A password doesn't coincide.\nPlease input again!";
    static inline const std::string EMAIL_BLANK = "Email content is vacant.\nPlease input Email!";
    static inline const std::string EMAIL_SPACE = "Can not contain spaces.";
    // From here to EMAIL_FAIL_NEED_DESC each text names one defect in an address: "ann.mail.com"
    // lacks the @, "ann@@mail.com" has two, "ann@mailcom" lacks the dot, "ann@.com" has the dot
    // right after the @, and "@mail.com" has nothing before it.
    static inline const std::string EMAIL_FAIL_AT = "The @ character is missing.";
    static inline const std::string EMAIL_FAIL_AT_TWO = "Has been used for more than one @ character.";
    static inline const std::string EMAIL_FAIL_DOT = "The . character is missing.";
    static inline const std::string EMAIL_FAIL_DOT_AT = "@. Can not be used in succession.";
    static inline const std::string EMAIL_FAIL_NEED_AT = "String before the @ symbol is required.";
    static inline const std::string EMAIL_FAIL_NEED_DOT_DESC = ". behind the characters.";
    static inline const std::string EMAIL_FAIL_NEED_DESC = ". followed by a string or higher is required.";
    // True here means that a match was found, so this is the text for an ID that is taken, not for
    // one that is free.
    static inline const std::string ID_COMPARE_TRUE = "ID is already used.\nPlease input again!";
    static inline const std::string FLAG_NO_SELECT = "Please select the national flag.";
    static inline const std::string MEMBER_REGISTER_OK = "A join succeeded.";
    static inline const std::string MEMBER_LOGIN_OK = "Login is successful.";
    static inline const std::string MEMBER_LOGIN_ID_NONE = "Ther is no registered ID.\nPlease check ID!";
    static inline const std::string MEMBER_LOGIN_PASS_FAIL = "The password is wrong.";
    static inline const std::string FIND_ID_FAIL = "Not find email.";
    // Read when the alert is built: the address last typed, then the notice.
    static std::string FIND_PASS_OK();
    // Reads the same as FIND_ID_FAIL, yet is a separate key, so the two lookups can be worded
    // apart.
    static inline const std::string FINDE_PASS_FAIL = "Not find email.";
    static inline const std::string PLEASE_SELECT_ITEM = "Item more than 5.";
    static inline const std::string PLEASE_RESET_ITEM2 = "Will you initialize \nfashion image item?";
    // Reports the save and asks a question in one text, so it needs a popup that can take an
    // answer. CONFIG::NEW_DRESS_ROOM_UPDATE_INFO, without the _OK, is a different thing: a field
    // among the endpoint URLs.
    static inline const std::string NEW_DRESS_ROOM_UPDATE_INFO_OK =
        "Character save! \nWill you go to my room?";
    static inline const std::string BACK_DRESSROOM = "Will you stop creating \na fashion decorating?";
    static inline const std::string ATTEND_SHOW_DESC =
        "Will you challenge \nto the fashion show \nwith selected image?";
    // Counterpart of ATTEND_SHOW_DESC: that one asks about entering an image in the show, this one
    // about withdrawing an image already entered.
    static inline const std::string ATTEND_SHOW_DESC_NO =
        "It's an image joining \nto fashion show. \nWill you cancel?";
    static inline const std::string DELETE_MY_LIST = "Will you delete fashion image?";
    static inline const std::string CHANGE_MY_PASS = "Changing password.";
    static inline const std::string CHANGE_MY_EMAIL = "Changing email.";
    static inline const std::string FASHION_SHOW_COMPARE_NAME_FAIL = "ID is the same! \nCan not be executed.";
    static inline const std::string FASHION_SHOW_POINT_ADD_FAIL = "Already gave a score";
    // This text and the next two cover the three standings towards another player: already a
    // friend, asked but not yet answered, and not asked. Only the first is a plain notice; the
    // other two end in a question.
    static inline const std::string FASHION_SHOW_FRAND_LIVE = "Friends have already been registered.";
    static inline const std::string FASHION_SHOW_FRAND_REQUIRE_ING =
        "Already asked \nto make a friend. \nWill you cancel \nan ask to make a friend?";
    static inline const std::string FASHION_SHOW_FRAND_REQUIRE = "Will you ask to be a friend?";
    static inline const std::string FASHION_SHOW_FRAND_REQUIRE_COMPLETE =
        "It's completed requesting \nto make a friend.";
    static inline const std::string FRIEND_ACCPTE_COMPLETE = "Accept to make a friend.";
    static inline const std::string FRIEND_DEFUSE_COMPLETE = "Refuse to make a friend.";
    // The _DESC key asks before the deletion and the _COMPLETE key reports it afterwards, so
    // swapping them would announce a deletion that the player has not yet agreed to.
    static inline const std::string FRIEND_DELETE_DESC = "Will you delete in the friend list?";
    static inline const std::string FRIEND_DELETE_COMPLETE = "It's deleted in the friend list.";
    static inline const std::string FRIEND_CANCEL_COMPLETE = "Canceled an ask to make a friend.";
    static inline const std::string LOGOUT_DESC = "Will you logout?";
    static inline const std::string EXIT_DESC = "Will you exit?";
    // Text for the player, unlike router::INTERNET_ERROR, which shares the name but is the name of
    // an event.
    static inline const std::string INTERNET_ERROR = "Internet connection is unstable. \nTry again!";
    // The dress room's line while the device has no connection: dressing works, saving waits for one.
    static inline const std::string OFFLINE_SAVE_NOTE = "Offline: saving needs a connection.";

    // Held in the catalogue though no screen shows them.
    static inline const std::string ID = "";
    static inline const std::string ID_LONG = "ID has to be within 8 letters.";
    static inline const std::string PASS_LONG = "Password has to be within 8 letters.";
    static inline const std::string PASS_0_LONG = "Password has to be within 8 letters.";
    static inline const std::string PASS_1_LONG = "Password has to be within 8 letters.";
    static inline const std::string EMAIL_LONG = "Email 20 letters are maximum.";
    static inline const std::string PLEASE_RESET_ITEM = "Item more than 5.";
    static inline const std::string SPECIAL_CHAR = "This is a character that is not allowed.";

    // The find-ID success text for the ID a reply carried.
    static std::string FIND_ID_OK(const std::string& id);
};

} // namespace velmira

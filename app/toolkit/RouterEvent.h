#pragma once

#include "state/Record.h"

#include <string>

namespace velmira {

// An event for the router as a content sends it: the event's name and its payload record.
struct RouterEvent {
    std::string name;
    Record obj;
};

// The keys of the payload records and of the hand-over record DATA_OBJ that more than one content reads.
namespace key {
inline constexpr const char* scene = "scene";
inline constexpr const char* type = "type";
inline constexpr const char* desc = "desc";
inline constexpr const char* index = "index";
inline constexpr const char* id = "id";
inline constexpr const char* memberID = "memberID";
} // namespace key

// The events the router handles, and the builders of every one a content sends: nothing else writes their
// records.
namespace router {

inline constexpr const char* CHANGE_MAINSP_CONTENTSP = "CHANGE_MAINSP_CONTENTSP";
inline constexpr const char* MAKE_POP = "MAKE_POP";
inline constexpr const char* MAKE_SUPER_POP = "MAKE_SUPER_POP";
inline constexpr const char* RE_INPUT_KEY_MOUSE = "RE_INPUT_KEY_MOUSE";
inline constexpr const char* CHANGE_LOGIN_STATE = "CHANGE_LOGIN_STATE";
inline constexpr const char* TERMINATE_LOADING = "TERMINATE_LOADING";
inline constexpr const char* REQUIRE_DED_FRIEND_POP = "REQUIRE_DED_FRIEND_POP";
inline constexpr const char* INTERNET_ERROR = "INTERNET_ERROR";
inline constexpr const char* EXIT_APP = "EXIT_APP";

// The second popup layer. An alert of type "ALERT", or of a type whose closing reports a command.
RouterEvent alert(const std::string& desc);
RouterEvent alert(const std::string& type, const std::string& desc);
// A confirm popup; `more` travels along in the record (the player it is about).
RouterEvent confirm(const std::string& type, const std::string& desc, Record more = {});
// The friend request question.
RouterEvent friendRequestQuestion();
RouterEvent loading(const std::string& type);
RouterEvent closeSuperPop();

// The first popup layer; `more` travels along in the record (the look the vote popup scores).
RouterEvent pop(const std::string& scene, Record more = {});
// The login popup as a scene opens it for a player who is not logged in.
RouterEvent loginPop();
RouterEvent closePop();

RouterEvent changeScene(const std::string& scene);
// A router command; `more` travels along in the record (the ID that find-ID found).
RouterEvent command(const std::string& command, Record more = {});
RouterEvent terminateLoading();
// Asks the router for the friend request question over the scene just shown.
RouterEvent requireFriendPop();
RouterEvent internetError();
RouterEvent exitApp();

} // namespace router

} // namespace velmira

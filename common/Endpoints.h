/*
 * Ties each request kind to its URL path in one compile-time table, so whoever includes it works
 * from the same strings. Callers name an `Endpoint` and `endpointPath` scans the table for its
 * path.
 */
#pragma once

#include <array>
#include <string_view>

namespace velmira {

// What every request carries as APPNAME, and the server requires.
inline constexpr std::string_view APPNAME = "quorin_velmira";

// The content server's endpoints. The game forms the URL of each under its base URL; the server answers
// exactly these paths and no others.
enum class Endpoint {
    JoinCheck,
    JoinCancel,
    JoinComplete,
    Login,
    FindId,
    FindPassword,
    ChangePassword,
    ChangeEmail,
    NewLook,
    MyList,
    EnterShow,
    WithdrawShow,
    DeleteLook,
    ShowList,
    Score,
    FriendRequest,
    FriendRefresh,
    FriendUpdate,
};

// The row names its endpoint itself, so a lookup doesn't depend on the rows standing in enum
// order.
struct EndpointPath {
    Endpoint endpoint;
    std::string_view path;
};

// A new enumerator needs a row here and a higher count. With a row too many the array does not
// compile; with the count raised but no row added, the spare row is value-initialised to JoinCheck
// with an empty path.
inline constexpr std::array<EndpointPath, 18> ENDPOINT_PATHS = {{
    {Endpoint::JoinCheck, "/4_velmira/compareinfo.php"},
    {Endpoint::JoinCancel, "/4_velmira/cancel_register_member.php"},
    {Endpoint::JoinComplete, "/4_velmira/insertinfo.php"},
    {Endpoint::Login, "/4_velmira/login.php"},
    {Endpoint::FindId, "/4_velmira/findid.php"},
    {Endpoint::FindPassword, "/4_velmira/findpass.php"},
    {Endpoint::ChangePassword, "/4_velmira/set_change_my_pass.php"},
    {Endpoint::ChangeEmail, "/4_velmira/set_change_my_email.php"},
    {Endpoint::NewLook, "/4_velmira/new_dress_room_update_info.php"},
    {Endpoint::MyList, "/4_velmira/get_my_image_thumb_list_AIR.php"},
    {Endpoint::EnterShow, "/4_velmira/set_attend_image.php"},
    {Endpoint::WithdrawShow, "/4_velmira/set_attend_image_no.php"},
    {Endpoint::DeleteLook, "/4_velmira/set_delete_my_list.php"},
    {Endpoint::ShowList, "/4_velmira/get_fashionshow_image_thumb_list.php"},
    {Endpoint::Score, "/4_velmira/set_fashionshow_point_add.php"},
    {Endpoint::FriendRequest, "/4_velmira/set_fashionshow_friend_add.php"},
    {Endpoint::FriendRefresh, "/4_velmira/get_friend_data.php"},
    {Endpoint::FriendUpdate, "/4_velmira/set_fashionshow_friend_accepte.php"},
}};

// The view returned points into a string literal, so it stays valid for the whole run.
constexpr std::string_view endpointPath(Endpoint endpoint) {
    for (const auto& entry : ENDPOINT_PATHS) {
        if (entry.endpoint == endpoint) {
            return entry.path;
        }
    }
    // Reached only by a value that has no row; the caller gets an empty path.
    return {};
}

} // namespace velmira

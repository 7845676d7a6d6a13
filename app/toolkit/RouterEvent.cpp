/*
 * Builds the name and payload of each event that contents send to the router, so key spelling
 * stays in one place. The public builders mostly go through two helpers that add the fixed keys to
 * an optional record from the caller. Nothing is sent here; the caller passes the result on, as
 * with Father::send.
 */
#include "toolkit/RouterEvent.h"

namespace velmira::router {

namespace {

RouterEvent secondLayer(const std::string& scene, const std::string& type, const std::string& desc,
                        Record more = {}) {
    // The fixed keys are set after the caller's entries, so a scene, type or desc inside more does
    // not survive.
    more.set(key::scene, scene);
    more.set(key::type, type);
    more.set(key::desc, desc);
    return {MAKE_SUPER_POP, std::move(more)};
}

RouterEvent withScene(const char* name, const std::string& scene, Record more = {}) {
    more.set(key::scene, scene);
    return {name, std::move(more)};
}

} // namespace

RouterEvent alert(const std::string& desc) {
    return alert("ALERT", desc);
}

RouterEvent alert(const std::string& type, const std::string& desc) {
    return secondLayer("ALERT", type, desc);
}

RouterEvent confirm(const std::string& type, const std::string& desc, Record more) {
    return secondLayer("ALERT2", type, desc, std::move(more));
}

RouterEvent friendRequestQuestion() {
    // Shares the scene "ALERT2" with confirm but carries no desc, so the type alone tells the two
    // apart.
    return {MAKE_SUPER_POP, {{key::scene, "ALERT2"}, {key::type, "REQUIRE_DED_FRIEND"}}};
}

RouterEvent loading(const std::string& type) {
    return secondLayer("LOADING", type, "");
}

RouterEvent closeSuperPop() {
    // Closing uses the same event as opening, with a reserved scene name in place of a popup's;
    // closePop does likewise on the first layer.
    return withScene(MAKE_SUPER_POP, "TERMINATE_SUPER_POP");
}

RouterEvent pop(const std::string& scene, Record more) {
    return withScene(MAKE_POP, scene, std::move(more));
}

RouterEvent loginPop() {
    return pop("ID", {{key::desc, ""}});
}

RouterEvent closePop() {
    return pop("TERMINATE_POP");
}

RouterEvent changeScene(const std::string& scene) {
    return withScene(CHANGE_MAINSP_CONTENTSP, scene);
}

RouterEvent command(const std::string& command, Record more) {
    // The command's name travels under the scene key, so that is where a receiver has to read it.
    return withScene(RE_INPUT_KEY_MOUSE, command, std::move(more));
}

RouterEvent terminateLoading() {
    return withScene(TERMINATE_LOADING, "");
}

RouterEvent requireFriendPop() {
    return withScene(REQUIRE_DED_FRIEND_POP, REQUIRE_DED_FRIEND_POP);
}

RouterEvent internetError() {
    return {INTERNET_ERROR, {}};
}

RouterEvent exitApp() {
    return {EXIT_APP, {}};
}

} // namespace velmira::router

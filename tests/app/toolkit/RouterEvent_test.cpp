// The records the router reads are written in one place; these are their exact forms, key for key.

#include "toolkit/RouterEvent.h"

#include <gtest/gtest.h>

namespace velmira {
namespace {

// Each row pairs one builder call with the event name and the full record expected from it, so a
// changed key, value or event name shows up here as a failing row.
TEST(RouterEvent, EveryBuilderWritesItsEventAndRecordExactly) {
    struct Case {
        // Filled by the builder call inside the table, so every builder has run before the first
        // comparison.
        RouterEvent built;
        const char* name;
        // Spelled out in full because an empty value differs from a missing key: loading() carries
        // "desc" as "", while friendRequestQuestion() has no "desc".
        Record obj;
    };
    // With one argument alert() uses "ALERT" as the type too; with two, the first becomes the
    // type. Extra pairs join the fixed keys, as "memberID" does in the confirm() row.
    const Case cases[] = {
        {router::alert("Saved."),
         "MAKE_SUPER_POP",
         {{"scene", "ALERT"}, {"type", "ALERT"}, {"desc", "Saved."}}},
        {router::alert("CHANGE_PASS_COMPLETE", "Done."),
         "MAKE_SUPER_POP",
         {{"scene", "ALERT"}, {"type", "CHANGE_PASS_COMPLETE"}, {"desc", "Done."}}},
        {router::confirm("DELETE_DRESS", "Delete?"),
         "MAKE_SUPER_POP",
         {{"scene", "ALERT2"}, {"type", "DELETE_DRESS"}, {"desc", "Delete?"}}},
        {router::confirm("FASHION_SHOW_FRIEND_REQUIRE", "Ask?", {{"memberID", "mina"}}),
         "MAKE_SUPER_POP",
         {{"scene", "ALERT2"},
          {"type", "FASHION_SHOW_FRIEND_REQUIRE"},
          {"desc", "Ask?"},
          {"memberID", "mina"}}},
        {router::friendRequestQuestion(),
         "MAKE_SUPER_POP",
         {{"scene", "ALERT2"}, {"type", "REQUIRE_DED_FRIEND"}}},
        {router::loading("MY_ROOM_DATA_LOADING"),
         "MAKE_SUPER_POP",
         {{"scene", "LOADING"}, {"type", "MY_ROOM_DATA_LOADING"}, {"desc", ""}}},
        {router::closeSuperPop(), "MAKE_SUPER_POP", {{"scene", "TERMINATE_SUPER_POP"}}},
        {router::pop("JOIN"), "MAKE_POP", {{"scene", "JOIN"}}},
        {router::pop("POINT", {{"dbNo", "3"}}), "MAKE_POP", {{"scene", "POINT"}, {"dbNo", "3"}}},
        {router::loginPop(), "MAKE_POP", {{"scene", "ID"}, {"desc", ""}}},
        {router::closePop(), "MAKE_POP", {{"scene", "TERMINATE_POP"}}},
        {router::changeScene("INDEX"), "CHANGE_MAINSP_CONTENTSP", {{"scene", "INDEX"}}},
        {router::command("FIND_ID_OK", {{"id", "kim"}}),
         "RE_INPUT_KEY_MOUSE",
         {{"scene", "FIND_ID_OK"}, {"id", "kim"}}},
        {router::terminateLoading(), "TERMINATE_LOADING", {{"scene", ""}}},
        {router::requireFriendPop(), "REQUIRE_DED_FRIEND_POP", {{"scene", "REQUIRE_DED_FRIEND_POP"}}},
        {router::internetError(), "INTERNET_ERROR", {}},
        {router::exitApp(), "EXIT_APP", {}},
    };
    for (const Case& c : cases) {
        // Many rows share an event name, so the scene is added, giving "MAKE_POP JOIN". The inner
        // parentheses matter: c.name + " " would add two pointers and not compile.
        SCOPED_TRACE(c.name + (" " + c.obj.text("scene")));
        // EXPECT rather than ASSERT, so a wrong name still lets the record and the later rows be
        // checked.
        EXPECT_EQ(c.built.name, c.name);
        EXPECT_EQ(c.built.obj, c.obj);
    }
}

} // namespace
} // namespace velmira

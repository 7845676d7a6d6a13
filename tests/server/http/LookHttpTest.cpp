/*
 * Drives the look endpoints over HTTP and checks both the result code and the lists read back
 * afterwards. Joining a player yields the token that the write calls send; result "0" means
 * accepted and "3" refused. A saved look starts outside the show, is entered, scored and withdrawn
 * under one number, and is finally deleted. The two lists lay out their records differently: in
 * the player's own list index 3 tells whether the look is in the show and index 4 is its code,
 * while in a show list index 4 is the look's number, 5 its point sum and 6 its score count.
 */
#include "ServerTest.h"

namespace {

class LookHttp : public ServerTest {
protected:
    // Entering, withdrawing and removing send the same form and differ in the endpoint alone. The
    // player and the token are separate arguments so that a test can pair ann's ID with bob's
    // token.
    Fields lookFields(const std::string& who, const std::string& token, int64_t no) {
        return {{"ID", id(who)},
                {"TOKEN", token},
                {"LIST_NO", std::to_string(no)},
                {"VELMIRA_SAVEDATA", kCode},
                {"FLAG", "5"},
                {"GOOD_TITLE", "Sorvane"},
                {"GOOD_NO", goods_},
                {"MOBILE", "1"},
                {"SHOW_BOOL", "1"}};
    }
    std::string enter(const std::string& who, const std::string& token, int64_t no) {
        return call("set_attend_image.php", lookFields(who, token, no))["result"];
    }
    std::string withdraw(const std::string& who, const std::string& token, int64_t no) {
        return call("set_attend_image_no.php", lookFields(who, token, no))["result"];
    }
    std::string remove(const std::string& who, const std::string& token, int64_t no) {
        return call("set_delete_my_list.php", lookFields(who, token, no))["result"];
    }
    // `who` gives the points and `owner` is the player whose look receives them. The look's own
    // number already stands in CHECKED_POINT_LIST, for example "7#" for look 7, yet a first score
    // is still accepted, so the server does not take that list as proof of an earlier score.
    std::string score(const std::string& who, const std::string& token, const std::string& owner, int64_t no,
                      int points) {
        return call("set_fashionshow_point_add.php", {{"ID", id(who)},
                                                      {"TOKEN", token},
                                                      {"ADDED_POINT_USER_ID", id(owner)},
                                                      {"VELMIRA_LIST_NO", std::to_string(no)},
                                                      {"CHECKED_POINT_LIST", std::to_string(no) + "#"},
                                                      {"ADD_POINT_VALUE", std::to_string(points)}})["result"];
    }
    // Keeps the server's order, which is what the order tests compare. at() throws on a record
    // that is too short, so a changed layout fails the test instead of reading past the end.
    std::vector<std::string> showNumbers(int kind, const std::string& who = "") {
        std::vector<std::string> numbers;
        for (const auto& record : records(showList(kind, who)["myThumbImageList"])) {
            numbers.push_back(record.at(4));
        }
        return numbers;
    }
};

} // namespace

TEST_F(LookHttp, SavedLookIsListedInTheMyListLayoutAndNotInTheShow) {
    std::string ann = join("ann", "pass1234", "42");
    int64_t no = saveLook("ann", ann);
    auto reply = myList("ann");
    EXPECT_EQ(reply["result"], "0");
    EXPECT_EQ(reply["listTotal"], "1");
    auto list = records(reply["myThumbImageList"]);
    ASSERT_EQ(list.size(), 1u);
    // The "42" is the value handed to join above. The "0" after it says that the look has not been
    // entered, which agrees with the empty show list checked next.
    EXPECT_EQ(list[0], (std::vector<std::string>{std::to_string(no), id("ann"), "42", "0", kCode, goods_,
                                                 "Sorvane", "0", "0", "1"}));
    EXPECT_EQ(showList(1)["listTotal"], "0");
    EXPECT_EQ(myList("bob")["listTotal"], "0") << "an unknown player has an empty list";
}

TEST_F(LookHttp, SaveRefusesBadTokensAndBadLookCodes) {
    std::string ann = join("ann");
    std::string bob = join("bob");
    // Builds the form by hand, so that the token, the code and the title can each be spoiled while
    // the other fields stay valid. The ID is always ann's, which makes bob's token a mismatch.
    auto save = [&](const std::string& token, const std::string& code, const std::string& title = "Sorvane") {
        return call("new_dress_room_update_info.php", {{"ID", id("ann")},
                                                       {"TOKEN", token},
                                                       {"SAVEDATA", code},
                                                       {"FLAG", "5"},
                                                       {"SHOW_BOOL", "0"},
                                                       {"GOODS_TITLE", title},
                                                       {"GOODS_NO", goods_},
                                                       {"MOBILE", "1"}})["result"];
    };
    EXPECT_EQ(save("", kCode), "3") << "no token";
    EXPECT_EQ(save(bob, kCode), "3") << "another player's token";
    // An accepted code has four groups split by '#', holding 1, 4, 3 and 5 numbers. In order,
    // these have a second group of three, no last group, a trailing '#', a negative number, a
    // letter for a number, and nothing at all.
    for (const char* code : {"0#0,0,0#0,0,0#0,0,0,0,0", "0#0,0,0,0#0,0,0", "0#0,0,0,0#0,0,0#0,0,0,0,0#",
                             "0#0,-1,0,0#0,0,0#0,0,0,0,0", "x#0,0,0,0#0,0,0#0,0,0,0,0", ""}) {
        EXPECT_EQ(save(ann, code), "3") << code;
    }
    EXPECT_EQ(save(ann, kCode, "fakequorin_velmiracomplete"), "3") << "a title that would break the framing";
    // The refusals must leave nothing stored. The accepted save that follows shows that the form
    // itself was good, so the earlier refusals came from the one value changed.
    EXPECT_EQ(myList("ann")["listTotal"], "0");
    EXPECT_EQ(save(ann, kCode), "0");
    EXPECT_EQ(myList("ann")["listTotal"], "1");
}

TEST_F(LookHttp, EnterWithdrawAndDeleteOnlyOnesOwnLooks) {
    std::string ann = join("ann");
    std::string bob = join("bob");
    int64_t no = saveLook("ann", ann);
    // The token must belong to the ID sent, and that ID must own the look. Bob with his own valid
    // token fails the second condition, while ann's ID with bob's token fails the first.
    EXPECT_EQ(enter("bob", bob, no), "3") << "another's look";
    EXPECT_EQ(enter("ann", bob, no), "3") << "another's token";
    EXPECT_EQ(enter("ann", "", no), "3") << "no token";
    EXPECT_EQ(showList(1)["listTotal"], "0");

    EXPECT_EQ(enter("ann", ann, no), "0");
    auto show = showList(1);
    EXPECT_EQ(show["listTotal"], "1");
    auto list = records(show["myThumbImageList"]);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0], (std::vector<std::string>{std::to_string(no), id("ann"), "5", kCode,
                                                 std::to_string(no), "0", "0", "Sorvane", goods_, "1"}));
    // Entering a look changes its state in the owner's list too, so both lists have to be checked
    // after each move.
    EXPECT_EQ(records(myList("ann")["myThumbImageList"])[0][3], "1");

    // Bob's attempts come while the look is in the show, so that a wrongly accepted one would show
    // up as a total of 0 in the next check.
    EXPECT_EQ(withdraw("bob", bob, no), "3");
    EXPECT_EQ(remove("bob", bob, no), "3");
    EXPECT_EQ(showList(1)["listTotal"], "1");

    EXPECT_EQ(withdraw("ann", ann, no), "0");
    EXPECT_EQ(showList(1)["listTotal"], "0");
    EXPECT_EQ(records(myList("ann")["myThumbImageList"])[0][3], "0");
    EXPECT_EQ(remove("ann", ann, no), "0");
    EXPECT_EQ(myList("ann")["listTotal"], "0");
    EXPECT_EQ(enter("ann", ann, no), "3") << "a deleted look is gone";
}

TEST_F(LookHttp, AWithdrawnLookKeepsItsNumberAndItsScores) {
    std::string ann = join("ann");
    std::string bob = join("bob");
    int64_t no = saveLook("ann", ann);
    ASSERT_EQ(enter("ann", ann, no), "0");
    ASSERT_EQ(score("bob", bob, "ann", no, 4), "0");
    ASSERT_EQ(withdraw("ann", ann, no), "0");
    // Bob has already scored this look, but here it is also out of the show. The last check of the
    // test repeats the attempt after the look is back, so that the earlier score is then the one
    // reason left to refuse.
    EXPECT_EQ(score("bob", bob, "ann", no, 4), "3") << "not in the show";
    ASSERT_EQ(enter("ann", ann, no), "0");
    auto list = records(showList(1)["myThumbImageList"]);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0][4], std::to_string(no));
    // Bob's 4 points from before the withdrawal are still there, as a sum of 4 from one score.
    EXPECT_EQ(list[0][5], "4");
    EXPECT_EQ(list[0][6], "1");
    EXPECT_EQ(score("bob", bob, "ann", no, 5), "3") << "still scored once";
}

TEST_F(LookHttp, ShowListsHaveTheirOrders) {
    std::string ann = join("ann");
    std::string bob = join("bob");
    std::string cat = join("cat");
    std::string dan = join("dan");
    // Entered in this order: a1 (ann), b1 (bob), a2 (ann), b2 (bob).
    int64_t a1 = saveLook("ann", ann);
    int64_t b1 = saveLook("bob", bob);
    int64_t a2 = saveLook("ann", ann);
    int64_t b2 = saveLook("bob", bob);
    // The first element names its tuple type because the braced ones after it cannot be deduced on
    // their own. Entry order matters here, since the lists sort by it.
    for (auto [who, token, no] :
         {std::tuple{"ann", ann, a1}, {"bob", bob, b1}, {"ann", ann, a2}, {"bob", bob, b2}}) {
        ASSERT_EQ(enter(who, token, no), "0");
    }
    // Sums: a1 5 (one score), b1 5 (two scores), a2 3, b2 0.
    ASSERT_EQ(score("cat", cat, "ann", a1, 5), "0");
    ASSERT_EQ(score("cat", cat, "bob", b1, 2), "0");
    ASSERT_EQ(score("dan", dan, "bob", b1, 3), "0");
    ASSERT_EQ(score("dan", dan, "ann", a2, 3), "0");
    auto s = [](int64_t n) { return std::to_string(n); };
    // b1 and a1 both have 5 points, and b1 leads with two scores against one. a2 follows with 3
    // and b2 with 0.
    EXPECT_EQ(showNumbers(0), (std::vector<std::string>{s(b1), s(a1), s(a2), s(b2)})) << "sum, then count";
    EXPECT_EQ(showNumbers(1), (std::vector<std::string>{s(b2), s(a2), s(b1), s(a1)})) << "newest entry first";
    EXPECT_EQ(showNumbers(2, "ann"), (std::vector<std::string>{s(a2), s(a1)}));
    EXPECT_EQ(showList(2, "ann")["listTotal"], "2");
    EXPECT_EQ(showList(2)["listTotal"], "0") << "own entries of nobody";

    // Same sum and count: the newer entry ranks first. Re-entering makes an entry new.
    ASSERT_EQ(withdraw("ann", ann, a1), "0");
    ASSERT_EQ(enter("ann", ann, a1), "0");
    // a1 was the oldest entry and stood last in this list. Coming back moves it to the front,
    // ahead of b2.
    EXPECT_EQ(showNumbers(1).front(), s(a1));
    // Dan may score a1 because so far just cat has. The sum goes from 5 to 10 and passes b1's 5.
    ASSERT_EQ(score("dan", dan, "ann", a1, 0 + 5), "0"); // a1: 10 from two scores
    EXPECT_EQ(showNumbers(0).front(), s(a1));
}

TEST_F(LookHttp, PagingReturnsAtMostOneHundredLooks) {
    std::string ann = join("ann");
    // Each code carries its loop index as the first number of the second group, so a record tells
    // when it was saved: 0 is the oldest look and 104 the newest.
    for (int i = 0; i < 105; ++i) {
        saveLook("ann", ann, "0#" + std::to_string(i) + ",0,0,0#0,0,0#0,0,0,0,0");
    }
    auto first = myList("ann", 0, 500);
    EXPECT_EQ(first["listTotal"], "105");
    auto firstRecords = records(first["myThumbImageList"]);
    EXPECT_EQ(firstRecords.size(), 100u);
    EXPECT_EQ(firstRecords.front()[4], "0#104,0,0,0#0,0,0#0,0,0,0,0") << "newest first";
    // Records 100 to 104 of the newest-first list are the looks saved with i = 4 down to 0, which
    // is why the last one holds 0.
    auto rest = records(myList("ann", 100, 100)["myThumbImageList"]);
    ASSERT_EQ(rest.size(), 5u);
    EXPECT_EQ(rest.back()[4], "0#0,0,0,0#0,0,0#0,0,0,0,0");
    EXPECT_EQ(records(myList("ann", 3, 2)["myThumbImageList"]).size(), 2u);
    EXPECT_EQ(records(myList("ann", 200, 100)["myThumbImageList"]).size(), 0u);
    // The total counts all the looks and not the page, so it stays 105 even when the start lies
    // past the end.
    EXPECT_EQ(myList("ann", 200, 100)["listTotal"], "105");
}

TEST_F(LookHttp, MalformedListRequestsAreRefused) {
    join("ann");
    const Fields base = {
        {"FASHION_SHOW_INDEX", goods_}, {"STARTINDEX", "0"}, {"LIMITINDEX", "100"}, {"DATATYPE", "0"}};
    struct Case {
        const char* what;
        const char* name;
        const char* value;
    };
    const Case cases[] = {
        {"list kind 3", "DATATYPE", "3"},
        {"negative start", "STARTINDEX", "-1"},
        {"start not a number", "STARTINDEX", "x"},
        {"limit missing", "LIMITINDEX", nullptr},
        {"collection missing", "FASHION_SHOW_INDEX", nullptr},
        {"bad ID", "ID", "A"},
    };
    for (const auto& c : cases) {
        // Copies the base fields except the one under test, then adds that one with its bad value.
        // A null value leaves the field out altogether, and a name that is not in the base, such
        // as ID, is simply added.
        Fields fields;
        for (const auto& [name, value] : base) {
            if (name != c.name) {
                fields.emplace_back(name, value);
            }
        }
        if (c.value) {
            fields.emplace_back(c.name, c.value);
        }
        EXPECT_EQ(call("get_fashionshow_image_thumb_list.php", fields)["result"], "3") << c.what;
    }
    // The player's own list needs an ID to know whose looks to return, so an empty one is refused
    // here, unlike in the show list below.
    EXPECT_EQ(call("get_my_image_thumb_list_AIR.php", {{"ID", ""},
                                                       {"FASHION_SHOW_INDEX", goods_},
                                                       {"STARTINDEX", "0"},
                                                       {"LIMITINDEX", "100"}})["result"],
              "3");
    EXPECT_EQ(showList(1)["result"], "0") << "nobody logged in: the empty ID is fine";
}

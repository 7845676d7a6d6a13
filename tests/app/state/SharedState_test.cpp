#include "common/HashList.h"
#include "state/CONFIG.h"
#include "state/MESSAGE.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velmira {
namespace {

using Items = std::vector<std::string>;

class SharedState : public ::testing::Test {
protected:
    void SetUp() override { CONFIG::reset(); }
    void TearDown() override { CONFIG::reset(); }
};

TEST(HashList, DecodesByDroppingTheLastPiece) {
    struct Case {
        std::string text;
        Items items;
    };
    const Case cases[] = {
        {"", {}},           {"a", {}},   {"a#", {"a"}},        {"a#b#", {"a", "b"}},         {"a#b", {"a"}},
        {"a##", {"a", ""}}, {"#", {""}}, {"kim#lee", {"kim"}}, {"kim#lee#", {"kim", "lee"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HashList::decode(c.text), c.items) << '"' << c.text << '"';
    }
}

TEST(HashList, EncodingFollowsEveryItemWithAHashAndDecodesBack) {
    const Items items = {"kim", "", "lee"};
    EXPECT_EQ(HashList::encode(items), "kim##lee#");
    EXPECT_EQ(HashList::decode(HashList::encode(items)), items);
    EXPECT_EQ(HashList::encode({}), "");
}

TEST_F(SharedState, StartsLoggedOutWithNoFlag) {
    EXPECT_EQ(CONFIG::USER_ID, "");
    EXPECT_EQ(CONFIG::USER_FLAG, 197);
    EXPECT_EQ(CONFIG::VELMIRA_FASHION_SHOW_INDEX, 0);
    EXPECT_FALSE(CONFIG::DRESS_TEMP_OBJ.has_value());
    EXPECT_TRUE(CONFIG::DATA_OBJ.empty());
}

TEST_F(SharedState, ResetDataStoresTextsAndRebuildsLists) {
    CONFIG::RESET_DATA("kim#lee#", "", "park#", "");
    EXPECT_EQ(CONFIG::USER_FRIEND, "kim#lee#");
    EXPECT_EQ(CONFIG::USER_FRIEND_ARR, (Items{"kim", "lee"}));
    EXPECT_TRUE(CONFIG::USER_CHECKED_POINT_LIST_ARR.empty());
    EXPECT_EQ(CONFIG::USER_FRIEND_TEMP, "park#");
    EXPECT_EQ(CONFIG::USER_FRIEND_ARR_TEMP, (Items{"park"}));
    EXPECT_TRUE(CONFIG::USER_FRIEND_TEMP_REQUEST_ARR.empty());

    CONFIG::RESET_DATA("", "12#40#", "", "choi#");
    EXPECT_TRUE(CONFIG::USER_FRIEND_ARR.empty());
    EXPECT_EQ(CONFIG::USER_CHECKED_POINT_LIST_ARR, (Items{"12", "40"}));
    EXPECT_TRUE(CONFIG::USER_FRIEND_ARR_TEMP.empty());
    EXPECT_EQ(CONFIG::USER_FRIEND_TEMP_REQUEST_ARR, (Items{"choi"}));
}

TEST_F(SharedState, UserInfoInitLogsOutAndKeepsNoListOfTheAccount) {
    CONFIG::USER_ID = "kim";
    CONFIG::USER_PASS_0 = "pass1";
    CONFIG::USER_PASS_1 = "pass1";
    CONFIG::USER_EMAIL = "kim@example.org";
    CONFIG::USER_FLAG = 12;
    CONFIG::USER_TOKEN = "t0k3n";
    CONFIG::RESET_DATA("lee#", "3#", "park#", "choi#");
    CONFIG::FRIEND_DATA_ARR = {"other"};
    CONFIG::DATA_OBJ.set("memberID", "lee");
    CONFIG::DRESS_TEMP_OBJ = LookList{};

    CONFIG::USER_INFO_INIT();

    for (const auto* text :
         {&CONFIG::USER_ID, &CONFIG::USER_PASS_0, &CONFIG::USER_PASS_1, &CONFIG::USER_EMAIL,
          &CONFIG::USER_TOKEN, &CONFIG::USER_FRIEND, &CONFIG::USER_CHECKED_POINT_LIST,
          &CONFIG::USER_FRIEND_TEMP, &CONFIG::USER_FRIEND_TEMP_REQUEST}) {
        EXPECT_EQ(*text, "");
    }
    EXPECT_EQ(CONFIG::USER_FLAG, 197);
    for (const auto* list : {&CONFIG::USER_FRIEND_ARR, &CONFIG::USER_CHECKED_POINT_LIST_ARR,
                             &CONFIG::USER_FRIEND_ARR_TEMP, &CONFIG::USER_FRIEND_TEMP_REQUEST_ARR}) {
        EXPECT_TRUE(list->empty());
    }
    EXPECT_EQ(CONFIG::FRIEND_DATA_ARR, Items{"other"});
    EXPECT_EQ(CONFIG::DATA_OBJ.text("memberID"), "lee");
    EXPECT_TRUE(CONFIG::DRESS_TEMP_OBJ.has_value());
}

TEST_F(SharedState, EndpointsAreFormedUnderTheBaseURL) {
    CONFIG::setContentsURL("https://looks.example.org:8443/");
    EXPECT_EQ(CONFIG::CONTENTS_URL, "https://looks.example.org:8443");
    const std::pair<const std::string*, const char*> table[] = {
        {&CONFIG::USER_JOIN_STEP_1_URL, "/4_velmira/compareinfo.php"},
        {&CONFIG::USER_JOIN_STEP_1_CANCEL_URL, "/4_velmira/cancel_register_member.php"},
        {&CONFIG::USER_JOIN_STEP_2_URL, "/4_velmira/insertinfo.php"},
        {&CONFIG::USER_LOGIN_URL, "/4_velmira/login.php"},
        {&CONFIG::USER_FIND_ID_URL, "/4_velmira/findid.php"},
        {&CONFIG::USER_FIND_PASS_URL, "/4_velmira/findpass.php"},
        {&CONFIG::SET_CHANGE_PASS_URL, "/4_velmira/set_change_my_pass.php"},
        {&CONFIG::SET_CHANGE_EMAIL_URL, "/4_velmira/set_change_my_email.php"},
        {&CONFIG::NEW_DRESS_ROOM_UPDATE_INFO, "/4_velmira/new_dress_room_update_info.php"},
        {&CONFIG::GET_MY_IMAGE_THUMB_LIST_URL, "/4_velmira/get_my_image_thumb_list_AIR.php"},
        {&CONFIG::SET_ATTEND_SHOW_URL, "/4_velmira/set_attend_image.php"},
        {&CONFIG::SET_ATTEND_SHOW_NO_URL, "/4_velmira/set_attend_image_no.php"},
        {&CONFIG::SET_DELETE_MY_LIST_URL, "/4_velmira/set_delete_my_list.php"},
        {&CONFIG::GET_FASHIONSHOW_IMAGE_THUMB_LIST_URL, "/4_velmira/get_fashionshow_image_thumb_list.php"},
        {&CONFIG::SET_FASHIONSHOW_POINT_ADD_URL, "/4_velmira/set_fashionshow_point_add.php"},
        {&CONFIG::SET_FASHIONSHOW_FRIEND_ADD_URL, "/4_velmira/set_fashionshow_friend_add.php"},
        {&CONFIG::GET_FRIEND_DATA_URL, "/4_velmira/get_friend_data.php"},
        {&CONFIG::SET_FRIEND_ACCPTE_URL, "/4_velmira/set_fashionshow_friend_accepte.php"},
    };
    for (const auto& [field, path] : table) {
        EXPECT_EQ(*field, std::string("https://looks.example.org:8443") + path);
    }
}

TEST_F(SharedState, TheCompiledInBaseURLFormsTheTableWithoutSetUp) {
    EXPECT_FALSE(CONFIG::CONTENTS_URL.empty());
    EXPECT_EQ(CONFIG::USER_LOGIN_URL, CONFIG::CONTENTS_URL + "/4_velmira/login.php");
}

TEST(Record, ReadsTextAndIntegersEitherWay) {
    Record record{{"scene", "ALERT"}, {"index", 3LL}, {"listNo", "42"}, {"desc", "4 2"}};
    EXPECT_EQ(record.text("scene"), "ALERT");
    EXPECT_EQ(record.text("index"), "3");
    EXPECT_EQ(record.text("absent"), "");
    EXPECT_EQ(record.integer("index"), 3);
    EXPECT_EQ(record.integer("listNo"), 42);
    EXPECT_EQ(record.integer("desc"), std::nullopt);
    EXPECT_EQ(record.integer("scene"), std::nullopt);
    EXPECT_EQ(record.integer("absent"), std::nullopt);
    record.set("friendValue", 2LL);
    EXPECT_TRUE(record.has("friendValue"));
    record.remove("friendValue");
    EXPECT_FALSE(record.has("friendValue"));
}

TEST_F(SharedState, BuiltMessagesUseTheirSources) {
    CONFIG::USER_EMAIL = "kim@example.org";
    EXPECT_EQ(MESSAGE::FIND_PASS_OK(), "kim@example.org\nSending the password to the email.");
    CONFIG::USER_EMAIL = "lee@example.org";
    EXPECT_EQ(MESSAGE::FIND_PASS_OK(), "lee@example.org\nSending the password to the email.");
    EXPECT_EQ(MESSAGE::FIND_ID_OK("kim"), "Your ID is\nkim!");
    EXPECT_EQ(MESSAGE::FIND_ID_FAIL, MESSAGE::FINDE_PASS_FAIL);
}

TEST(Messages, KeepTheirSpacesBeforeLineBreaks) {
    EXPECT_EQ(MESSAGE::INTERNET_ERROR, "Internet connection is unstable. \nTry again!");
    EXPECT_EQ(MESSAGE::FASHION_SHOW_FRAND_REQUIRE_ING,
              "Already asked \nto make a friend. \nWill you cancel \nan ask to make a friend?");
    EXPECT_EQ(MESSAGE::MEMBER_LOGIN_ID_NONE, "Ther is no registered ID.\nPlease check ID!");
    EXPECT_EQ(MESSAGE::ID, "");
}

} // namespace
} // namespace velmira

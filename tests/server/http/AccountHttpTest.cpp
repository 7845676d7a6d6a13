/*
 * Drives the account endpoints over HTTP and checks the result codes, tokens and mails that come
 * back. A typical test creates an account, tries to change something, then logs in to see what the
 * server really kept. Passwords sent by mail are read from the files that outboxMails lists. State
 * carries over from step to step inside a test, so the order of the calls is part of what is
 * checked.
 */
#include "ServerTest.h"

#include <fstream>
#include <regex>
#include <sstream>

namespace {

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class AccountHttp : public ServerTest {
protected:
    std::string login(const std::string& who, const std::string& pass) {
        return call("login.php", {{"ID", id(who)}, {"PASS", pass}})["result"];
    }
    std::string mailedPassword(const std::filesystem::path& mail) {
        std::smatch match;
        std::string text = readFile(mail);
        // The CRLF right after the group pins the length: nine characters before the line end
        // would not match.
        static const std::regex pattern("Temporary password: ([a-z0-9]{8})\r\n");
        EXPECT_TRUE(std::regex_search(text, match, pattern)) << text;
        // match points into text, so the group is copied out as a string while text still exists.
        // After a failed search it is empty.
        return match[1];
    }
};

} // namespace

TEST_F(AccountHttp, JoinReservesTheIdUntilCancelOrStepTwo) {
    EXPECT_EQ(call("compareinfo.php", {{"ID", id("ann")}})["result"], "0");
    EXPECT_EQ(call("compareinfo.php", {{"ID", id("ann")}})["result"], "1") << "a reserved ID is taken";
    EXPECT_EQ(call("cancel_register_member.php", {{"ID", id("ann")}})["result"], "0");
    EXPECT_EQ(call("compareinfo.php", {{"ID", id("ann")}})["result"], "0") << "the cancel released it";
    auto done = call("insertinfo.php",
                     {{"ID", id("ann")}, {"PASS", "pass1234"}, {"FLAG", "196"}, {"EMAIL", email("ann")}});
    EXPECT_EQ(done["result"], "0");
    EXPECT_EQ(done["token"].size(), 64u);
    EXPECT_EQ(call("compareinfo.php", {{"ID", id("ann")}})["result"], "1");
    // A cancel never touches an account, and step 2 never overwrites one.
    EXPECT_EQ(call("cancel_register_member.php", {{"ID", id("ann")}})["result"], "0");
    EXPECT_EQ(call("compareinfo.php", {{"ID", id("ann")}})["result"], "1");
    // Step 2 for an existing account answers 3, and the two logins after it show that the first
    // password stayed.
    EXPECT_EQ(call("insertinfo.php",
                   {{"ID", id("ann")}, {"PASS", "other123"}, {"FLAG", "1"}, {"EMAIL", email("x")}})["result"],
              "3");
    EXPECT_EQ(login("ann", "pass1234"), "0");
    EXPECT_EQ(login("ann", "other123"), "2");
}

TEST_F(AccountHttp, LoginAnswersTheAccountAndAFreshToken) {
    std::string joinToken = join("ann", "pass1234", "17");
    auto reply = call("login.php", {{"ID", id("ann")}, {"PASS", "pass1234"}});
    EXPECT_EQ(reply["result"], "0");
    EXPECT_EQ(reply["email"], email("ann"));
    EXPECT_EQ(reply["flag"], "17");
    for (const char* list : {"friend", "checkedPointList", "friendTemp", "friendTempRequest"}) {
        // Checked before indexing, because reply[list] would create a missing key and make it look
        // like an empty list.
        ASSERT_TRUE(reply.count(list)) << list;
        EXPECT_EQ(reply[list], "") << list;
    }
    EXPECT_EQ(reply["token"].size(), 64u);
    EXPECT_NE(reply["token"], joinToken);
    // Result 1 stands for an unknown ID and 2 for a wrong password.
    EXPECT_EQ(login("nob", "pass1234"), "1");
    EXPECT_EQ(login("ann", "pass9999"), "2");
}

TEST_F(AccountHttp, EleventhFailedLoginIsRefusedEvenWithTheRightPassword) {
    join("ann", "pass1234");
    join("bob", "pass1234");
    // Ten failures use up the allowance, so the next attempt answers 3 whatever the password is.
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(login("ann", "wrong12"), "2") << i;
    }
    EXPECT_EQ(login("ann", "pass1234"), "3");
    EXPECT_EQ(login("bob", "pass1234"), "0") << "the limit is per ID";
}

TEST_F(AccountHttp, FindIdListsEveryIdOfTheAddressWithoutCase) {
    call("compareinfo.php", {{"ID", id("ann")}});
    call("insertinfo.php", {{"ID", id("ann")}, {"PASS", "pass1234"}, {"FLAG", "1"}, {"EMAIL", email("m")}});
    call("compareinfo.php", {{"ID", id("bob")}});
    std::string upper = email("m");
    for (auto& c : upper) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    call("insertinfo.php", {{"ID", id("bob")}, {"PASS", "pass1234"}, {"FLAG", "1"}, {"EMAIL", upper}});
    auto reply = call("findid.php", {{"EMAIL", email("m")}});
    EXPECT_EQ(reply["result"], "0");
    // Both IDs come back in one field joined by a comma, although they joined with addresses that
    // differ in case.
    EXPECT_EQ(reply["id"], id("ann") + "," + id("bob"));
    EXPECT_EQ(call("findid.php", {{"EMAIL", email("none")}})["result"], "1");
}

TEST_F(AccountHttp, FindPasswordMailsATemporaryPasswordThatReplacesTheOldOnUse) {
    join("ann", "pass1234");
    join("bob", "pass1234");
    EXPECT_EQ(call("findpass.php", {{"EMAIL", email("none")}})["result"], "1");
    EXPECT_EQ(call("findpass.php", {{"EMAIL", email("ann")}})["result"], "0");
    auto mails = outboxMails();
    // An assertion and not an expectation, because mails[0] would be out of range in an empty
    // list.
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_NE(readFile(mails[0]).find("To: " + email("ann") + "\r\n"), std::string::npos);
    std::string temp = mailedPassword(mails[0]);
    // The order of these two logins matters: using the temporary password first would have ended
    // the old one, as the second half shows with bob.
    EXPECT_EQ(login("ann", "pass1234"), "0") << "the old password works until one of them is used";
    EXPECT_EQ(login("ann", temp), "2") << "using the old one ended the temporary one";

    EXPECT_EQ(call("findpass.php", {{"EMAIL", email("bob")}})["result"], "0");
    mails = outboxMails();
    ASSERT_EQ(mails.size(), 2u);
    // The order of the listed mails is not assumed, so bob's is picked by his address.
    std::string bobTemp =
        mailedPassword(readFile(mails[0]).find(email("bob")) != std::string::npos ? mails[0] : mails[1]);
    EXPECT_EQ(login("bob", bobTemp), "0");
    EXPECT_EQ(login("bob", "pass1234"), "2") << "using the temporary one ended the old one";
    // The temporary password works a second time, so it has become the account's password and is
    // not a one-time code.
    EXPECT_EQ(login("bob", bobTemp), "0");
}

TEST_F(AccountHttp, AFourthPasswordMailWithinTheHourIsRefused) {
    join("ann", "pass1234");
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(call("findpass.php", {{"EMAIL", email("ann")}})["result"], "0");
    }
    // The fourth request answers 3 and writes no mail, so the outbox stays at three.
    EXPECT_EQ(call("findpass.php", {{"EMAIL", email("ann")}})["result"], "3");
    EXPECT_EQ(outboxMails().size(), 3u);
}

TEST_F(AccountHttp, ChangesNeedThePlayersOwnToken) {
    std::string ann = join("ann", "pass1234");
    std::string bob = join("bob", "pass1234");
    struct Attempt {
        const char* what;
        std::string token;
    };
    // The made-up token has the 64 characters of a real one, so its length cannot be what gets it
    // refused.
    for (const auto& attempt : {Attempt{"no token", ""}, Attempt{"another player's token", bob},
                                Attempt{"a made-up token", std::string(64, 'a')}}) {
        EXPECT_EQ(call("set_change_my_pass.php",
                       {{"ID", id("ann")}, {"PASS", "newpass1"}, {"TOKEN", attempt.token}})["result"],
                  "3")
            << attempt.what;
        EXPECT_EQ(call("set_change_my_email.php",
                       {{"ID", id("ann")}, {"EMAIL", email("new")}, {"TOKEN", attempt.token}})["result"],
                  "3")
            << attempt.what;
    }
    // After six refused changes the old password still works and the new address is unknown. This
    // login also hands out a newer token, yet the one from join is accepted below, so a login does
    // not end earlier tokens.
    EXPECT_EQ(login("ann", "pass1234"), "0");
    EXPECT_EQ(call("findid.php", {{"EMAIL", email("new")}})["result"], "1");

    EXPECT_EQ(
        call("set_change_my_pass.php", {{"ID", id("ann")}, {"PASS", "newpass1"}, {"TOKEN", ann}})["result"],
        "0");
    EXPECT_EQ(login("ann", "newpass1"), "0");
    EXPECT_EQ(login("ann", "pass1234"), "2");
    EXPECT_EQ(call("set_change_my_email.php",
                   {{"ID", id("ann")}, {"EMAIL", email("new")}, {"TOKEN", ann}})["result"],
              "0");
    EXPECT_EQ(call("findid.php", {{"EMAIL", email("new")}})["id"], id("ann"));
    EXPECT_EQ(call("findid.php", {{"EMAIL", email("ann")}})["result"], "1");
}

TEST_F(AccountHttp, MalformedFieldsAreRefusedAndChangeNothing) {
    struct Case {
        const char* what;
        std::string endpoint;
        Fields fields;
    };
    // Several cases sit close to a limit: flag 197 is one above the 196 that the join test
    // accepts. The address with a line break would add a header of its own to the mail if it got
    // through.
    const Case cases[] = {
        {"ID too short", "compareinfo.php", {{"ID", "abc"}}},
        {"ID too long", "compareinfo.php", {{"ID", "abcdefghi"}}},
        {"ID upper case", "compareinfo.php", {{"ID", "ABCD"}}},
        {"ID missing", "compareinfo.php", {}},
        {"password too short",
         "insertinfo.php",
         {{"ID", id("ann")}, {"PASS", "abc"}, {"FLAG", "1"}, {"EMAIL", email("ann")}}},
        {"password with a symbol",
         "insertinfo.php",
         {{"ID", id("ann")}, {"PASS", "abc$1"}, {"FLAG", "1"}, {"EMAIL", email("ann")}}},
        {"flag out of range",
         "insertinfo.php",
         {{"ID", id("ann")}, {"PASS", "abcd"}, {"FLAG", "197"}, {"EMAIL", email("ann")}}},
        {"flag not a number",
         "insertinfo.php",
         {{"ID", id("ann")}, {"PASS", "abcd"}, {"FLAG", "x"}, {"EMAIL", email("ann")}}},
        {"e-mail without @",
         "insertinfo.php",
         {{"ID", id("ann")}, {"PASS", "abcd"}, {"FLAG", "1"}, {"EMAIL", "annex.com"}}},
        {"e-mail ending in one letter",
         "insertinfo.php",
         {{"ID", id("ann")}, {"PASS", "abcd"}, {"FLAG", "1"}, {"EMAIL", "ann@ex.c"}}},
        {"e-mail with a line break", "findpass.php", {{"EMAIL", "ann@ex.com\r\nBcc: a@b.cd"}}},
        {"login ID too long", "login.php", {{"ID", "abcdefghi"}, {"PASS", "abcd"}}},
    };
    // Reserved, so that step 2 is refused for its fields alone.
    ASSERT_EQ(call("compareinfo.php", {{"ID", id("ann")}})["result"], "0");
    for (const auto& c : cases) {
        EXPECT_EQ(call(c.endpoint, c.fields)["result"], "3") << c.what;
    }
    // Result 1 means there is no such ID; 2 would mean that one of the cases had created the
    // account.
    EXPECT_EQ(login("ann", "abcd"), "1") << "no case created the account";
    EXPECT_TRUE(outboxMails().empty());
}

// The game's endpoint table and the server's routes are one set of paths.
#include "api/Routes.h"
#include "auth/PasswordHasher.h"
#include "state/CONFIG.h"
#include "store/sqlite/SqliteStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <unistd.h>

namespace velmira {
namespace {

// Points CONFIG at a made-up host and returns the path part of each endpoint field. setContentsURL
// must run before the fields are read, and CONFIG keeps the made-up host afterwards.
std::set<std::string> gamePaths() {
    const std::string base = "http://game.test:8080";
    CONFIG::setContentsURL(base + "/");
    // This list is kept by hand: an endpoint served but not listed here makes the comparison with
    // the server's routes fail.
    const std::string* fields[] = {
        &CONFIG::USER_JOIN_STEP_1_URL,
        &CONFIG::USER_JOIN_STEP_1_CANCEL_URL,
        &CONFIG::USER_JOIN_STEP_2_URL,
        &CONFIG::USER_LOGIN_URL,
        &CONFIG::USER_FIND_ID_URL,
        &CONFIG::USER_FIND_PASS_URL,
        &CONFIG::SET_CHANGE_PASS_URL,
        &CONFIG::SET_CHANGE_EMAIL_URL,
        &CONFIG::NEW_DRESS_ROOM_UPDATE_INFO,
        &CONFIG::GET_MY_IMAGE_THUMB_LIST_URL,
        &CONFIG::SET_ATTEND_SHOW_URL,
        &CONFIG::SET_ATTEND_SHOW_NO_URL,
        &CONFIG::SET_DELETE_MY_LIST_URL,
        &CONFIG::GET_FASHIONSHOW_IMAGE_THUMB_LIST_URL,
        &CONFIG::SET_FASHIONSHOW_POINT_ADD_URL,
        &CONFIG::SET_FASHIONSHOW_FRIEND_ADD_URL,
        &CONFIG::GET_FRIEND_DATA_URL,
        &CONFIG::SET_FRIEND_ACCPTE_URL,
    };
    std::set<std::string> paths;
    for (const std::string* url : fields) {
        // rfind from position 0 can match only at the start, so this is a prefix test.
        EXPECT_EQ(url->rfind(base + "/", 0), 0u) << *url;
        paths.insert(url->substr(base.size()));
    }
    // The set drops duplicates, so a smaller size means that two fields share a path.
    EXPECT_EQ(paths.size(), std::size(fields)) << "every field its own endpoint";
    return paths;
}

class NoMail : public Mailer {
public:
    bool send(const Mail&) override { return true; }
};

TEST(Endpoints, TheGameCallsExactlyThePathsTheServerAnswers) {
    // The process id keeps test processes running side by side off each other's database.
    const auto file =
        std::filesystem::temp_directory_path() / ("velmira-endpoints-" + std::to_string(getpid()) + ".db");
    // Filled in an inner scope, so that the store is destroyed before its files are removed.
    std::set<std::string> served;
    {
        SqliteStore store(file.string());
        PasswordHasher hasher(true);
        NoMail mailer;
        ServiceContext context(store, hasher, mailer, [] { return int64_t{0}; });
        const Routes routes(context);
        for (const auto& path : routes.paths()) {
            EXPECT_TRUE(routes.has(path)) << path;
            served.insert(path);
        }
    }
    // SQLite may keep "-wal" and "-shm" files beside the database; remove just returns false for
    // one that isn't there.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::filesystem::remove(file.string() + suffix);
    }
    EXPECT_EQ(gamePaths(), served);
}

} // namespace
} // namespace velmira

/*
 * Runs joining, login, password mail and session use against a temporary SQLite store, with time
 * standing still until a test adds to now_. The context ties the store, hasher and mailer to a
 * lambda that reads now_, so a later call sees the new time without anything being rebuilt. The
 * mailer keeps each mail it is handed, which is how a test learns a temporary password. Checks
 * compare numeric result codes: 0 for success, other numbers for the kind of refusal.
 */
#include "api/AccountService.h"
#include "auth/PasswordHasher.h"
#include "auth/SecretTokens.h"
#include "store/sqlite/SqliteStore.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <regex>
#include <sodium.h>
#include <unistd.h>

using namespace velmira;

namespace {

class RecordingMailer : public Mailer {
public:
    bool send(const Mail& mail) override {
        // Recorded whatever the outcome, so a mail reported as failed can still be read back for
        // its password.
        sent.push_back(mail);
        return working;
    }
    std::vector<Mail> sent;
    bool working = true;
};

// The account rules that depend on time, on a real SQLite file with a clock
// the test moves.
class AccountRules : public ::testing::Test {
protected:
    // The process id and the counter give each fixture its own file, such as
    // velmira-rules-4711-0.db. The comma expression removes a leftover file of that name before
    // the store opens it, which relies on path_ being declared before store_.
    AccountRules()
        : path_(std::filesystem::temp_directory_path() /
                ("velmira-rules-" + std::to_string(getpid()) + "-" + std::to_string(counter_++) + ".db")),
          store_((std::filesystem::remove(path_), path_.string())), hasher_(true),
          context_(store_, hasher_, mailer_, [this] { return now_; }), accounts_(context_) {
        // sodium_init returns 1 when the library is already set up, as in later tests of a run, so
        // just a negative value is a failure. The ASSERT macros can't be used in a constructor.
        if (sodium_init() < 0) {
            ADD_FAILURE() << "libsodium";
        }
    }
    // Members are destroyed after this body, so the files are unlinked while the store is still
    // open, which POSIX allows. Removing a file that isn't there is no error.
    ~AccountRules() override {
        for (const char* suffix : {"", "-wal", "-shm"}) {
            std::filesystem::remove(path_.string() + suffix);
        }
    }

    int join(const std::string& id, const std::string& pass, const std::string& email) {
        accounts_.joinCheck({{"ID", id}});
        return accounts_.joinComplete({{"ID", id}, {"PASS", pass}, {"EMAIL", email}, {"FLAG", "3"}}).result();
    }
    int login(const std::string& id, const std::string& pass) {
        return accounts_.login({{"ID", id}, {"PASS", pass}}).result();
    }
    // Reads the latest mail, so at least one must have been recorded. Without a match the
    // expectation fails and the result is an empty string.
    std::string mailedPassword() {
        std::smatch match;
        static const std::regex pattern("Temporary password: ([a-z0-9]{8})\n");
        EXPECT_TRUE(std::regex_search(mailer_.sent.back().body, match, pattern));
        return match[1];
    }

    static inline int counter_ = 0;
    std::filesystem::path path_;
    SqliteStore store_;
    PasswordHasher hasher_;
    RecordingMailer mailer_;
    int64_t now_ = 1'000'000;
    ServiceContext context_;
    AccountService accounts_;
};

} // namespace

TEST_F(AccountRules, ReservationLastsFifteenMinutes) {
    EXPECT_EQ(accounts_.joinCheck({{"ID", "kim1"}}).result(), 0);
    now_ += AccountService::kReservationSeconds - 1;
    EXPECT_EQ(accounts_.joinCheck({{"ID", "kim1"}}).result(), 1);
    // Had the refused check one second earlier renewed the reservation, the id would still be
    // taken here.
    now_ += 1;
    EXPECT_EQ(accounts_.joinCheck({{"ID", "kim1"}}).result(), 0);
}

TEST_F(AccountRules, TenFailedLoginsLockTheIdForFifteenMinutes) {
    ASSERT_EQ(join("kim1", "good1", "kim@ex.com"), 0);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(login("kim1", "bad1"), 2) << i;
        // The failures fall at 0, 60, ... 540 seconds, which leaves the clock at 600 after the
        // loop.
        now_ += 60;
    }
    EXPECT_EQ(login("kim1", "good1"), 3);
    // Attempts refused with 3 don't count as failures: nine of the ten are still in the window at
    // the next login, and two more would keep the id locked.
    EXPECT_EQ(login("kim1", "bad1"), 3);
    // The first failure leaves the window; one more try is allowed.
    now_ += AccountService::kLoginWindowSeconds - 10 * 60 + 1;
    EXPECT_EQ(login("kim1", "good1"), 0);
    // Another account is never affected.
    ASSERT_EQ(join("lee1", "good2", "lee@ex.com"), 0);
    EXPECT_EQ(login("lee1", "good2"), 0);
}

TEST_F(AccountRules, TemporaryPasswordExpiresAfterADay) {
    ASSERT_EQ(join("kim1", "good1", "kim@ex.com"), 0);
    ASSERT_EQ(accounts_.findPassword({{"EMAIL", "kim@ex.com"}}).result(), 0);
    std::string temp = mailedPassword();
    now_ += AccountService::kTempPasswordSeconds;
    // The password is already dead at exactly kTempPasswordSeconds. The member's own password
    // works throughout, because asking for a temporary one doesn't replace it.
    EXPECT_EQ(login("kim1", temp), 2);
    EXPECT_EQ(login("kim1", "good1"), 0);
}

TEST_F(AccountRules, ThreePasswordMailsPerAddressAnHour) {
    ASSERT_EQ(join("kim1", "good1", "kim@ex.com"), 0);
    for (int i = 0; i < 3; ++i) {
        // The second request is in capitals and still uses up one of the three, so the limit
        // ignores the case of the address.
        EXPECT_EQ(accounts_.findPassword({{"EMAIL", i == 1 ? "KIM@EX.COM" : "kim@ex.com"}}).result(), 0);
        now_ += 60;
    }
    EXPECT_EQ(accounts_.findPassword({{"EMAIL", "kim@ex.com"}}).result(), 3);
    EXPECT_EQ(mailer_.sent.size(), 3u);
    // The mails went out at 0, 60 and 120 seconds. This moves the clock from 180 to one second
    // past the window, where the first no longer counts.
    now_ += AccountService::kMailWindowSeconds - 3 * 60 + 1;
    EXPECT_EQ(accounts_.findPassword({{"EMAIL", "kim@ex.com"}}).result(), 0);
}

TEST_F(AccountRules, UnsentMailLeavesNoTemporaryPassword) {
    ASSERT_EQ(join("kim1", "good1", "kim@ex.com"), 0);
    mailer_.working = false;
    EXPECT_EQ(accounts_.findPassword({{"EMAIL", "kim@ex.com"}}).result(), 3);
    std::string temp = mailedPassword();
    EXPECT_EQ(login("kim1", temp), 2);
    EXPECT_EQ(login("kim1", "good1"), 0);
}

// With the default policy a use is written down at most once a minute, so
// that most requests leave their session as it is; the idle period counts
// from the last use written.
TEST_F(AccountRules, ASessionUseIsWrittenAtMostOnceAMinute) {
    const SessionPolicy policy;
    ASSERT_EQ(accounts_.joinCheck({{"ID", "kim1"}}).result(), 0);
    std::string token =
        accounts_.joinComplete({{"ID", "kim1"}, {"PASS", "good1"}, {"EMAIL", "kim@ex.com"}, {"FLAG", "3"}})
            .body();
    // Takes everything after the six characters of "token=", so the token has to be the last field
    // of the reply.
    token = token.substr(token.find("token=") + 6);
    const int64_t joined = now_;
    // The session is looked up by the token's hash. A new read transaction on each call shows what
    // has been committed.
    auto lastUse = [&] { return store_.beginRead()->findSession(SecretTokens::hashOf(token))->lastUsedAt; };
    // Commits when the token is accepted, since actsFor may have recorded the use in this
    // transaction; otherwise the transaction is dropped and nothing is kept.
    auto use = [&] {
        auto tx = store_.beginWrite();
        bool acts = context_.actsFor(*tx, "kim1", token);
        if (acts) {
            tx->commit();
        }
        return acts;
    };
    now_ += 59;
    EXPECT_TRUE(use());
    EXPECT_EQ(lastUse(), joined) << "within the minute";
    now_ += 1;
    EXPECT_TRUE(use());
    EXPECT_EQ(lastUse(), joined + 60);
    // One second short of the idle period the session still acts; a gap of the full period ends
    // it.
    now_ += policy.idleSeconds - 1;
    EXPECT_TRUE(use());
    now_ += policy.idleSeconds;
    EXPECT_FALSE(use());
}

/*
 * Turns the store's reads and writes into prepared statements on one pooled connection. Each
 * operation goes through run(), which translates libpqxx's errors and lets a read, but not a
 * write, start again on a fresh connection. Operations that alter a list of looks set a flag;
 * commit() acts on it only after the change is committed, by moving the lists version in a
 * separate step. After a commit no more statements are accepted, and a write destroyed without one
 * is rolled back.
 */
#include "store/postgres/PostgresTransaction.h"

#include <algorithm>
#include <limits>

#include <pqxx/pqxx>

#include "store/postgres/PostgresError.h"

namespace velmira {

namespace {

// At READ COMMITTED every statement takes its own snapshot, so a BEGIN and COMMIT around the
// statements of a read would change nothing but cost two round trips.
using ReadTx = pqxx::nontransaction;
using WriteTx = pqxx::transaction<pqxx::isolation_level::read_committed, pqxx::readwrite_policy::read_write>;

// The most looks a page asks for; the server caps requests lower.
constexpr int64_t kMaxLimit = 1000;

// The look columns of a row, from column `at` on.
Look lookFrom(const pqxx::row& row, pqxx::row::size_type at = 0) {
    // The offsets follow LOOK_COLUMNS: `at` is 0 for a single look and 1 in a page, where column 0
    // is the total.
    Look look;
    look.no = row[at].as<int64_t>();
    look.memberId = row[at + 1].as<std::string>();
    look.memberFlag = row[at + 2].as<int>();
    look.inShow = row[at + 3].as<bool>();
    look.saveData = row[at + 4].as<std::string>();
    look.goodsNo = row[at + 5].as<int64_t>();
    look.goodsTitle = row[at + 6].as<std::string>();
    look.pointSum = row[at + 7].as<int64_t>();
    look.voteCount = row[at + 8].as<int64_t>();
    look.mobile = row[at + 9].as<int>();
    return look;
}

} // namespace

// Errors leave here untranslated, because PostgresStore::begin() must tell a broken connection,
// which it tries once more, from other failures.
PostgresTransaction::PostgresTransaction(PostgresPool& pool, Mode mode, ListsVersionBoard& listsVersion)
    : pool_(pool), listsVersion_(listsVersion), mode_(mode) {
    open();
}

// Used by the constructor and again by run() when a read moves to another connection. A write
// sends its BEGIN here, so a dead connection shows at once; a read sends nothing until its first
// statement.
void PostgresTransaction::open() {
    lease_ = pool_.acquire();
    try {
        if (mode_ == Mode::Read) {
            tx_ = std::make_unique<ReadTx>(lease_->connection());
        } else {
            tx_ = std::make_unique<WriteTx>(lease_->connection());
        }
    } catch (...) {
        // When the constructor is what fails, the destructor does not run, so the connection has
        // to be given up here.
        lease_->discard();
        throw;
    }
}

// tx_ is declared after lease_ and so destroyed before it: an unfinished write is rolled back
// while its connection is still held.
PostgresTransaction::~PostgresTransaction() {
    // A read that went again on a fresh connection holds none when that connection failed.
    if (lease_ && !lease_->connection().is_open()) {
        lease_->discard();
    }
}

// Runs a prepared statement by name, with the arguments as $1, $2 and so on. A read gets at most
// two attempts. A write gets one, since its earlier changes and row locks went with the lost
// connection and repeating just the last statement would commit half a request.
template <typename... Args>
pqxx::result PostgresTransaction::run(const char* statement, const Args&... args) {
    if (!tx_) {
        throw StoreError("PostgreSQL: the transaction has already ended");
    }
    for (int attempt = 0;; ++attempt) {
        try {
            return tx_->exec_prepared(statement, args...);
        } catch (const pqxx::broken_connection& e) {
            lease_->discard();
            if (mode_ != Mode::Read || attempt > 0) {
                throw PostgresError::from("PostgreSQL connection lost: ", e);
            }
        } catch (const std::exception& e) {
            throw PostgresError::from("PostgreSQL: ", e);
        }
        // A pooled connection may have died while idle; a read holds no state on it, so it
        // simply goes again on a fresh one.
        tx_.reset();
        // The old transaction object refers to this lease's connection, so it goes first; the
        // lease goes before open() asks for another, so that one request does not hold two. If
        // open() then fails, tx_ stays empty and later calls report an ended transaction.
        lease_.reset();
        try {
            open();
        } catch (const StoreError&) {
            throw;
        } catch (const std::exception& e) {
            throw PostgresError::from("PostgreSQL: ", e);
        }
    }
}

// Writes take the row locks, so what they checked still holds when they change it; reads take the
// plain form and wait for no writer.
const char* PostgresTransaction::locking(const char* readStatement, const char* writeStatement) const {
    return mode_ == Mode::Write ? writeStatement : readStatement;
}

std::optional<Account> PostgresTransaction::findAccount(const std::string& id) {
    auto r = run(locking("account", "account_lock"), id);
    if (r.empty()) {
        return std::nullopt;
    }
    const auto& row = r[0];
    Account account;
    account.id = row[0].as<std::string>();
    account.passHash = row[1].as<std::string>();
    account.email = row[2].as<std::string>();
    account.flag = row[3].as<int>();
    account.lists = {row[4].as<std::string>(), row[5].as<std::string>(), row[6].as<std::string>()};
    account.tempPassHash = row[7].as<std::string>();
    account.tempPassExpiresAt = row[8].as<int64_t>();
    return account;
}

// The match ignores case. Rows come in seq order and a write also locks them in that order.
std::vector<std::string> PostgresTransaction::idsByEmail(const std::string& email) {
    std::vector<std::string> ids;
    for (const auto& row : run(locking("ids_by_email", "ids_by_email_lock"), email)) {
        ids.push_back(row[0].as<std::string>());
    }
    return ids;
}

bool PostgresTransaction::isReserved(const std::string& id, int64_t now) {
    return !run("is_reserved", id, now).empty();
}

std::optional<Session> PostgresTransaction::findSession(const std::string& tokenHash) {
    auto r = run("find_session", tokenHash);
    if (r.empty()) {
        return std::nullopt;
    }
    return Session{r[0][0].as<std::string>(), r[0][1].as<int64_t>(), r[0][2].as<int64_t>()};
}

// A failure exactly at `since` counts, and forgetLoginFailures() keeps one exactly at `before`, so
// both can be given the same bound. count(*) returns a row even when nothing matches.
int64_t PostgresTransaction::countLoginFailures(const std::string& id, int64_t since) {
    return run("count_login_failures", id, since)[0][0].as<int64_t>();
}

int64_t PostgresTransaction::countPasswordMails(const std::string& email, int64_t since) {
    return run("count_password_mails", email, since)[0][0].as<int64_t>();
}

std::vector<int64_t> PostgresTransaction::scoredLooks(const std::string& playerId) {
    std::vector<int64_t> numbers;
    for (const auto& row : run("scored_looks", playerId)) {
        numbers.push_back(row[0].as<int64_t>());
    }
    return numbers;
}

std::optional<Look> PostgresTransaction::findLook(int64_t no) {
    auto r = run(locking("look", "look_lock"), no);
    if (r.empty()) {
        return std::nullopt;
    }
    return lookFrom(r[0]);
}

// Gives the looks from position `start` and the total of the whole list. The limit is clamped, so
// 5000 becomes 1000 and a negative one 0.
LookPage PostgresTransaction::page(ListKind kind, const std::string& memberId, int64_t goodsNo, int64_t start,
                                   int64_t limit) {
    // Indexed by ListKind, whose number is also sent as $1 to choose the buckets: the order here,
    // the enum and the kinds stored in look_buckets must agree.
    static const char* const statements[] = {"page_player", "page_newest", "page_own", "page_best"};
    // Outside these bounds no look can be on the page; the total still comes back.
    start = std::max<int64_t>(start, -1);
    limit = std::clamp<int64_t>(limit, 0, kMaxLimit);
    // A negative start is sent as the largest int64, which no running sum exceeds, so no bucket is
    // found and only the total returns.
    auto rows = run(statements[static_cast<int>(kind)], static_cast<short>(kind), memberId, goodsNo,
                    start < 0 ? std::numeric_limits<int64_t>::max() : start, limit);
    LookPage page;
    page.total = rows[0][0].as<int64_t>();
    for (const auto& row : rows) {
        // When the page is empty, the left join still yields one row, with the total and null look
        // columns.
        if (!row[1].is_null()) {
            page.looks.push_back(lookFrom(row, 1));
        }
    }
    return page;
}

LookPage PostgresTransaction::playerLooks(const std::string& memberId, int64_t goodsNo, int64_t start,
                                          int64_t limit) {
    return page(ListKind::Player, memberId, goodsNo, start, limit);
}

LookPage PostgresTransaction::showLooks(ShowOrder order, int64_t goodsNo, const std::string& memberId,
                                        int64_t start, int64_t limit) {
    // Best and Newest cover the whole show, so a memberId given with them has no effect.
    switch (order) {
    case ShowOrder::Best:
        return page(ListKind::Best, "", goodsNo, start, limit);
    case ShowOrder::Newest:
        return page(ListKind::Newest, "", goodsNo, start, limit);
    case ShowOrder::Own:
        return page(ListKind::Own, memberId, goodsNo, start, limit);
    }
    return {};
}

std::optional<int64_t> PostgresTransaction::listsVersion() {
    return listsVersion_.stamp(run("lists_version")[0][0].as<int64_t>());
}

// False means that an account has the id or that a reservation on it is still running. Either way,
// the call also sweeps a bounded number of expired reservations, passing over rows another
// transaction has locked.
bool PostgresTransaction::reserveId(const std::string& id, int64_t now, int64_t expiresAt) {
    const bool reserved = !run("reserve_id", id, now, expiresAt).empty();
    run("prune_reservations", now, kReservationsSweptAtOnce);
    return reserved;
}

void PostgresTransaction::releaseReservation(const std::string& id) {
    run("release_reservation", id);
}

// A taken id returns false and leaves its reservation alone. The reservation is not checked here,
// only removed once the account exists.
bool PostgresTransaction::createAccount(const NewAccount& account, int64_t now) {
    if (run("create_account", account.id, account.passHash, account.email, account.flag, now).empty()) {
        return false;
    }
    run("release_reservation", account.id);
    return true;
}

// The same UPDATE clears the temporary password, so it ends together with the old one.
void PostgresTransaction::setPassword(const std::string& id, const std::string& passHash) {
    run("set_password", id, passHash);
}

void PostgresTransaction::setTempPassword(const std::string& id, const std::string& passHash,
                                          int64_t expiresAt) {
    run("set_temp_password", id, passHash, expiresAt);
}

void PostgresTransaction::clearTempPassword(const std::string& id) {
    run("clear_temp_password", id);
}

void PostgresTransaction::setEmail(const std::string& id, const std::string& email) {
    run("set_email", id, email);
}

void PostgresTransaction::setFriendLists(const std::string& id, const FriendLists& lists) {
    run("set_friend_lists", id, lists.friends, lists.received, lists.sent);
}

void PostgresTransaction::addSession(const std::string& tokenHash, const std::string& playerId, int64_t now) {
    run("add_session", tokenHash, playerId, now);
}

void PostgresTransaction::touchSession(const std::string& tokenHash, int64_t now) {
    run("touch_session", tokenHash, now);
}

void PostgresTransaction::endSessions(const std::string& playerId, const std::string& keptTokenHash) {
    run("end_sessions", playerId, keptTokenHash);
}

// A session goes if any one test hits: last used at or before `usedBy`, created at or before
// `createdBy`, or not among the player's `keep` newest. With `keep` 0 all of them go.
void PostgresTransaction::pruneSessions(const std::string& playerId, int64_t usedBy, int64_t createdBy,
                                        int64_t keep) {
    run("prune_sessions", playerId, usedBy, createdBy, keep);
}

void PostgresTransaction::addLoginFailure(const std::string& id, int64_t now) {
    run("add_login_failure", id, now);
}

void PostgresTransaction::forgetLoginFailures(const std::string& id, int64_t before) {
    run("forget_login_failures", id, before);
}

void PostgresTransaction::addPasswordMail(const std::string& email, int64_t now) {
    run("add_password_mail", email, now);
}

void PostgresTransaction::forgetPasswordMails(const std::string& email, int64_t before) {
    run("forget_password_mails", email, before);
}

int64_t PostgresTransaction::addLook(const NewLook& look, int64_t now) {
    auto no =
        run("add_look", look.memberId, look.saveData, look.goodsNo, look.goodsTitle, look.mobile, now)[0][0]
            .as<int64_t>();
    listsChanged_ = true;
    return no;
}

// Both statements match only a look whose state differs, so repeating a call changes no row and
// leaves the version alone. Entering takes a new entry_seq, which puts a returning look at the
// head of the newest.
void PostgresTransaction::setInShow(int64_t no, bool inShow) {
    if (run(inShow ? "enter_show" : "leave_show", no).affected_rows() > 0) {
        listsChanged_ = true;
    }
}

void PostgresTransaction::deleteLook(int64_t no) {
    if (run("delete_look", no).affected_rows() > 0) {
        listsChanged_ = true;
    }
}

// The insert decides whether the score counts: a second score by the same player for the same look
// returns false and leaves the sums untouched. Otherwise 3 points on a sum of 10 from 4 votes make
// 13 from 5, and both statements commit together.
bool PostgresTransaction::addScore(const std::string& playerId, int64_t lookNo, int points, int64_t now) {
    if (run("add_score", playerId, lookNo, points, now).empty()) {
        return false;
    }
    run("count_score", lookNo, points);
    listsChanged_ = true;
    return true;
}

// Ends the transaction; a second call throws. tx_ must be gone before the version is moved,
// because libpqxx allows one transaction object at a time on a connection.
void PostgresTransaction::commit() {
    if (!tx_) {
        throw StoreError("PostgreSQL: the transaction has already ended");
    }
    try {
        tx_->commit();
        tx_.reset();
    } catch (const pqxx::in_doubt_error& e) {
        // The connection broke during the commit, so whether the cluster applied it is unknown;
        // the error says so rather than claiming that the change was lost.
        lease_->discard();
        throw PostgresError::from("PostgreSQL commit in doubt: ", e);
    } catch (const pqxx::broken_connection& e) {
        lease_->discard();
        throw PostgresError::from("PostgreSQL connection lost: ", e);
    } catch (const std::exception& e) {
        throw PostgresError::from("PostgreSQL: ", e);
    }
    if (listsChanged_) {
        bumpListsVersion();
    }
}

// Runs without BEGIN, so the notification goes out as soon as the statement completes. The new
// number is also raised on this instance's own board directly, without waiting for the feed.
void PostgresTransaction::bumpListsVersion() {
    try {
        pqxx::nontransaction bump(lease_->connection());
        listsVersion_.raise(bump.exec_prepared("bump_lists_version")[0][0].as<int64_t>());
    } catch (const std::exception&) {
        // The change is committed and the request has succeeded; only cached replies may lag
        // until the next change moves the version.
        lease_->discard();
    }
}

} // namespace velmira

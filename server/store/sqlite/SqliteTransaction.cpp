/*
 * Runs the account, session and look queries as prepared statements on one connection, borrowed
 * from the store when the object is built and handed back when it is destroyed. Looks carry
 * derived data: totals in look_counts and show_counts, positions in the rank buckets, and the
 * lists version in counters. The methods that add, show, score or delete a look update that data
 * in the same transaction, so a page can be found and its total given without counting rows. Work
 * lasts only if commit() succeeds; otherwise the destructor rolls it back.
 */
#include "store/sqlite/SqliteTransaction.h"

#include "store/sqlite/SqliteStore.h"

#include <algorithm>
#include <cctype>

namespace velmira {

namespace {

// The stored email_lower values and the addresses searched for both pass through here, so the two
// sides compare equal whatever case was typed.
std::string lowered(std::string text) {
    // The lambda takes unsigned char because tolower is undefined for negative values other than
    // EOF, which bytes above 127 would become where char is signed.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// readLooks() reads these columns by position, 0 for no up to 9 for mobile, so a change of order
// or number here must be made there too.
#define LOOK_COLUMNS                                                                                         \
    "no, member_id, member_flag, in_show, save_data, goods_no, goods_title, point_sum, vote_count, mobile"

// Each list's page query starts at a position found by SqliteRankBuckets:
// ?1 collection, ?2 member, ?3 k1, ?4 k2, ?5 sequence bound, ?6 limit, ?7 offset.
// A list that does not use a parameter still names it (?2 = ?2, ?3 = ?4 with
// both 0) so that one binding serves all four queries.
const char* pageQuery(SqliteRankBuckets::Kind kind) {
    switch (kind) {
    case SqliteRankBuckets::MyList:
        return "SELECT " LOOK_COLUMNS " FROM looks WHERE goods_no = ?1 AND member_id = ?2 AND ?3 = ?4 "
               "AND no < ?5 ORDER BY no DESC LIMIT ?6 OFFSET ?7";
    // The row values compare from left to right. Below a bound of (50, 10, 7) come (50, 10, 6),
    // (50, 9, 99) and any row with 49 points, but not (50, 10, 7) itself. The ORDER BY names the
    // same three columns, so the page continues exactly from the bound.
    case SqliteRankBuckets::Best:
        return "SELECT " LOOK_COLUMNS " FROM looks WHERE in_show = 1 AND goods_no = ?1 AND ?2 = ?2 "
               "AND (point_sum, vote_count, entry_seq) < (?3, ?4, ?5) "
               "ORDER BY point_sum DESC, vote_count DESC, entry_seq DESC LIMIT ?6 OFFSET ?7";
    case SqliteRankBuckets::Newest:
        return "SELECT " LOOK_COLUMNS
               " FROM looks WHERE in_show = 1 AND goods_no = ?1 AND ?2 = ?2 AND ?3 = ?4 "
               "AND entry_seq < ?5 ORDER BY entry_seq DESC LIMIT ?6 OFFSET ?7";
    // Own leaves the switch for the return below, which also gives the function a result after its
    // last case.
    case SqliteRankBuckets::Own:
        break;
    }
    return "SELECT " LOOK_COLUMNS
           " FROM looks WHERE in_show = 1 AND goods_no = ?1 AND member_id = ?2 AND ?3 = ?4 "
           "AND entry_seq < ?5 ORDER BY entry_seq DESC LIMIT ?6 OFFSET ?7";
}

SqliteRankBuckets::Kind bucketKind(ShowOrder order) {
    switch (order) {
    case ShowOrder::Best:
        return SqliteRankBuckets::Best;
    case ShowOrder::Newest:
        return SqliteRankBuckets::Newest;
    case ShowOrder::Own:
        break;
    }
    return SqliteRankBuckets::Own;
}

} // namespace

// A write takes the mutex before it asks for a connection, so a writer that has to wait does not
// hold one meanwhile. BEGIN IMMEDIATE then claims SQLite's write lock at once, rather than at the
// first changing statement, where a transaction that had already read could fail to upgrade.
SqliteTransaction::SqliteTransaction(SqliteStore& store, bool write) : store_(store), write_(write) {
    if (write_) {
        writeLock_ = std::unique_lock(store_.writeMutex());
    }
    connection_ = store_.takeConnection();
    try {
        buckets_ = std::make_unique<SqliteRankBuckets>(*connection_);
        connection_->exec(write_ ? "BEGIN IMMEDIATE" : "BEGIN");
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so the connection
        // must be handed back here.
        store_.returnConnection(std::move(connection_));
        throw;
    }
    open_ = true;
}

// The body runs before the members are destroyed, so writeLock_ is still held through the rollback
// and the return of the connection. After a successful commit open_ is false and only the return
// is left.
SqliteTransaction::~SqliteTransaction() {
    connection_->finishStatements();
    if (open_) {
        try {
            connection_->exec("ROLLBACK");
        } catch (const StoreError&) {
            connection_.reset(); // in an unknown state: closed, and its place in the pool freed
        }
    }
    store_.returnConnection(std::move(connection_));
}

// Throws in a read transaction. If COMMIT itself throws, open_ stays true and the destructor rolls
// back.
void SqliteTransaction::commit() {
    requireWrite();
    // Read before COMMIT, while the transaction still shows its own increment. With no list
    // change, or no counter row, the version stays empty and nothing is published.
    const auto version = listsChanged_ ? readListsVersion(*connection_) : std::nullopt;
    connection_->finishStatements();
    connection_->exec("COMMIT");
    open_ = false;
    // Still under the write mutex, so versions are published in the order committed.
    if (version) {
        store_.listsCommitted(*version);
    }
}

void SqliteTransaction::requireWrite() const {
    if (!write_) {
        throw StoreError("write inside a read transaction");
    }
}

// SQLite reports the rows of the latest INSERT, UPDATE or DELETE on the connection, so this must
// be asked before another such statement runs. An insert that ended in DO NOTHING gives 0, which
// is how createAccount() and addScore() notice a duplicate.
int64_t SqliteTransaction::changes() const {
    return sqlite3_changes64(connection_->handle());
}

std::optional<Account> SqliteTransaction::findAccount(const std::string& id) {
    auto& stmt =
        connection_->prepare("SELECT id, pass_hash, email, flag, friends, friend_temp, friend_request, "
                             "temp_pass_hash, temp_pass_expires FROM accounts WHERE id = ?1");
    stmt.bind(1, id);
    if (!stmt.step()) {
        return std::nullopt;
    }
    Account account;
    account.id = stmt.text(0);
    account.passHash = stmt.text(1);
    account.email = stmt.text(2);
    account.flag = static_cast<int>(stmt.integer(3));
    // Filled by position: friends, friend_temp, friend_request. setFriendLists() writes the same
    // columns from friends, received and sent, so the two must stay in step.
    account.lists = {stmt.text(4), stmt.text(5), stmt.text(6)};
    account.tempPassHash = stmt.text(7);
    account.tempPassExpiresAt = stmt.integer(8);
    return account;
}

// Several accounts may share one address, so the result is a list, in rowid order and empty when
// none match.
std::vector<std::string> SqliteTransaction::idsByEmail(const std::string& email) {
    auto& stmt = connection_->prepare("SELECT id FROM accounts WHERE email_lower = ?1 ORDER BY rowid");
    stmt.bind(1, lowered(email));
    std::vector<std::string> ids;
    while (stmt.step()) {
        ids.push_back(stmt.text(0));
    }
    return ids;
}

// A reservation ends at its expiry second itself: with expires_at 100 it holds at 99 and no longer
// at 100. The sweep in reserveId() uses the complementary test, expires_at <= now.
bool SqliteTransaction::isReserved(const std::string& id, int64_t now) {
    auto& stmt = connection_->prepare("SELECT 1 FROM reservations WHERE id = ?1 AND expires_at > ?2");
    stmt.bind(1, id).bind(2, now);
    return stmt.step();
}

std::optional<Session> SqliteTransaction::findSession(const std::string& tokenHash) {
    auto& stmt = connection_->prepare(
        "SELECT player_id, created_at, last_used_at FROM sessions WHERE token_hash = ?1");
    stmt.bind(1, tokenHash);
    if (!stmt.step()) {
        return std::nullopt;
    }
    return Session{stmt.text(0), stmt.integer(1), stmt.integer(2)};
}

// The bound is inclusive, while forgetLoginFailures() deletes what lies strictly before its own.
// Given the same time, say 500, a failure at 500 is counted and kept, and one at 499 is neither.
int64_t SqliteTransaction::countLoginFailures(const std::string& id, int64_t since) {
    auto& stmt =
        connection_->prepare("SELECT count(*) FROM login_failures WHERE player_id = ?1 AND at >= ?2");
    stmt.bind(1, id).bind(2, since);
    // count(*) without GROUP BY yields one row even when nothing matches, so the result is 0
    // rather than missing.
    stmt.step();
    return stmt.integer(0);
}

int64_t SqliteTransaction::countPasswordMails(const std::string& email, int64_t since) {
    auto& stmt =
        connection_->prepare("SELECT count(*) FROM password_mails WHERE email_lower = ?1 AND at >= ?2");
    stmt.bind(1, lowered(email)).bind(2, since);
    stmt.step();
    return stmt.integer(0);
}

std::vector<int64_t> SqliteTransaction::scoredLooks(const std::string& playerId) {
    auto& stmt = connection_->prepare("SELECT look_no FROM scores WHERE player_id = ?1 ORDER BY rowid");
    stmt.bind(1, playerId);
    std::vector<int64_t> numbers;
    while (stmt.step()) {
        numbers.push_back(stmt.integer(0));
    }
    return numbers;
}

// Steps the statement to its end, keeping the order of the query. The caller must have bound it
// and not stepped it yet, or the first row would be lost.
std::vector<Look> SqliteTransaction::readLooks(SqliteStatement& stmt) {
    std::vector<Look> looks;
    while (stmt.step()) {
        Look look;
        look.no = stmt.integer(0);
        look.memberId = stmt.text(1);
        look.memberFlag = static_cast<int>(stmt.integer(2));
        look.inShow = stmt.integer(3) != 0;
        look.saveData = stmt.text(4);
        look.goodsNo = stmt.integer(5);
        look.goodsTitle = stmt.text(6);
        look.pointSum = stmt.integer(7);
        look.voteCount = stmt.integer(8);
        look.mobile = static_cast<int>(stmt.integer(9));
        looks.push_back(std::move(look));
    }
    return looks;
}

std::optional<Look> SqliteTransaction::findLook(int64_t no) {
    auto& stmt = connection_->prepare("SELECT " LOOK_COLUMNS " FROM looks WHERE no = ?1");
    stmt.bind(1, no);
    auto looks = readLooks(stmt);
    if (looks.empty()) {
        return std::nullopt;
    }
    return looks.front();
}

// The query must take the member as ?1 and the goods number as ?2 and give its number in the first
// column. A pair with no row yet counts as 0.
int64_t SqliteTransaction::countOf(const char* sql, const std::string& memberId, int64_t goodsNo) {
    auto& stmt = connection_->prepare(sql);
    stmt.bind(1, memberId).bind(2, goodsNo);
    return stmt.step() ? stmt.integer(0) : 0;
}

// The total is that of the whole list, whatever start and limit are, and comes from the counters
// that adjustCounts() maintains.
LookPage SqliteTransaction::playerLooks(const std::string& memberId, int64_t goodsNo, int64_t start,
                                        int64_t limit) {
    LookPage page;
    page.total =
        countOf("SELECT saved FROM look_counts WHERE member_id = ?1 AND goods_no = ?2", memberId, goodsNo);
    page.looks = pageOf(SqliteRankBuckets::MyList, memberId, goodsNo, start, limit);
    return page;
}

LookPage SqliteTransaction::showLooks(ShowOrder order, int64_t goodsNo, const std::string& memberId,
                                      int64_t start, int64_t limit) {
    LookPage page;
    if (order == ShowOrder::Own) {
        page.total = countOf("SELECT shown FROM look_counts WHERE member_id = ?1 AND goods_no = ?2", memberId,
                             goodsNo);
    } else {
        // The Best and Newest lists are common to all members, so their total is kept per goods
        // number alone.
        auto& count = connection_->prepare("SELECT shown FROM show_counts WHERE goods_no = ?1");
        count.bind(1, goodsNo);
        page.total = count.step() ? count.integer(0) : 0;
    }
    // Outside Own the member is passed as empty, the same key under which adjustShowBuckets()
    // files the shared lists.
    page.looks = pageOf(bucketKind(order), order == ShowOrder::Own ? memberId : "", goodsNo, start, limit);
    return page;
}

std::vector<Look> SqliteTransaction::pageOf(SqliteRankBuckets::Kind kind, const std::string& member,
                                            int64_t goodsNo, int64_t start, int64_t limit) {
    auto position = buckets_->locate(kind, member, goodsNo, start);
    // SQLite takes a negative LIMIT as no limit at all, so the test keeps such a value from
    // returning the whole rest of the list. No position found likewise means an empty page.
    if (!position || limit <= 0) {
        return {};
    }
    auto& stmt = connection_->prepare(pageQuery(kind));
    // The bound brings the query near the start of the page and the offset skips the remaining
    // rows, so the number skipped stays small only as far as the located position is close.
    stmt.bind(1, goodsNo)
        .bind(2, member)
        .bind(3, position->k1)
        .bind(4, position->k2)
        .bind(5, position->sequenceBelow)
        .bind(6, limit)
        .bind(7, position->offset);
    return readLooks(stmt);
}

// Returns false while the id belongs to an account or an unexpired reservation; nothing is written
// then.
bool SqliteTransaction::reserveId(const std::string& id, int64_t now, int64_t expiresAt) {
    requireWrite();
    if (findAccount(id) || isReserved(id, now)) {
        return false;
    }
    // After the checks above, a conflict can only be with a reservation that has expired, and the
    // update takes it over with the new expiry.
    auto& stmt = connection_->prepare("INSERT INTO reservations (id, expires_at) VALUES (?1, ?2) "
                                      "ON CONFLICT (id) DO UPDATE SET expires_at = excluded.expires_at");
    stmt.bind(1, id).bind(2, expiresAt).run();
    // A few expired ones go with each new one: the sweep keeps pace and never takes long.
    auto& prune = connection_->prepare("DELETE FROM reservations WHERE id IN (SELECT id FROM reservations "
                                       "WHERE expires_at <= ?1 ORDER BY expires_at LIMIT ?2)");
    // The sweep compares with now, so the row just written survives it as long as expiresAt is
    // later than now.
    prune.bind(1, now).bind(2, kReservationsSweptAtOnce).run();
    return true;
}

void SqliteTransaction::releaseReservation(const std::string& id) {
    requireWrite();
    connection_->prepare("DELETE FROM reservations WHERE id = ?1").bind(1, id).run();
}

// Returns false when the id is taken, leaving the existing account and any reservation as they
// were. On success the reservation goes in the same transaction, so the id passes from reserved to
// owned in one step.
bool SqliteTransaction::createAccount(const NewAccount& account, int64_t now) {
    requireWrite();
    auto& stmt =
        connection_->prepare("INSERT INTO accounts (id, pass_hash, email, email_lower, flag, created_at) "
                             "VALUES (?1, ?2, ?3, ?4, ?5, ?6) ON CONFLICT (id) DO NOTHING");
    stmt.bind(1, account.id)
        .bind(2, account.passHash)
        .bind(3, account.email)
        .bind(4, lowered(account.email))
        .bind(5, account.flag)
        .bind(6, now)
        .run();
    if (changes() == 0) {
        return false;
    }
    releaseReservation(account.id);
    return true;
}

// The temporary password is cleared by the same statement, so it cannot outlive a change of the
// main one.
void SqliteTransaction::setPassword(const std::string& id, const std::string& passHash) {
    requireWrite();
    connection_
        ->prepare(
            "UPDATE accounts SET pass_hash = ?2, temp_pass_hash = '', temp_pass_expires = 0 WHERE id = ?1")
        .bind(1, id)
        .bind(2, passHash)
        .run();
}

// The main pass_hash is left alone: both hashes stand side by side until setPassword() or
// clearTempPassword() empties the temporary one.
void SqliteTransaction::setTempPassword(const std::string& id, const std::string& passHash,
                                        int64_t expiresAt) {
    requireWrite();
    connection_->prepare("UPDATE accounts SET temp_pass_hash = ?2, temp_pass_expires = ?3 WHERE id = ?1")
        .bind(1, id)
        .bind(2, passHash)
        .bind(3, expiresAt)
        .run();
}

void SqliteTransaction::clearTempPassword(const std::string& id) {
    setTempPassword(id, "", 0);
}

// Both columns must change together: email keeps the spelling given, while idsByEmail() searches
// only email_lower.
void SqliteTransaction::setEmail(const std::string& id, const std::string& email) {
    requireWrite();
    connection_->prepare("UPDATE accounts SET email = ?2, email_lower = ?3 WHERE id = ?1")
        .bind(1, id)
        .bind(2, email)
        .bind(3, lowered(email))
        .run();
}

void SqliteTransaction::setFriendLists(const std::string& id, const FriendLists& lists) {
    requireWrite();
    connection_
        ->prepare("UPDATE accounts SET friends = ?2, friend_temp = ?3, friend_request = ?4 WHERE id = ?1")
        .bind(1, id)
        .bind(2, lists.friends)
        .bind(3, lists.received)
        .bind(4, lists.sent)
        .run();
}

// ?3 is used twice, so a new session starts with its last use equal to its creation.
void SqliteTransaction::addSession(const std::string& tokenHash, const std::string& playerId, int64_t now) {
    requireWrite();
    connection_
        ->prepare(
            "INSERT INTO sessions (token_hash, player_id, created_at, last_used_at) VALUES (?1, ?2, ?3, ?3)")
        .bind(1, tokenHash)
        .bind(2, playerId)
        .bind(3, now)
        .run();
}

void SqliteTransaction::touchSession(const std::string& tokenHash, int64_t now) {
    requireWrite();
    connection_->prepare("UPDATE sessions SET last_used_at = ?2 WHERE token_hash = ?1")
        .bind(1, tokenHash)
        .bind(2, now)
        .run();
}

// Deletes the player's sessions except the kept one. A hash that matches none of them spares
// nothing.
void SqliteTransaction::endSessions(const std::string& playerId, const std::string& keptTokenHash) {
    requireWrite();
    connection_->prepare("DELETE FROM sessions WHERE player_id = ?1 AND token_hash <> ?2")
        .bind(1, playerId)
        .bind(2, keptTokenHash)
        .run();
}

// A session goes if it was last used by usedBy, created by createdBy, or is not among the newest
// keep. The newest are picked from all the player's sessions, including those the time limits
// remove, so fewer than keep may stay. With keep 2, usedBy 90 and createdBy 50, take sessions
// created at 60, 70 and 80 and last used at 99, 95 and 85: the first is third newest, the last is
// too long unused, and only the one from 70 stays.
void SqliteTransaction::pruneSessions(const std::string& playerId, int64_t usedBy, int64_t createdBy,
                                      int64_t keep) {
    requireWrite();
    connection_
        ->prepare("DELETE FROM sessions WHERE player_id = ?1 AND (last_used_at <= ?2 OR created_at <= ?3 OR "
                  "rowid NOT IN (SELECT rowid FROM sessions WHERE player_id = ?1 "
                  "ORDER BY created_at DESC, rowid DESC LIMIT ?4))")
        .bind(1, playerId)
        .bind(2, usedBy)
        .bind(3, createdBy)
        .bind(4, keep)
        .run();
}

void SqliteTransaction::addLoginFailure(const std::string& id, int64_t now) {
    requireWrite();
    connection_->prepare("INSERT INTO login_failures (player_id, at) VALUES (?1, ?2)")
        .bind(1, id)
        .bind(2, now)
        .run();
}

void SqliteTransaction::forgetLoginFailures(const std::string& id, int64_t before) {
    requireWrite();
    connection_->prepare("DELETE FROM login_failures WHERE player_id = ?1 AND at < ?2")
        .bind(1, id)
        .bind(2, before)
        .run();
}

// Stored in lower case, as countPasswordMails() and forgetPasswordMails() look it up, so spelling
// an address differently does not start a new count.
void SqliteTransaction::addPasswordMail(const std::string& email, int64_t now) {
    requireWrite();
    connection_->prepare("INSERT INTO password_mails (email_lower, at) VALUES (?1, ?2)")
        .bind(1, lowered(email))
        .bind(2, now)
        .run();
}

void SqliteTransaction::forgetPasswordMails(const std::string& email, int64_t before) {
    requireWrite();
    connection_->prepare("DELETE FROM password_mails WHERE email_lower = ?1 AND at < ?2")
        .bind(1, lowered(email))
        .bind(2, before)
        .run();
}

// saved and shown are changes, not totals. The first change for a member and goods number becomes
// the row's starting value; later ones are added. The callers check for a write transaction, and
// must pair each call with the matching bucket changes, or totals and pages would disagree.
void SqliteTransaction::adjustCounts(const std::string& memberId, int64_t goodsNo, int64_t saved,
                                     int64_t shown) {
    connection_
        ->prepare("INSERT INTO look_counts (member_id, goods_no, saved, shown) VALUES (?1, ?2, ?3, ?4) "
                  "ON CONFLICT (member_id, goods_no) DO UPDATE SET saved = saved + ?3, shown = shown + ?4")
        .bind(1, memberId)
        .bind(2, goodsNo)
        .bind(3, saved)
        .bind(4, shown)
        .run();
    if (shown != 0) {
        connection_
            ->prepare("INSERT INTO show_counts (goods_no, shown) VALUES (?1, ?2) "
                      "ON CONFLICT (goods_no) DO UPDATE SET shown = shown + ?2")
            .bind(1, goodsNo)
            .bind(2, shown)
            .run();
    }
}

// The increment belongs to the transaction, so a rollback takes it back. A counters row named
// 'entry_seq' must exist.
int64_t SqliteTransaction::nextEntrySeq() {
    auto& stmt = connection_->prepare(
        "UPDATE counters SET value = value + 1 WHERE name = 'entry_seq' RETURNING value");
    stmt.step();
    // The column has to be read while the statement stands on its row, so before run().
    int64_t value = stmt.integer(0);
    stmt.run();
    return value;
}

// Callers take this before they change the look, since a bucket entry can only be removed under
// the keys it was added with. The values fill Ranks by position, so the column order follows its
// fields.
std::optional<SqliteTransaction::Ranks> SqliteTransaction::ranksOf(int64_t no) {
    auto& stmt = connection_->prepare(
        "SELECT member_id, goods_no, in_show, entry_seq, point_sum, vote_count FROM looks WHERE no = ?1");
    stmt.bind(1, no);
    if (!stmt.step()) {
        return std::nullopt;
    }
    return Ranks{stmt.text(0),    stmt.integer(1), stmt.integer(2) != 0,
                 stmt.integer(3), stmt.integer(4), stmt.integer(5)};
}

// Files or removes one look in the three show lists. Newest and Own are ordered by sequence alone
// and pass 0 for both keys, as their page queries expect. MyList is not touched, because being
// shown does not affect it.
void SqliteTransaction::adjustShowBuckets(const Ranks& ranks, int64_t delta) {
    buckets_->adjust(SqliteRankBuckets::Best, "", ranks.goodsNo, ranks.pointSum, ranks.voteCount,
                     ranks.entrySeq, delta);
    buckets_->adjust(SqliteRankBuckets::Newest, "", ranks.goodsNo, 0, 0, ranks.entrySeq, delta);
    buckets_->adjust(SqliteRankBuckets::Own, ranks.memberId, ranks.goodsNo, 0, 0, ranks.entrySeq, delta);
}

std::optional<int64_t> SqliteTransaction::readListsVersion(SqliteConnection& connection) {
    auto& stmt = connection.prepare("SELECT value FROM counters WHERE name = 'lists_version'");
    return stmt.step() ? std::optional<int64_t>(stmt.integer(0)) : std::nullopt;
}

std::optional<int64_t> SqliteTransaction::listsVersion() {
    auto number = listsNumber();
    return number ? std::optional<int64_t>(store_.listsStamp(*number)) : std::nullopt;
}

std::optional<int64_t> SqliteTransaction::listsNumber() {
    return readListsVersion(*connection_);
}

// The counter moves inside the transaction and the flag only tells commit() to publish it, so a
// rolled back change never reaches the store. Two changes in one transaction raise the counter by
// 2 but are published once.
void SqliteTransaction::listsChanged() {
    connection_->prepare("UPDATE counters SET value = value + 1 WHERE name = 'lists_version'").run();
    listsChanged_ = true;
}

int64_t SqliteTransaction::addLook(const NewLook& look, int64_t now) {
    requireWrite();
    auto account = findAccount(look.memberId);
    // The account is needed for its flag, which is copied into the look and is not updated by the
    // methods here if the account's changes later.
    if (!account) {
        throw StoreError("look for an unknown account");
    }
    auto& stmt = connection_->prepare(
        "INSERT INTO looks (member_id, member_flag, goods_no, goods_title, save_data, mobile, created_at) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
    stmt.bind(1, look.memberId)
        .bind(2, account->flag)
        .bind(3, look.goodsNo)
        .bind(4, look.goodsTitle)
        .bind(5, look.saveData)
        .bind(6, look.mobile)
        .bind(7, now)
        .run();
    // Must be read before adjustCounts(), whose own inserts would replace the connection's last
    // rowid.
    int64_t no = sqlite3_last_insert_rowid(connection_->handle());
    adjustCounts(look.memberId, look.goodsNo, 1, 0);
    // MyList is ordered by no, so no serves as the sequence. The look is counted as saved but not
    // shown, and enters the show lists only through setInShow().
    buckets_->adjust(SqliteRankBuckets::MyList, look.memberId, look.goodsNo, 0, 0, no, 1);
    listsChanged();
    return no;
}

void SqliteTransaction::setInShow(int64_t no, bool inShow) {
    requireWrite();
    auto ranks = ranksOf(no);
    // Without the test for an unchanged state, showing a look twice would count it twice.
    if (!ranks || ranks->inShow == inShow) {
        return;
    }
    if (inShow) {
        // Each entry takes a fresh number, so a look shown again comes first in Newest. The new
        // number replaces the old in ranks, so that row and buckets agree. On leaving, the stored
        // number is used instead: a look that entered as 12, left and came back as 40 gives -1 at
        // 12, then +1 at 40.
        ranks->entrySeq = nextEntrySeq();
        connection_->prepare("UPDATE looks SET in_show = 1, entry_seq = ?2 WHERE no = ?1")
            .bind(1, no)
            .bind(2, ranks->entrySeq)
            .run();
    } else {
        connection_->prepare("UPDATE looks SET in_show = 0 WHERE no = ?1").bind(1, no).run();
    }
    adjustCounts(ranks->memberId, ranks->goodsNo, 0, inShow ? 1 : -1);
    adjustShowBuckets(*ranks, inShow ? 1 : -1);
    listsChanged();
}

void SqliteTransaction::deleteLook(int64_t no) {
    requireWrite();
    // Read before the DELETE, after which the member, the goods number and the keys needed below
    // would be gone.
    auto ranks = ranksOf(no);
    if (!ranks) {
        return;
    }
    connection_->prepare("DELETE FROM looks WHERE no = ?1").bind(1, no).run();
    adjustCounts(ranks->memberId, ranks->goodsNo, -1, ranks->inShow ? -1 : 0);
    buckets_->adjust(SqliteRankBuckets::MyList, ranks->memberId, ranks->goodsNo, 0, 0, no, -1);
    if (ranks->inShow) {
        adjustShowBuckets(*ranks, -1);
    }
    listsChanged();
}

// Returns false for an unknown look and for a second score by the same player, in both cases
// changing nothing.
bool SqliteTransaction::addScore(const std::string& playerId, int64_t lookNo, int points, int64_t now) {
    requireWrite();
    auto ranks = ranksOf(lookNo);
    if (!ranks) {
        return false;
    }
    connection_
        ->prepare("INSERT INTO scores (player_id, look_no, points, at) VALUES (?1, ?2, ?3, ?4) "
                  "ON CONFLICT (player_id, look_no) DO NOTHING")
        .bind(1, playerId)
        .bind(2, lookNo)
        .bind(3, points)
        .bind(4, now)
        .run();
    if (changes() == 0) {
        return false;
    }
    connection_
        ->prepare("UPDATE looks SET point_sum = point_sum + ?2, vote_count = vote_count + 1 WHERE no = ?1")
        .bind(1, lookNo)
        .bind(2, points)
        .run();
    // In Best the look moves from its old keys to its new ones. With 20 points from 4 votes, a
    // score of 5 gives -1 at (20, 4) and +1 at (25, 5). The other lists do not sort by points and
    // need no change.
    if (ranks->inShow) {
        buckets_->adjust(SqliteRankBuckets::Best, "", ranks->goodsNo, ranks->pointSum, ranks->voteCount,
                         ranks->entrySeq, -1);
        buckets_->adjust(SqliteRankBuckets::Best, "", ranks->goodsNo, ranks->pointSum + points,
                         ranks->voteCount + 1, ranks->entrySeq, 1);
    }
    // Called even for a look that is not shown, because its owner's list also carries the points
    // and votes.
    listsChanged();
    return true;
}

} // namespace velmira

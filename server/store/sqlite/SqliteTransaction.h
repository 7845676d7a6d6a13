/*
 * Declares the SQLite form of a write transaction, which also serves reads: one class covers both,
 * and a flag set at construction decides whether the changing methods are allowed. The public part
 * answers queries and records changes; the private part keeps totals, rank buckets and the lists
 * version in step with the looks. An object owns its connection from construction to destruction,
 * and all its methods share that connection and its prepared statements.
 */
#pragma once

#include "store/Store.h"
#include "store/sqlite/SqliteConnection.h"
#include "store/sqlite/SqliteRankBuckets.h"

#include <memory>
#include <mutex>

namespace velmira {

class SqliteStore;

// A transaction on one pooled connection: BEGIN for reads, BEGIN IMMEDIATE
// (under the store's write mutex) for writes. Rolled back unless committed.
class SqliteTransaction : public WriteTransaction {
public:
    // With write set, this blocks until the store's write mutex is free, so a thread must not open
    // a second write transaction while it holds one.
    SqliteTransaction(SqliteStore& store, bool write);
    ~SqliteTransaction() override;

    std::optional<Account> findAccount(const std::string& id) override;
    std::vector<std::string> idsByEmail(const std::string& email) override;
    bool isReserved(const std::string& id, int64_t now) override;
    std::optional<Session> findSession(const std::string& tokenHash) override;
    int64_t countLoginFailures(const std::string& id, int64_t since) override;
    int64_t countPasswordMails(const std::string& email, int64_t since) override;
    std::vector<int64_t> scoredLooks(const std::string& playerId) override;
    std::optional<Look> findLook(int64_t no) override;
    LookPage playerLooks(const std::string& memberId, int64_t goodsNo, int64_t start, int64_t limit) override;
    LookPage showLooks(ShowOrder order, int64_t goodsNo, const std::string& memberId, int64_t start,
                       int64_t limit) override;
    std::optional<int64_t> listsVersion() override;

    bool reserveId(const std::string& id, int64_t now, int64_t expiresAt) override;
    void releaseReservation(const std::string& id) override;
    bool createAccount(const NewAccount& account, int64_t now) override;
    void setPassword(const std::string& id, const std::string& passHash) override;
    void setTempPassword(const std::string& id, const std::string& passHash, int64_t expiresAt) override;
    void clearTempPassword(const std::string& id) override;
    void setEmail(const std::string& id, const std::string& email) override;
    void setFriendLists(const std::string& id, const FriendLists& lists) override;
    void addSession(const std::string& tokenHash, const std::string& playerId, int64_t now) override;
    void touchSession(const std::string& tokenHash, int64_t now) override;
    void endSessions(const std::string& playerId, const std::string& keptTokenHash) override;
    // usedBy and createdBy are points in time, both inclusive; keep is a number of sessions.
    void pruneSessions(const std::string& playerId, int64_t usedBy, int64_t createdBy, int64_t keep) override;
    void addLoginFailure(const std::string& id, int64_t now) override;
    void forgetLoginFailures(const std::string& id, int64_t before) override;
    void addPasswordMail(const std::string& email, int64_t now) override;
    void forgetPasswordMails(const std::string& email, int64_t before) override;
    int64_t addLook(const NewLook& look, int64_t now) override;
    void setInShow(int64_t no, bool inShow) override;
    void deleteLook(int64_t no) override;
    bool addScore(const std::string& playerId, int64_t lookNo, int points, int64_t now) override;
    void commit() override;

    // The lists version as the file holds it (listsVersion() is the store's stamp of it).
    std::optional<int64_t> listsNumber();
    // Static, taking the connection as an argument, so the version can be read without a
    // transaction object.
    static std::optional<int64_t> readListsVersion(SqliteConnection& connection);

private:
    // What a look's place in the lists depends on.
    struct Ranks {
        std::string memberId;
        int64_t goodsNo = 0;
        bool inShow = false;
        // Changes when the look enters the show, not when it leaves.
        int64_t entrySeq = 0;
        int64_t pointSum = 0;
        int64_t voteCount = 0;
    };

    // Throws StoreError in a read transaction. The public changing methods call it, directly or
    // through another, before they write.
    void requireWrite() const;
    std::optional<Ranks> ranksOf(int64_t no);
    void adjustShowBuckets(const Ranks& ranks, int64_t delta);
    std::vector<Look> pageOf(SqliteRankBuckets::Kind kind, const std::string& member, int64_t goodsNo,
                             int64_t start, int64_t limit);
    int64_t changes() const;
    int64_t nextEntrySeq();
    void listsChanged();
    void adjustCounts(const std::string& memberId, int64_t goodsNo, int64_t saved, int64_t shown);
    int64_t countOf(const char* sql, const std::string& memberId, int64_t goodsNo);
    std::vector<Look> readLooks(SqliteStatement& stmt);

    // A reference, so the store must outlive the transaction.
    SqliteStore& store_;
    // Empty for reads. Declared before the connection and the buckets, so it is destroyed after
    // them and the mutex is released last.
    std::unique_lock<std::mutex> writeLock_;
    std::unique_ptr<SqliteConnection> connection_;
    // Works on the connection above, so it is built only once that has been taken.
    std::unique_ptr<SqliteRankBuckets> buckets_;
    bool write_;
    // True from BEGIN until COMMIT succeeds; tells the destructor whether to roll back.
    bool open_ = false;
    // Set by listsChanged() and read by commit().
    bool listsChanged_ = false;
};

} // namespace velmira

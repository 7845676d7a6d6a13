#pragma once

#include <memory>
#include <string>

#include <pqxx/transaction_base>

#include "store/ListsVersionBoard.h"
#include "store/Store.h"
#include "store/postgres/PostgresPool.h"

namespace velmira {

// One request's transaction on a pooled connection, at READ COMMITTED (a read runs its
// statements without BEGIN, which at that level is the same). A write locks the
// account and look rows it reads until it ends, so a request that checks and then changes a
// player or a look never races another request on the same rows, even on another server
// instance; counters are raised in place, so simultaneous scores add up exactly. A page and its
// total come from one statement, so from one snapshot. A read takes a fresh snapshot for every
// statement, which is what keeps listsVersion() safe for caching: the version is read before
// the snapshot of the list that is cached under it.
class PostgresTransaction : public WriteTransaction {
public:
    enum class Mode { Read, Write };

    // Takes a connection and begins the transaction; throws what libpqxx throws.
    // Moves of the lists version that this transaction makes are raised on `listsVersion`.
    PostgresTransaction(PostgresPool& pool, Mode mode, ListsVersionBoard& listsVersion);
    ~PostgresTransaction() override;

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
    void pruneSessions(const std::string& playerId, int64_t usedBy, int64_t createdBy, int64_t keep) override;
    void addLoginFailure(const std::string& id, int64_t now) override;
    void forgetLoginFailures(const std::string& id, int64_t before) override;
    void addPasswordMail(const std::string& email, int64_t now) override;
    void forgetPasswordMails(const std::string& email, int64_t before) override;
    int64_t addLook(const NewLook& look, int64_t now) override;
    void setInShow(int64_t no, bool inShow) override;
    void deleteLook(int64_t no) override;
    bool addScore(const std::string& playerId, int64_t lookNo, int points, int64_t now) override;

    // Commits; after a change to a list of looks, moves the lists version on and announces it to
    // every instance. The version moves only once the change is visible, so a reply cached under
    // the old version was right for it.
    void commit() override;

private:
    // The list kinds of the bucket table.
    enum class ListKind : short { Player = 0, Newest = 1, Own = 2, Best = 3 };

    template <typename... Args> pqxx::result run(const char* statement, const Args&... args);
    const char* locking(const char* readStatement, const char* writeStatement) const;
    LookPage page(ListKind kind, const std::string& memberId, int64_t goodsNo, int64_t start, int64_t limit);

    void bumpListsVersion();
    void open();

    PostgresPool& pool_;
    ListsVersionBoard& listsVersion_;
    std::unique_ptr<PostgresPool::Lease> lease_;
    std::unique_ptr<pqxx::transaction_base> tx_;
    Mode mode_;
    bool listsChanged_ = false;
};

} // namespace velmira

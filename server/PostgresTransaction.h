#pragma once

#include <memory>
#include <string>

#include <pqxx/transaction_base>

#include "PostgresPool.h"
#include "Store.h"

namespace velmira {

// One request's transaction on a pooled connection. A read runs at REPEATABLE READ, so a list
// and its total come from one snapshot. A write runs at READ COMMITTED and locks the account
// and look rows it reads until it ends, so a request that checks and then changes a player or
// a look never races another request on the same rows, even on another server instance;
// counters are raised in place, so simultaneous scores add up exactly.
class PostgresTransaction : public WriteTransaction {
public:
    enum class Mode { Read, Write };

    // Begins the transaction; throws what libpqxx throws (the lease is then discarded).
    PostgresTransaction(std::unique_ptr<PostgresPool::Lease> lease, Mode mode);
    ~PostgresTransaction() override;

    std::optional<Account> findAccount(const std::string& id) override;
    std::vector<std::string> idsByEmail(const std::string& email) override;
    bool isReserved(const std::string& id, int64_t now) override;
    std::optional<std::string> sessionPlayer(const std::string& tokenHash) override;
    int64_t countLoginFailures(const std::string& id, int64_t since) override;
    int64_t countPasswordMails(const std::string& email, int64_t since) override;
    std::vector<int64_t> scoredLooks(const std::string& playerId) override;
    std::optional<Look> findLook(int64_t no) override;
    LookPage playerLooks(const std::string& memberId, int64_t goodsNo, int64_t start, int64_t limit) override;
    LookPage showLooks(ShowOrder order, int64_t goodsNo, const std::string& memberId, int64_t start,
                       int64_t limit) override;

    bool reserveId(const std::string& id, int64_t now, int64_t expiresAt) override;
    void releaseReservation(const std::string& id) override;
    bool createAccount(const NewAccount& account, int64_t now) override;
    void setPassword(const std::string& id, const std::string& passHash) override;
    void setTempPassword(const std::string& id, const std::string& passHash, int64_t expiresAt) override;
    void clearTempPassword(const std::string& id) override;
    void setEmail(const std::string& id, const std::string& email) override;
    void setFriendLists(const std::string& id, const FriendLists& lists) override;
    void addSession(const std::string& tokenHash, const std::string& playerId, int64_t now) override;
    void addLoginFailure(const std::string& id, int64_t now) override;
    void forgetLoginFailures(const std::string& id, int64_t before) override;
    void addPasswordMail(const std::string& email, int64_t now) override;
    void forgetPasswordMails(const std::string& email, int64_t before) override;
    int64_t addLook(const NewLook& look, int64_t now) override;
    void setInShow(int64_t no, bool inShow) override;
    void deleteLook(int64_t no) override;
    bool addScore(const std::string& playerId, int64_t lookNo, int points, int64_t now) override;

    void commit() override;

private:
    // The list kinds of the bucket table.
    enum class ListKind : short { Player = 0, Newest = 1, Own = 2, Best = 3 };

    template <typename... Args> pqxx::result run(const char* statement, Args&&... args);
    const char* locking(const char* readStatement, const char* writeStatement) const;
    LookPage page(ListKind kind, const std::string& memberId, int64_t goodsNo, int64_t start, int64_t limit);

    std::unique_ptr<PostgresPool::Lease> lease_;
    std::unique_ptr<pqxx::transaction_base> tx_;
    Mode mode_;
};

} // namespace velmira

#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace velmira {

// Thrown by a store when the database itself fails (I/O, lost connection,
// constraint the handlers did not expect). The handler answers result 3.
class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The three friend lists of one player, each a '#'-list text exactly as stored.
struct FriendLists {
    std::string friends;
    std::string received;
    std::string sent;

    bool operator==(const FriendLists&) const = default;
};

struct Account {
    std::string id;
    std::string passHash;
    std::string email;
    int flag = 0;
    FriendLists lists;
    std::string tempPassHash; // empty when no temporary password is pending
    int64_t tempPassExpiresAt = 0;
};

// One login of a player, found by the hash of its token.
struct Session {
    std::string playerId;
    int64_t createdAt = 0;
    int64_t lastUsedAt = 0;
};

struct NewAccount {
    std::string id;
    std::string passHash;
    std::string email;
    int flag = 0;
};

struct NewLook {
    std::string memberId;
    std::string saveData;
    int64_t goodsNo = 0;
    std::string goodsTitle;
    int mobile = 1;
};

// One stored look. `no` is both the look's number in the player's list and
// the number it is scored by in the show; numbers are never reused.
struct Look {
    int64_t no = 0;
    std::string memberId;
    int memberFlag = 0;
    bool inShow = false;
    std::string saveData;
    int64_t goodsNo = 0;
    std::string goodsTitle;
    int64_t pointSum = 0;
    int64_t voteCount = 0;
    int mobile = 1;
};

struct LookPage {
    int64_t total = 0; // looks in the whole list, not only in this page
    std::vector<Look> looks;
};

// The orders of the fashion-show list.
enum class ShowOrder {
    Best = 0,   // sum of scores, then number of scores, then newest entry
    Newest = 1, // newest entry first
    Own = 2,    // the asking player's entries, newest entry first
};

// All times are seconds since the epoch, supplied by the caller.
class ReadTransaction {
public:
    virtual ~ReadTransaction() = default;

    virtual std::optional<Account> findAccount(const std::string& id) = 0;
    // IDs registered with the address (compared without case), oldest account first.
    virtual std::vector<std::string> idsByEmail(const std::string& email) = 0;
    virtual bool isReserved(const std::string& id, int64_t now) = 0;
    // The session a token hash belongs to, live or not.
    virtual std::optional<Session> findSession(const std::string& tokenHash) = 0;
    virtual int64_t countLoginFailures(const std::string& id, int64_t since) = 0;
    virtual int64_t countPasswordMails(const std::string& email, int64_t since) = 0;
    // Look numbers the player has scored, in the order scored.
    virtual std::vector<int64_t> scoredLooks(const std::string& playerId) = 0;
    virtual std::optional<Look> findLook(int64_t no) = 0;
    // A player's looks of one collection, newest first.
    virtual LookPage playerLooks(const std::string& memberId, int64_t goodsNo, int64_t start,
                                 int64_t limit) = 0;
    // Looks in the show of one collection; memberId is used by ShowOrder::Own only.
    virtual LookPage showLooks(ShowOrder order, int64_t goodsNo, const std::string& memberId, int64_t start,
                               int64_t limit) = 0;
    // A number that changes with every committed change to any list of looks
    // (save, enter, withdraw, delete, score), so that list replies can be
    // cached; none when the store keeps no such number.
    virtual std::optional<int64_t> listsVersion() { return std::nullopt; }
};

// A write transaction holds the store's write lock from begin to commit or
// destruction; destroying it without commit() rolls every change back.
class WriteTransaction : public ReadTransaction {
public:
    // Reserves the ID until expiresAt; false when an account or an unexpired
    // reservation holds it. It also removes up to kReservationsSweptAtOnce
    // expired reservations, the oldest first.
    static constexpr int64_t kReservationsSweptAtOnce = 64;
    virtual bool reserveId(const std::string& id, int64_t now, int64_t expiresAt) = 0;
    virtual void releaseReservation(const std::string& id) = 0;
    // False (and no change) when an account with that ID exists. Also
    // releases any reservation of the ID.
    virtual bool createAccount(const NewAccount& account, int64_t now) = 0;
    // Sets the password hash and drops any pending temporary password.
    virtual void setPassword(const std::string& id, const std::string& passHash) = 0;
    virtual void setTempPassword(const std::string& id, const std::string& passHash, int64_t expiresAt) = 0;
    virtual void clearTempPassword(const std::string& id) = 0;
    virtual void setEmail(const std::string& id, const std::string& email) = 0;
    virtual void setFriendLists(const std::string& id, const FriendLists& lists) = 0;
    // A new session, created and last used now.
    virtual void addSession(const std::string& tokenHash, const std::string& playerId, int64_t now) = 0;
    virtual void touchSession(const std::string& tokenHash, int64_t now) = 0;
    // Ends every session of the player but the one whose hash is kept (none when empty).
    virtual void endSessions(const std::string& playerId, const std::string& keptTokenHash) = 0;
    // Ends the player's sessions last used at or before `usedBy`, those created at
    // or before `createdBy`, and all but the `keep` newest.
    virtual void pruneSessions(const std::string& playerId, int64_t usedBy, int64_t createdBy,
                               int64_t keep) = 0;
    virtual void addLoginFailure(const std::string& id, int64_t now) = 0;
    virtual void forgetLoginFailures(const std::string& id, int64_t before) = 0;
    virtual void addPasswordMail(const std::string& email, int64_t now) = 0;
    virtual void forgetPasswordMails(const std::string& email, int64_t before) = 0;
    // Returns the new look's number.
    virtual int64_t addLook(const NewLook& look, int64_t now) = 0;
    // Entering makes the look the newest entry; withdrawing keeps its scores.
    virtual void setInShow(int64_t no, bool inShow) = 0;
    virtual void deleteLook(int64_t no) = 0;
    // Records the player's score and adds it to the look's sum and count;
    // false (and no change) when the player has scored that look before.
    virtual bool addScore(const std::string& playerId, int64_t lookNo, int points, int64_t now) = 0;

    virtual void commit() = 0;
};

// One transaction per request: a request that may change anything opens a
// write transaction, every other request a read transaction.
class Store {
public:
    virtual ~Store() = default;
    virtual std::unique_ptr<ReadTransaction> beginRead() = 0;
    virtual std::unique_ptr<WriteTransaction> beginWrite() = 0;
    // The lists version, when the store knows it without asking the database:
    // every committed change to a list has moved it by the time it is read.
    virtual std::optional<int64_t> knownListsVersion() const { return std::nullopt; }
    // Whether the database answers a trivial query now: what a readiness probe asks. Bounded in
    // time (a busy pool is waited for a second at most, a new connection for its connect
    // timeout) and never throws.
    virtual bool answers() = 0;
};

} // namespace velmira

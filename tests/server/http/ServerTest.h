#pragma once

#include "PgTestDatabase.h"
#include "ServerProcess.h"
#include "common/FormCodec.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <httplib.h>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using Fields = std::vector<std::pair<std::string, std::string>>;

// A fresh server per test: a new SQLite file (or the database named by
// VELMIRA_TEST_DB, where IDs and collections carry a per-test prefix so tests
// never meet) and its own mail outbox.
class ServerTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Flags a suite adds to every start of its server.
    virtual std::vector<std::string> extraFlags() const { return {}; }
    // A suite whose server's clock moves needs a PostgreSQL database of its
    // own: a server that thinks it is later ends other tests' reservations.
    virtual bool needsOwnDatabase() const { return false; }

    // Posts the fields (APPNAME added) to /4_velmira/<endpoint>; the decoded
    // reply, empty on a transport failure.
    velmira::FormVars call(const std::string& endpoint, Fields fields);
    httplib::Result postRaw(const std::string& endpoint, const std::string& body);
    std::unique_ptr<httplib::Client> client() const;

    // An ID unique to this test: the prefix and then `role`, 8 characters at most.
    std::string id(const std::string& role) const { return prefix_ + role; }
    std::string email(const std::string& role) const { return prefix_ + role + "@ex.com"; }
    // Joins (steps 1 and 2) and answers the session token.
    std::string join(const std::string& who, const std::string& pass = "pass1234",
                     const std::string& flag = "5");
    // Saves a look for a joined player and answers its number (from the my-list).
    int64_t saveLook(const std::string& who, const std::string& token, const std::string& code = kCode);
    velmira::FormVars showList(int kind, const std::string& who = "", int64_t start = 0, int64_t limit = 100);
    velmira::FormVars myList(const std::string& who, int64_t start = 0, int64_t limit = 100);
    std::vector<std::filesystem::path> outboxMails() const;

    static std::vector<std::vector<std::string>> records(const std::string& list);
    bool usesSqlite() const { return sqlitePath_.size() > 0; }
    // Starts the server again (after terminate()), with `flags` added and,
    // when set, that many descriptors.
    bool restart(const std::vector<std::string>& flags = {}, int descriptors = 0);

    static constexpr const char* kCode = "0#3,5,0,0#2,0,1#0,4,0,0,0";

    std::filesystem::path dir_;
    std::string sqlitePath_;
    std::string dbUrl_;
    std::string prefix_;
    std::string goods_; // this test's collection number
    std::unique_ptr<velmira::test::PgTestDatabase> ownDatabase_;
    ServerProcess server_;
    std::unique_ptr<httplib::Client> client_;
};

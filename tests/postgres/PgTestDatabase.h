#pragma once

#include <string>

namespace velmira::test {

// A fresh, empty database on the throw-away cluster named by VELMIRA_TEST_PG_URL, dropped again
// on destruction, so tests that run at the same time never see each other's rows.
class PgTestDatabase {
public:
    PgTestDatabase();
    ~PgTestDatabase();
    PgTestDatabase(const PgTestDatabase&) = delete;
    PgTestDatabase& operator=(const PgTestDatabase&) = delete;

    // True when the environment names a cluster; tests skip themselves otherwise.
    static bool available();
    const std::string& url() const { return url_; }

private:
    std::string adminUrl_;
    std::string name_;
    std::string url_;
};

} // namespace velmira::test

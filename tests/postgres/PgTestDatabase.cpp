/*
 * Creates a randomly named database over a short administrative connection and drops it over
 * another. Tests get the cluster's URL with just the database name swapped, so user, host and
 * parameters carry over. Call available() before constructing: the constructor makes a string of
 * the variable's value, which must not be null.
 */
#include "PgTestDatabase.h"

#include <cstdlib>
#include <random>
#include <stdexcept>

#include <pqxx/pqxx>

namespace velmira::test {

namespace {

const char* clusterUrl() {
    return std::getenv("VELMIRA_TEST_PG_URL");
}

// Swaps the database name of a postgresql://user@host/NAME?params URL.
std::string withDatabase(const std::string& url, const std::string& name) {
    auto slash = url.find('/', url.find("://") + 3);
    if (slash == std::string::npos) {
        throw std::invalid_argument("no database in " + url);
    }
    auto end = url.find('?', slash);
    return url.substr(0, slash + 1) + name + (end == std::string::npos ? "" : url.substr(end));
}

std::string randomName() {
    std::random_device random;
    std::uniform_int_distribution<unsigned long long> digits;
    return "t" + std::to_string(digits(random));
}

} // namespace

bool PgTestDatabase::available() {
    return clusterUrl() != nullptr && *clusterUrl() != '\0';
}

PgTestDatabase::PgTestDatabase() : adminUrl_(clusterUrl()), name_(randomName()) {
    pqxx::connection admin(adminUrl_);
    pqxx::nontransaction tx(admin);
    // PostgreSQL refuses CREATE DATABASE inside a transaction block, hence the nontransaction.
    tx.exec("CREATE DATABASE " + tx.quote_name(name_));
    url_ = withDatabase(adminUrl_, name_);
}

PgTestDatabase::~PgTestDatabase() {
    try {
        pqxx::connection admin(adminUrl_);
        pqxx::nontransaction tx(admin);
        // FORCE ends sessions still open on the database, which would otherwise block the drop.
        tx.exec("DROP DATABASE IF EXISTS " + tx.quote_name(name_) + " WITH (FORCE)");
    } catch (const std::exception&) {
        // The cluster goes away with the test run anyway.
    }
}

} // namespace velmira::test

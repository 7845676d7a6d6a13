#pragma once

#include <pqxx/connection>

namespace velmira {

// Every statement the PostgreSQL store runs, prepared once per connection; values only ever
// travel as parameters.
class PostgresStatements {
public:
    static void prepare(pqxx::connection& connection);
};

} // namespace velmira

#pragma once

#include "store/Store.h"

#include <cstddef>
#include <memory>
#include <string>

namespace velmira {

// Opens the store a --db setting names: "sqlite:PATH" (claimed, see SqliteStore::Use) or
// "postgresql://..." (shared by any number of instances).
class StoreFactory {
public:
    // Null with a message in `error` when the URL is not understood or the
    // database cannot be opened. A PostgreSQL cluster that does not answer yet
    // is no error: that store connects when it does. `connections` bounds the
    // store's pool of connections; 0 sizes it from the machine.
    static std::unique_ptr<Store> open(const std::string& url, std::string& error,
                                       std::size_t connections = 0);
    // Twice the usable cores: a request holds its connection while it waits for the
    // disk or the network, and more than that only queue inside the database.
    static std::size_t defaultConnections();
};

} // namespace velmira

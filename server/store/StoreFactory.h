#pragma once

#include "store/Store.h"

#include <cstddef>
#include <memory>
#include <string>

namespace velmira {

// Opens the store a --db setting names: "sqlite:PATH" or "postgresql://...".
class StoreFactory {
public:
    // Null with a message in `error` when the URL is not understood or the
    // database cannot be opened. `connections` bounds a PostgreSQL store's pool: one per
    // request thread.
    static std::unique_ptr<Store> open(const std::string& url, std::string& error,
                                       std::size_t connections = 64);
};

} // namespace velmira

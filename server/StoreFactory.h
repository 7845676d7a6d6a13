#pragma once

#include "Store.h"

#include <memory>
#include <string>

namespace velmira {

// Opens the store a --db setting names: "sqlite:PATH" or "postgresql://...".
class StoreFactory {
public:
    // Null with a message in `error` when the URL is not understood or the
    // database cannot be opened.
    static std::unique_ptr<Store> open(const std::string& url, std::string& error);
};

} // namespace velmira

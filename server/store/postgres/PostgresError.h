#pragma once

#include <exception>
#include <string>

#include "store/Store.h"

namespace velmira {

// libpq's messages run over several lines (a hint on the next, tab-indented); a log line is one.
std::string oneLine(std::string text);

// The StoreError for what libpqxx threw: `context` and the library's message, on one line.
StoreError postgresError(const char* context, const std::exception& e);

} // namespace velmira

#pragma once

namespace velmira {

// The outcome codes of every reply's `result`, one meaning across all endpoints.
namespace Result {
constexpr int Ok = 0;
constexpr int Taken = 1;       // join step 1: the ID is already in use
constexpr int NoSuchId = 1;    // login
constexpr int NoSuchEmail = 1; // find ID, find password
constexpr int WrongPassword = 2;
constexpr int Refused = 3; // malformed, not allowed, or a server fault; nothing changed
} // namespace Result

} // namespace velmira

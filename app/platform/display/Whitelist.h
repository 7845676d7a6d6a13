#pragma once

#include <string>
#include <vector>

namespace velmira {

/// The characters a field accepts, in the notation "a-z 0-9": read left to right, two characters joined by
/// "-" stand for every character from the first to the second in code order, any other character (the space
/// included) for itself. "A-Z a-z 0-9 @.-_" therefore admits "/" and ":" (inside "." to "_") but not "-".
/// An empty notation admits everything.
class Whitelist {
public:
    Whitelist() = default;
    explicit Whitelist(const std::string& notation);

    bool admits(char32_t c) const;
    bool empty() const { return !restricted_; }
    const std::string& notation() const { return notation_; }

private:
    struct Range {
        char32_t first;
        char32_t last;
    };
    std::string notation_;
    std::vector<Range> ranges_;
    bool restricted_ = false;
};

} // namespace velmira

#pragma once

#include <string>
#include <vector>

namespace velmira {

/// Opens web addresses with the desktop's opener (xdg-open), started directly with the address as its one
/// argument: no shell ever sees it.
class UrlOpener {
public:
    ~UrlOpener();
    /// False when the address is empty, could pass for an option, or no opener could be started.
    bool open(const std::string& url);
    /// Collects openers that have finished.
    void reap();

private:
    std::vector<int> children_;
};

} // namespace velmira

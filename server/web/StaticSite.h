#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmira {

// The built web game served beside the API on the same origin: files of one folder, answered to GET
// and HEAD. A request path never leaves that folder (no "..", no hidden names, no symbolic link
// that points out of it). A file with a ".gz" twin is sent compressed to a browser that accepts gzip.
// Files whose names carry their content's hash are kept for good; the page, its manifest and its
// service worker are revalidated on every visit; the rest carries a validator and may be kept an hour.
class StaticSite {
public:
    struct Header {
        std::string name;
        std::string value;
    };
    struct Answer {
        int status = 404;
        std::vector<Header> headers;
        std::string body;
    };

    // False when the folder does not exist or holds no index.html.
    bool open(const std::filesystem::path& folder, std::string& error);
    bool isOpen() const { return !root_.empty(); }

    // method and target as they came ("/", "/velmira.wasm?v=2"), acceptEncoding and ifNoneMatch the
    // request's headers ("" when absent). Nothing when the target is not one of the site's files.
    std::optional<Answer> answer(std::string_view method, std::string_view target,
                                 std::string_view acceptEncoding, std::string_view ifNoneMatch) const;

    static std::string_view contentType(std::string_view fileName);
    static std::string_view cacheControl(std::string_view fileName);

private:
    std::optional<std::filesystem::path> resolve(std::string_view target) const;

    std::filesystem::path root_;
};

} // namespace velmira

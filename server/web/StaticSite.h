#pragma once

#include "web/FileCache.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmira {

// The built web game served beside the API on the same origin: files of one folder, answered to GET
// and HEAD. Every file sent, a ".gz" twin too, lies inside that folder once its links are followed;
// request paths hold no "..", no hidden names. A file with a ".gz" twin is sent compressed to a
// browser that accepts gzip. Each file's bytes are held once, shared by every reply that sends them.
class StaticSite {
public:
    struct Header {
        std::string name;
        std::string value;
    };
    struct Answer {
        int status = 404;
        std::vector<Header> headers;
        // What a GET sends, also for a HEAD and a 304: the head of those carries its length.
        std::shared_ptr<const std::string> body;
    };

    // False when the folder does not exist or holds no index.html.
    bool open(const std::filesystem::path& folder, std::string& error);
    bool isOpen() const { return !root_.empty(); }

    // method and target as they came ("/", "/velmira.wasm?v=2"), acceptEncoding and ifNoneMatch the
    // request's headers ("" when absent). Nothing when the target is not one of the site's files.
    std::optional<Answer> answer(std::string_view method, std::string_view target,
                                 std::string_view acceptEncoding, std::string_view ifNoneMatch) const;

    static std::string_view contentType(std::string_view fileName);
    // The page is revalidated on every visit; the rest may be kept an hour.
    static std::string_view cacheControl(std::string_view fileName);
    // If-None-Match's weak comparison: the list is "*", or one of its tags, weak or not, is this one.
    static bool tagListMatches(std::string_view list, std::string_view tag);

private:
    std::unique_ptr<FileCache> files_;
    std::filesystem::path root_;
};

} // namespace velmira

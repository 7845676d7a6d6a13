/*
 * Turns a request's method, target and two header values into a reply with status, headers and
 * bytes. open() resolves the folder and checks that index.html can be fetched through the cache;
 * until that succeeds, answer() returns nothing. answer() reduces the target to a relative name,
 * looks it up, then prefers a ".gz" twin when the browser takes gzip. Content type and cache rule
 * follow the plain name, while tag and bytes come from the file really sent.
 */
#include "web/StaticSite.h"

#include <cctype>
#include <memory>

namespace velmira {

namespace {

// Stops at the first item that names gzip or "*" without a zero weight; an empty header gives
// false, so the plain file is sent.
bool acceptsGzip(std::string_view acceptEncoding) {
    size_t at = 0;
    while (at < acceptEncoding.size()) {
        size_t end = acceptEncoding.find(',', at);
        std::string_view item = acceptEncoding.substr(at, end == std::string_view::npos ? end : end - at);
        while (!item.empty() && item.front() == ' ')
            item.remove_prefix(1);
        std::string_view coding = item.substr(0, item.find(';'));
        while (!coding.empty() && coding.back() == ' ')
            coding.remove_suffix(1);
        // A weight is zero when no digit from 1 to 9 follows "q=0": "gzip;q=0.000" is refused,
        // "gzip;q=0.5" is accepted because of the 5.
        bool refused = item.find("q=0") != std::string_view::npos &&
                       item.find_first_of("123456789", item.find("q=0")) == std::string_view::npos;
        if ((coding == "gzip" || coding == "*") && !refused)
            return true;
        if (end == std::string_view::npos)
            break;
        at = end + 1;
    }
    return false;
}

// The path of the file a target names, relative to the folder: only plain names of the folder and its
// subfolders (letters, digits, '-', '_', '.' and '/'), with no piece that is empty or starts with a dot.
std::optional<std::string> fileName(std::string_view target) {
    std::string_view path = target.substr(0, target.find_first_of("?#"));
    if (path.empty() || path.front() != '/') {
        return std::nullopt;
    }
    if (path == "/") {
        path = "/index.html";
    }
    path.remove_prefix(1);
    size_t start = 0;
    // The bound is <= so that a trailing slash is still examined: "/js/" leaves "js/", whose last
    // piece starts at 3, the size, and is rejected as empty.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        std::string_view piece = path.substr(start, end == std::string_view::npos ? end : end - start);
        if (piece.empty() || piece.front() == '.') {
            return std::nullopt;
        }
        for (char c : piece) {
            // '%' is not accepted, so an escaped target such as "/%2e%2e/x" is turned away
            // undecoded. The cast is needed because isalnum is undefined for negative char values.
            if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.')) {
                return std::nullopt;
            }
        }
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    return std::string(path);
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return text;
}

} // namespace

// Works in locals and sets the members last, so a call that returns false leaves the earlier
// state, open or not, and only fills error.
bool StaticSite::open(const std::filesystem::path& folder, std::string& error) {
    std::error_code failure;
    auto root = std::filesystem::canonical(folder, failure);
    if (failure || !std::filesystem::is_regular_file(root / "index.html")) {
        error = "no built web game (index.html) in " + folder.string() + "; run make web";
        return false;
    }
    auto files = std::make_unique<FileCache>(root);
    // Where each opened file lies is read from /proc: without it nothing could be served.
    if (!files->find("index.html")) {
        error = "cannot serve " + (root / "index.html").string() +
                ": unreadable, a link out of the folder, or no /proc to check where it lies";
        return false;
    }
    root_ = root;
    files_ = std::move(files);
    return true;
}

std::string_view StaticSite::contentType(std::string_view fileName) {
    struct Kind {
        std::string_view suffix;
        std::string_view type;
    };
    static constexpr Kind kinds[] = {
        {".html", "text/html; charset=utf-8"},
        {".js", "text/javascript; charset=utf-8"},
        {".wasm", "application/wasm"},
        {".data", "application/octet-stream"},
        {".css", "text/css; charset=utf-8"},
        {".svg", "image/svg+xml"},
        {".png", "image/png"},
        {".ico", "image/x-icon"},
        {".json", "application/json"},
        {".webmanifest", "application/manifest+json"},
    };
    // The whole ending must match, so "a.json" is not taken for ".js". The size test comes first
    // because the subtraction would wrap on a shorter name.
    for (const auto& kind : kinds)
        if (fileName.size() >= kind.suffix.size() &&
            fileName.substr(fileName.size() - kind.suffix.size()) == kind.suffix)
            return kind.type;
    return "application/octet-stream";
}

std::string_view StaticSite::cacheControl(std::string_view fileName) {
    bool page = fileName.size() >= 5 && fileName.substr(fileName.size() - 5) == ".html";
    return page ? "no-cache" : "public, max-age=3600";
}

bool StaticSite::tagListMatches(std::string_view list, std::string_view tag) {
    list = trimmed(list);
    if (list == "*") {
        return true;
    }
    // A list of entity tags, each W/"..." or "..."; a comma may stand inside the quotes.
    std::string_view wanted = tag.substr(tag.rfind("W/", 0) == 0 ? 2 : 0);
    size_t at = 0;
    for (;;) {
        while (at < list.size() && (list[at] == ' ' || list[at] == '\t' || list[at] == ',')) {
            ++at;
        }
        if (at == list.size()) {
            return false;
        }
        // The prefix is dropped on both sides, so W/"a" and "a" compare equal.
        if (list.compare(at, 2, "W/") == 0) {
            at += 2;
        }
        // Looking for the closing quote rather than a comma keeps a tag such as "a,b" whole. An
        // item that is not a quoted tag ends the scan without a match, and answer() then replies
        // 200.
        size_t close = at < list.size() && list[at] == '"' ? list.find('"', at + 1) : std::string_view::npos;
        if (close == std::string_view::npos) {
            return false;
        }
        if (list.substr(at, close + 1 - at) == wanted) {
            return true;
        }
        at = close + 1;
    }
}

std::optional<StaticSite::Answer> StaticSite::answer(std::string_view method, std::string_view target,
                                                     std::string_view acceptEncoding,
                                                     std::string_view ifNoneMatch) const {
    // files_ is null until open() succeeds, so this test must come before any lookup.
    if (!isOpen() || (method != "GET" && method != "HEAD")) {
        return std::nullopt;
    }
    auto name = fileName(target);
    auto file = name ? files_->find(*name) : std::nullopt;
    if (!file) {
        return std::nullopt;
    }
    // Reached only when the plain file was found, so *name is set, and a lone ".gz" never answers
    // for its plain name.
    auto twin = acceptsGzip(acceptEncoding) ? files_->find(*name + ".gz") : std::nullopt;
    if (twin) {
        file = std::move(twin);
    }
    Answer answer;
    answer.headers.push_back({"Content-Type", std::string(contentType(*name))});
    answer.headers.push_back({"Cache-Control", std::string(cacheControl(*name))});
    answer.headers.push_back({"ETag", file->tag});
    answer.headers.push_back({"Vary", "Accept-Encoding"});
    // Moving from a std::optional leaves it engaged, so twin still tells here that the compressed
    // file was chosen.
    if (twin) {
        answer.headers.push_back({"Content-Encoding", "gzip"});
    }
    answer.status = tagListMatches(ifNoneMatch, file->tag) ? 304 : 200;
    answer.body = std::move(file->bytes);
    return answer;
}

} // namespace velmira

#include "web/StaticSite.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

namespace velmira {

namespace {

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

std::optional<std::string> readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::string validator(const std::filesystem::path& path) {
    std::error_code error;
    auto size = std::filesystem::file_size(path, error);
    auto time = std::filesystem::last_write_time(path, error).time_since_epoch().count();
    std::ostringstream tag;
    tag << '"' << std::hex << size << '-' << time << '"';
    return tag.str();
}

} // namespace

bool StaticSite::open(const std::filesystem::path& folder, std::string& error) {
    std::error_code failure;
    auto root = std::filesystem::canonical(folder, failure);
    if (failure || !std::filesystem::is_regular_file(root / "index.html")) {
        error = "no built web game (index.html) in " + folder.string() + "; run make web";
        return false;
    }
    root_ = root;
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
    for (const auto& kind : kinds)
        if (fileName.size() >= kind.suffix.size() &&
            fileName.substr(fileName.size() - kind.suffix.size()) == kind.suffix)
            return kind.type;
    return "application/octet-stream";
}

// A hashed name is stem.HASH.ext, HASH at least 16 hex digits: its bytes never change under that name.
std::string_view StaticSite::cacheControl(std::string_view fileName) {
    std::string_view name = fileName.substr(fileName.rfind('/') + 1);
    if (name == "index.html" || name == "sw.js" || name.ends_with(".webmanifest"))
        return "no-cache";
    size_t last = name.rfind('.');
    size_t before =
        last == std::string_view::npos || last == 0 ? std::string_view::npos : name.rfind('.', last - 1);
    if (before != std::string_view::npos) {
        std::string_view hash = name.substr(before + 1, last - before - 1);
        if (hash.size() >= 16 && std::all_of(hash.begin(), hash.end(), [](char c) {
                return std::isxdigit(static_cast<unsigned char>(c));
            }))
            return "public, max-age=31536000, immutable";
    }
    return "public, max-age=3600";
}

std::optional<std::filesystem::path> StaticSite::resolve(std::string_view target) const {
    std::string_view path = target.substr(0, target.find_first_of("?#"));
    if (path.empty() || path.front() != '/')
        return std::nullopt;
    if (path == "/")
        path = "/index.html";
    path.remove_prefix(1);
    // Only plain names of the folder and its subfolders: letters, digits, '-', '_', '.' and '/', with
    // no piece that is empty or starts with a dot.
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        std::string_view piece = path.substr(start, end == std::string_view::npos ? end : end - start);
        if (piece.empty() || piece.front() == '.')
            return std::nullopt;
        for (char c : piece)
            if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.'))
                return std::nullopt;
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    std::error_code failure;
    auto file = std::filesystem::canonical(root_ / std::filesystem::path(std::string(path)), failure);
    if (failure || !std::filesystem::is_regular_file(file))
        return std::nullopt;
    auto [rootEnd, fileAt] = std::mismatch(root_.begin(), root_.end(), file.begin(), file.end());
    if (rootEnd != root_.end())
        return std::nullopt;
    return file;
}

std::optional<StaticSite::Answer> StaticSite::answer(std::string_view method, std::string_view target,
                                                     std::string_view acceptEncoding,
                                                     std::string_view ifNoneMatch) const {
    if (!isOpen() || (method != "GET" && method != "HEAD"))
        return std::nullopt;
    auto file = resolve(target);
    if (!file)
        return std::nullopt;
    Answer answer;
    std::filesystem::path sent = *file;
    bool compressed = false;
    auto twin = std::filesystem::path(file->string() + ".gz");
    if (acceptsGzip(acceptEncoding) && std::filesystem::is_regular_file(twin)) {
        sent = twin;
        compressed = true;
    }
    std::string tag = validator(sent);
    answer.headers.push_back({"Content-Type", std::string(contentType(file->filename().string()))});
    answer.headers.push_back({"Cache-Control", std::string(cacheControl(file->filename().string()))});
    answer.headers.push_back({"ETag", tag});
    answer.headers.push_back({"Vary", "Accept-Encoding"});
    if (compressed)
        answer.headers.push_back({"Content-Encoding", "gzip"});
    if (!ifNoneMatch.empty() && ifNoneMatch == tag) {
        answer.status = 304;
        return answer;
    }
    auto body = readFile(sent);
    if (!body)
        return std::nullopt;
    answer.status = 200;
    if (method == "GET")
        answer.body = std::move(*body);
    return answer;
}

} // namespace velmira

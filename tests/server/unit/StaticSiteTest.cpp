/*
 * Runs StaticSite against a throwaway folder on disk and checks which request targets it answers,
 * with what headers and bytes, and how it reacts when a file changes. The fixture lays out the
 * folder and opens the site before each of its tests, then deletes the folder afterwards. The
 * tests pass method, target, accepted encodings and a known ETag straight to answer(), so no
 * socket is involved.
 */
#include "web/StaticSite.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace velmira {
namespace {

namespace fs = std::filesystem;

class StaticSiteTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id in the name keeps test processes running at the same time out of each
        // other's folders; the line below clears what an earlier run with the same id may have
        // left.
        root_ = fs::temp_directory_path() / ("velmira-site-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "site" / "art");
        write("site/index.html", "<!doctype html>page");
        write("site/velmira.wasm", "wasm-bytes");
        // The twin's bytes differ from the plain file's, so a test can tell from the body alone
        // which of the two was served.
        write("site/velmira.wasm.gz", "gz-bytes");
        write("site/art/a.svg", "<svg/>");
        write("site/.hidden", "secret");
        write("outside.txt", "not served");
        // The link's name lies inside the site but its target lies outside, so checking the path
        // text alone would not catch it.
        fs::create_symlink(root_ / "outside.txt", root_ / "site" / "link.txt");
        std::string error;
        ASSERT_TRUE(site_.open(root_ / "site", error)) << error;
    }
    void TearDown() override { fs::remove_all(root_); }

    // The temporary stream closes at the end of the statement, so the bytes are on file before the
    // next request. An existing file is truncated; the parent folder must already exist.
    void write(const std::string& name, const std::string& text) { std::ofstream(root_ / name) << text; }

    // Gives the first header of that name, or an empty string when there is none, which is how the
    // tests check that a header is absent.
    static std::string header(const StaticSite::Answer& answer, const std::string& name) {
        for (const auto& h : answer.headers)
            if (h.name == name)
                return h.value;
        return "";
    }

    fs::path root_;
    StaticSite site_;
};

TEST_F(StaticSiteTest, ServesOnlyPlainFilesOfItsFolder) {
    struct Case {
        const char* target;
        bool served;
    };
    const Case cases[] = {
        {"/", true},
        {"/index.html?v=3", true},
        {"/art/a.svg", true},
        {"/../outside.txt", false},
        {"/art/../../outside.txt", false},
        {"/%2e%2e/outside.txt", false},
        {"/.hidden", false},
        {"/link.txt", false},
        {"/art/", false},
        {"/art", false},
        {"//etc/passwd", false},
        {"/missing.js", false},
        {"relative.html", false},
        {"/index.html\\..\\x", false},
    };
    for (const Case& c : cases) {
        auto answer = site_.answer("GET", c.target, "", "");
        EXPECT_EQ(answer.has_value(), c.served) << c.target;
    }
    EXPECT_FALSE(site_.answer("POST", "/index.html", "", "").has_value());
}

TEST_F(StaticSiteTest, TypesCachingAndCompression) {
    auto page = site_.answer("GET", "/", "gzip", "");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    EXPECT_EQ(*page->body, "<!doctype html>page");
    EXPECT_EQ(header(*page, "Content-Type"), "text/html; charset=utf-8");
    EXPECT_EQ(header(*page, "Cache-Control"), "no-cache");
    EXPECT_EQ(header(*page, "Content-Encoding"), "") << "no .gz twin of the page here";

    // gzip comes second and with a weight below 1, so the whole list has to be parsed, not just
    // its start.
    auto wasm = site_.answer("GET", "/velmira.wasm", "deflate, gzip;q=0.8", "");
    ASSERT_TRUE(wasm);
    EXPECT_EQ(*wasm->body, "gz-bytes");
    EXPECT_EQ(header(*wasm, "Content-Encoding"), "gzip");
    EXPECT_EQ(header(*wasm, "Content-Type"), "application/wasm");
    // "gzip;q=0" names gzip yet forbids it, so finding the word in the list is not enough.
    for (const char* refusing : {"", "identity", "gzip;q=0", "br"}) {
        auto plain = site_.answer("GET", "/velmira.wasm", refusing, "");
        ASSERT_TRUE(plain);
        EXPECT_EQ(*plain->body, "wasm-bytes") << refusing;
    }

    auto again = site_.answer("GET", "/velmira.wasm", "gzip", header(*wasm, "ETag"));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->status, 304);
    EXPECT_EQ(again->body, wasm->body) << "the same bytes, shared, for the length in the head";

    auto head = site_.answer("HEAD", "/art/a.svg", "", "");
    ASSERT_TRUE(head);
    EXPECT_EQ(head->status, 200);
    EXPECT_EQ(*head->body, "<svg/>");
    EXPECT_EQ(header(*head, "Content-Type"), "image/svg+xml");
}

TEST_F(StaticSiteTest, AChangedFileIsReadAgain) {
    auto first = site_.answer("GET", "/art/a.svg", "", "");
    ASSERT_TRUE(first);
    EXPECT_EQ(site_.answer("GET", "/art/a.svg", "", "")->body, first->body) << "one copy while unchanged";
    // The new text is 14 bytes against 6, so the change shows in the size even if both writes get
    // the same timestamp.
    write("site/art/a.svg", "<svg>new</svg>");
    auto second = site_.answer("GET", "/art/a.svg", "", "");
    ASSERT_TRUE(second);
    EXPECT_EQ(*second->body, "<svg>new</svg>");
    EXPECT_NE(header(*second, "ETag"), header(*first, "ETag"));
    EXPECT_EQ(*first->body, "<svg/>") << "a reply under way keeps the bytes it began with";
    fs::remove(root_ / "site/art/a.svg");
    EXPECT_FALSE(site_.answer("GET", "/art/a.svg", "", ""));
}

// Uses no fixture, because the site must be opened on a folder that does not exist.
TEST(StaticSite, RefusesAFolderWithoutAPage) {
    StaticSite site;
    std::string error;
    EXPECT_FALSE(site.open("/nonexistent-velmira-site", error));
    EXPECT_NE(error.find("make web"), std::string::npos);
}

} // namespace
} // namespace velmira

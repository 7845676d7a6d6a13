/*
 * Checks how an art library is loaded from manifests, drawings and fonts, and which faults are
 * reported at which stage. Most tests build a temporary folder, write files into it, create a
 * Library on it and call load(); the shipped art is read in place. load() rejects bad manifests
 * and absent files, while checkDrawings() finds what is wrong inside a drawing or font and needs a
 * successful load first. Both report through one error string, which the tests search for the
 * names and phrases a reader would need.
 */
#include "platform/art/Library.h"
#include "platform/backend/SdlRasteriser.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The size of 120 by 40 matters: the tests below expect it back as the layer's size, and a width
// of 60 at half scale.
const char* kGoodSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="40" viewBox="0 0 120 40">)"
    R"(<rect x="1" y="1" width="118" height="38" rx="13" fill="#F48FB1" stroke="#C2185B"/></svg>)";

// A throw-away art folder: symbols/, svg/ and fonts/ (links to the fonts copied into the build).
class ArtFolder {
public:
    ArtFolder() {
        // The process id keeps parallel test runs apart and the counter separates folders within
        // one run, so two folders made by one process end in -0 and -1.
        root_ = fs::temp_directory_path() /
                ("velmira-art-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
        // A folder left by an earlier run that had the same process id would otherwise mix its
        // files into this one.
        fs::remove_all(root_);
        fs::create_directories(root_ / "art/symbols");
        fs::create_directories(root_ / "art/svg/t");
        fs::create_directories(root_ / "fonts");
        // These are real copies, so a test can delete or overwrite a font without touching the
        // asset folder.
        for (const char* font : {"Quicksand-Bold.ttf", "Quicksand-Regular.ttf"})
            fs::copy_file(fs::path(VELMIRA_ASSET_DIR) / "fonts" / font, root_ / "fonts" / font);
        write("art/svg/t/button.svg", kGoodSvg);
    }
    ~ArtFolder() { fs::remove_all(root_); }

    // Replaces the whole file if it exists, but creates no directories, so the path must lie in
    // one made by the constructor. The stream is a temporary, closed at the end of the statement,
    // so the text is on disk before a load.
    void write(const std::string& path, const std::string& text) const {
        std::ofstream(root_ / path, std::ios::binary) << text;
    }
    void remove(const std::string& path) const { fs::remove(root_ / path); }
    // Nothing is loaded yet; each test calls load() itself after arranging its files.
    velmira::Library library() const {
        return velmira::Library((root_ / "art").string(), (root_ / "fonts").string());
    }

private:
    fs::path root_;
    static inline int counter_ = 0;
};

// Two frames of the same drawing, the second 3 lower, as for a pressed button. The error case for
// frame 3 relies on there being exactly two.
const char* kButton = R"({ "symbols": { "Bt_Test": { "frames": [
    { "layers": [ { "svg": "t/button.svg", "x": 0, "y": 0 } ] },
    { "layers": [ { "svg": "t/button.svg", "x": 0, "y": 3 } ] } ] } } })";

TEST(Library, LoadsManifestsAndMakesFreshInstances) {
    ArtFolder art;
    art.write("art/symbols/a.json", kButton);
    // Pop_Test places Bt_Test, which is defined in a.json, so symbols must be resolved across
    // manifests and not within one file.
    art.write("art/symbols/b.json", R"({ "symbols": {
        "Pop_Test": { "frames": [ { "layers": [
            { "rect": true, "x": 0, "y": 0, "w": 600, "h": 300, "color": "#FFF8E1" },
            { "text": "descT", "x": 40, "y": 40, "w": 520, "h": 160, "font": "bold", "size": 32,
              "color": "#4A2C40", "align": "center", "multiline": true, "value": "Hello" },
            { "symbol": "Bt_Test", "name": "bt_0", "x": 200, "y": 230, "scale": 0.5 } ] } ] },
        "Spin": { "autoplay": true, "frames": [ { "layers": [], "repeat": 3 }, { "layers": [] } ] } } })");
    velmira::Library library = art.library();
    std::string error;
    ASSERT_TRUE(library.load(error)) << error;
    // Bt_Test comes from a.json, Pop_Test and Spin from b.json.
    EXPECT_EQ(library.symbolCount(), 3);
    EXPECT_EQ(library.frameCount("Bt_Test"), 2);
    // The repeat counts as real frames: 3 for the first entry plus 1 for the second gives 4.
    EXPECT_EQ(library.frameCount("Spin"), 4);
    EXPECT_EQ(library.frameCount("Nope"), 0);

    auto pop = library.make("Pop_Test");
    auto again = library.make("Pop_Test");
    // Separate instances are needed because a clip carries state of its own, such as its current
    // frame.
    EXPECT_NE(pop.get(), again.get());
    auto* button = pop->getChildByNameAs<velmira::Clip>("bt_0");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->totalFrames(), 2);
    // The drawing is 120 wide and the layer's scale is 0.5, so the placed button measures 60.
    EXPECT_DOUBLE_EQ(button->width(), 60);
    const velmira::SymbolDef* def = library.find("Bt_Test");
    EXPECT_DOUBLE_EQ(def->frames[0].layers[0].width, 120) << "the drawing's size comes from the SVG";
    EXPECT_DOUBLE_EQ(def->frames[0].layers[0].height, 40);

    // An unknown name still gives a clip with one frame, although frameCount() answered 0 for it,
    // so a caller gets an object and not null.
    auto unknown = library.make("Nope");
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(unknown->totalFrames(), 1);
}

TEST(Library, BadArtStopsTheStartWithOneMessageNamingFileAndSymbol) {
    struct Case {
        const char* what;
        std::string manifest;
        std::string svg; // replaces t/button.svg when not empty
        // Each of these fragments must occur in the message. The rest of the wording is free to
        // change.
        std::vector<std::string> mentions;
    };
    // Frames and layers are counted from one in messages, so this first layer of the first frame
    // is reported as "frame 1, layer 1".
    const std::string placeMissing = R"({ "symbols": { "Pop_X": { "frames": [ { "layers": [
        { "symbol": "Bt_Gone", "name": "bt_0", "x": 0, "y": 0 } ] } ] } } })";
    const std::string missingSvg = R"({ "symbols": { "Bg_X": { "frames": [ { "layers": [
        { "svg": "t/none.svg", "x": 0, "y": 0 } ] } ] } } })";
    const std::string usesButton = R"({ "symbols": { "Bg_X": { "frames": [ { "layers": [
        { "svg": "t/button.svg", "x": 0, "y": 0 } ] } ] } } })";
    const Case cases[] = {
        {"missing symbol", placeMissing, "", {"symbols/x.json", "Pop_X", "Bt_Gone", "frame 1, layer 1"}},
        {"frame out of range",
         R"({ "symbols": { "Pop_X": { "frames": [ { "layers": [ { "symbol": "Bt_Test", "frame": 3 } ] } ] } } })",
         "",
         {"Pop_X", "Bt_Test", "frame 3 of 2"}},
        {"missing drawing", missingSvg, "", {"symbols/x.json", "Bg_X", "t/none.svg", "missing"}},
        {"bad JSON",
         "{ \"symbols\": {\n \"Bt\": { \"frames\": [ }\n } }",
         "",
         {"symbols/x.json", "JSON", "line 2"}},
        {"no symbols object", "[1, 2]", "", {"symbols/x.json", "\"symbols\""}},
        {"no frames", R"({ "symbols": { "Bt_X": { } } })", "", {"symbols/x.json", "Bt_X", "frames"}},
        {"layer of no kind",
         R"({ "symbols": { "Bt_X": { "frames": [ { "layers": [ { "x": 1 } ] } ] } } })",
         "",
         {"Bt_X", "layer 1", "none of"}},
        {"number as text",
         R"({ "symbols": { "Bt_X": { "frames": [ { "layers": [ { "svg": "t/button.svg", "x": "1" } ] } ] } } })",
         "",
         {"Bt_X", "\"x\" is not a number"}},
        {"bad colour",
         R"({ "symbols": { "Bt_X": { "frames": [ { "layers": [ { "rect": 1, "w": 1, "h": 1, "color": "red" } ] } ] } } })",
         "",
         {"Bt_X", "colour"}},
        {"unknown font",
         R"({ "symbols": { "T_X": { "frames": [ { "layers": [ { "text": "t", "w": 9, "h": 9, "font": "comic" } ] } ] } } })",
         "",
         {"T_X", "comic"}},
        {"symbol twice",
         R"({ "symbols": { "Bt_Test": { "frames": [ {} ] } } })",
         "",
         {"symbols/x.json", "Bt_Test", "a.json"}},
        {"symbol inside itself",
         R"({ "symbols": { "Loop_A": { "frames": [ { "layers": [ { "symbol": "Loop_B" } ] } ] },
                           "Loop_B": { "frames": [ {}, { "layers": [ { "symbol": "Loop_A" } ] } ] } } })",
         "",
         {"symbols/x.json", "Loop_A", "contains itself"}},
    };
    for (const Case& c : cases) {
        // A new folder for each case keeps one broken manifest from causing the failure of the
        // next.
        ArtFolder art;
        art.write("art/symbols/a.json", kButton);
        art.write("art/symbols/x.json", c.manifest);
        if (!c.svg.empty())
            art.write("art/svg/t/button.svg", c.svg);
        velmira::Library library = art.library();
        std::string error;
        EXPECT_FALSE(library.load(error)) << c.what;
        // npos means that no line break was found. The bad JSON case puts this to the test, since
        // its own text spans several lines.
        EXPECT_EQ(error.find('\n'), std::string::npos) << c.what << ": one line: " << error;
        for (const std::string& word : c.mentions)
            EXPECT_NE(error.find(word), std::string::npos)
                << c.what << ": \"" << word << "\" not in: " << error;
    }
}

// A start reads no drawing, and a symbol only the head of its drawings for their sizes; what is wrong
// inside one is the art check's to find, naming the file and a symbol that shows it.
TEST(Library, ABrokenDrawingPassesTheStartAndFailsTheArtCheck) {
    struct Case {
        const char* what;
        std::string svg;
        std::vector<std::string> mentions;
    };
    // In the last case the comment takes 4 + 3000 + 3 = 3007 bytes, so the root element begins
    // beyond the first 2048 that are searched for it.
    const Case cases[] = {
        {"broken drawing", "<svg width=\"10\" height=\"10\"><rect", {"Bg_X", "t/button.svg", "broken"}},
        {"drawing without size", "<svg><rect width='3' height='3'/></svg>", {"Bg_X", "width and height"}},
        {"drawing with text", "<svg width=\"9\" height=\"9\"><text>Hi</text></svg>", {"Bg_X", "<text>"}},
        {"root element late",
         "<!--" + std::string(3000, '-') + "--><svg width=\"9\" height=\"9\"></svg>",
         {"t/button.svg", "first 2048 bytes"}},
    };
    for (const Case& c : cases) {
        ArtFolder art;
        art.write("art/symbols/x.json", R"({ "symbols": { "Bg_X": { "frames": [ { "layers": [
            { "svg": "t/button.svg", "x": 0, "y": 0 } ] } ] } } })");
        art.write("art/svg/t/button.svg", c.svg);
        velmira::Library library = art.library();
        std::string error;
        // The load must succeed first: it shows that the fault is left for the art check, and
        // gives that check a symbol to name.
        ASSERT_TRUE(library.load(error)) << c.what << ": " << error;
        // Looking the symbol up must also work although its drawing is faulty.
        ASSERT_TRUE(library.find("Bg_X"));
        velmira::SdlRasteriser rasteriser;
        EXPECT_FALSE(library.checkDrawings(rasteriser, error)) << c.what;
        EXPECT_EQ(error.find('\n'), std::string::npos) << c.what << ": one line: " << error;
        for (const std::string& word : c.mentions)
            EXPECT_NE(error.find(word), std::string::npos)
                << c.what << ": \"" << word << "\" not in: " << error;
    }
}

TEST(Library, AMissingFontStopsTheStart) {
    ArtFolder art;
    art.write("art/symbols/a.json", kButton);
    // The button has no text layer, so the failure shows that the font is required whether or not
    // a symbol uses it.
    art.remove("fonts/Quicksand-Bold.ttf");
    velmira::Library library = art.library();
    std::string error;
    EXPECT_FALSE(library.load(error));
    EXPECT_NE(error.find("Quicksand-Bold.ttf"), std::string::npos) << error;
    EXPECT_NE(error.find("missing"), std::string::npos) << error;
}

// The start reads sizes only; drawing every picture is the art check's, run here over the shipped art.
TEST(Library, TheShippedArtPassesTheFullArtCheck) {
    // Reads the shipped folders directly, without a temporary copy, because nothing is written
    // here.
    velmira::Library library(std::string(VELMIRA_ASSET_DIR) + "/art",
                             std::string(VELMIRA_ASSET_DIR) + "/fonts");
    std::string error;
    ASSERT_TRUE(library.load(error)) << error;
    velmira::SdlRasteriser rasteriser;
    EXPECT_TRUE(library.checkDrawings(rasteriser, error)) << error;
}

TEST(Library, AFontThatDoesNotOpenPassesTheStartAndFailsTheArtCheck) {
    ArtFolder art;
    art.write("art/symbols/a.json", kButton);
    // The file exists but is no font. That satisfies load(), which stops for an absent one, and
    // the fault surfaces when checkDrawings() needs to open it.
    art.write("fonts/Quicksand-Bold.ttf", "not a font");
    velmira::Library library = art.library();
    std::string error;
    ASSERT_TRUE(library.load(error)) << error;
    velmira::SdlRasteriser rasteriser;
    EXPECT_FALSE(library.checkDrawings(rasteriser, error));
    EXPECT_NE(error.find("Quicksand-Bold.ttf"), std::string::npos) << error;
}

} // namespace

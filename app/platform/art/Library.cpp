/*
 * Loads the symbol manifests, checks that they fit together and builds clips from them by name.
 * load() enters the symbols of the manifests first and validates afterwards, because a layer may
 * name a symbol from a later file. Drawings are only checked for presence at that point; their
 * sizes are read when find() first hands out a symbol, and cached by drawing. checkDrawings() is
 * the thorough pass, which reads drawings whole and tries them on the rasteriser. It works from
 * the drawing list that validate() collects, so it has to come after load().
 */
#include "platform/art/Library.h"

#include "platform/art/ManifestParser.h"
#include "platform/art/Rasteriser.h"
#include "platform/art/SvgFile.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

namespace velmira {

namespace {

// The art tools write a drawing's root element on its first lines.
constexpr std::size_t kSvgHead = 2048;

// The whole file, or at most its first `most` bytes.
bool readFile(const std::string& path, std::string& text, std::size_t most = 0) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    if (most > 0) {
        text.resize(most);
        in.read(text.data(), static_cast<std::streamsize>(most));
        // A file shorter than the limit is cut back to the bytes really read, so no padding
        // reaches the parser.
        text.resize(static_cast<std::size_t>(in.gcount()));
        return true;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

std::vector<std::string> manifestFiles(const std::string& dir) {
    std::vector<std::string> files;
    // With an error code the iterator does not throw on a folder it cannot open; the list is then
    // empty.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        if (entry.path().extension() == ".json")
            files.push_back(entry.path().filename().string());
    }
    // Directory order is unspecified. Sorting fixes the load order, and with it which of two files
    // a duplicate symbol is blamed on.
    std::sort(files.begin(), files.end());
    return files;
}

// The drawings below svg/, as the manifests name them ("shell/bt_menu_0_up.svg"), from one listing.
std::set<std::string> drawingFiles(const std::string& dir) {
    std::set<std::string> files;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file(ec) && it->path().extension() == ".svg")
            files.insert(it->path().lexically_relative(dir).generic_string());
    }
    return files;
}

// Finds the layer by address, not by content, so the caller must pass a reference into this very
// def. Frames are counted as played: if the first FrameDef repeats 5 times, a layer of the second
// is reported in frame 6. Both numbers start at 1.
std::string layerPlace(const SymbolDef& def, const LayerDef& layer) {
    int frame = 1;
    for (const FrameDef& f : def.frames) {
        for (size_t i = 0; i < f.layers.size(); ++i) {
            if (&f.layers[i] == &layer)
                return "frame " + std::to_string(frame) + ", layer " + std::to_string(i + 1);
        }
        frame += f.repeat;
    }
    return "a layer";
}

} // namespace

Library::Library(std::string artDir, std::string fontDir)
    : artDir_(std::move(artDir)), fontDir_(std::move(fontDir)) {
    empty_.frames.emplace_back();
}

std::string Library::fontPath(const std::string& face) const {
    if (face == "bold")
        return fontDir_ + "/Quicksand-Bold.ttf";
    if (face == "regular")
        return fontDir_ + "/Quicksand-Regular.ttf";
    return "";
}

// Stops at the first fault and leaves its text in error. Symbols entered before the fault stay in
// the table, so a failed load leaves the library partly filled.
bool Library::load(std::string& error) {
    std::string dir = artDir_ + "/symbols";
    if (!std::filesystem::is_directory(dir)) {
        error = dir + ": no such folder (set VELMIRA_ASSETS to the assets folder)";
        return false;
    }
    for (const std::string& file : manifestFiles(dir)) {
        std::string text;
        if (!readFile(dir + "/" + file, text)) {
            error = "symbols/" + file + ": cannot be read";
            return false;
        }
        if (!loadManifest("symbols/" + file, text, error))
            return false;
    }
    return validate(error);
}

bool Library::loadManifest(const std::string& file, const std::string& text, std::string& error) {
    std::vector<SymbolDef> defs;
    std::string why;
    if (!ManifestParser::parse(text, defs, why)) {
        error = file + ": " + why;
        return false;
    }
    for (SymbolDef& def : defs) {
        // Symbols are entered one at a time, so a name used twice within one manifest is caught as
        // well as one shared by two files.
        auto known = symbols_.find(def.name);
        if (known != symbols_.end()) {
            error = file + ": symbol \"" + def.name + "\" is already defined in " + known->second.file;
            return false;
        }
        // Copied first: in an assignment the right side is evaluated before the left, so def.name
        // would already be moved from when used as the key.
        std::string name = def.name;
        symbols_[name] = Entry{std::move(def), file};
    }
    return true;
}

// A start reads only the head of a drawing for its size; the art check reads and checks it whole.
bool Library::readSvgSize(const std::string& svg, double& width, double& height, std::string& why,
                          bool whole) const {
    auto known = svgSizes_.find(svg);
    // A whole read passes the cache by, or a size taken from the head alone would stand in for the
    // full check.
    if (!whole && known != svgSizes_.end()) {
        width = known->second.first;
        height = known->second.second;
        return true;
    }
    std::string text;
    // A name holding ".." is turned away before a path is built from it, which keeps reads below
    // the art folder.
    if (svg.find("..") != std::string::npos || !readFile(svgPath(svg), text, whole ? 0 : kSvgHead)) {
        why = "the drawing \"svg/" + svg + "\" is missing";
        return false;
    }
    std::string fault;
    if (!(whole ? SvgFile::check(text, width, height, fault) : SvgFile::size(text, width, height, fault))) {
        why = "the drawing \"svg/" + svg + "\" is broken: " + fault;
        return false;
    }
    // Only successes are cached, so several symbols that share a drawing read it once.
    svgSizes_[svg] = {width, height};
    return true;
}

// The drawings' sizes of one symbol, read once; a drawing that cannot be read shows nothing, says so once,
// and fails the art check.
void Library::sizeDrawings(const Entry& entry) const {
    if (entry.sized)
        return;
    // Set before the reading, so a broken drawing is reported once and not again on later calls to
    // find().
    entry.sized = true;
    for (FrameDef& frame : entry.def.frames) {
        for (LayerDef& layer : frame.layers) {
            std::string why;
            // The order matters: layers of other kinds stop at the first test, and for a drawing
            // the call writes the size straight into the layer.
            if (layer.kind != LayerDef::Kind::Svg || readSvgSize(layer.svg, layer.width, layer.height, why))
                continue;
            layer.width = layer.height = 0;
            std::fprintf(stderr, "art: %s: symbol \"%s\": %s\n", entry.file.c_str(), entry.def.name.c_str(),
                         why.c_str());
        }
    }
}

// Needs the full symbol table and the listing in drawingFiles_, so validate() calls it once both
// are there.
bool Library::validateLayer(LayerDef& layer, std::string& why) {
    switch (layer.kind) {
    case LayerDef::Kind::Symbol:
        if (!has(layer.symbol)) {
            why = "names the missing symbol \"" + layer.symbol + "\"";
            return false;
        }
        // Frames count from 1, so a symbol of 3 frames accepts 1 to 3. The has() test above comes
        // first because frameCount() gives 0 for an unknown name, which would be reported as a
        // wrong frame.
        if (layer.frame < 1 || layer.frame > frameCount(layer.symbol)) {
            why = "starts \"" + layer.symbol + "\" on frame " + std::to_string(layer.frame) + " of " +
                  std::to_string(frameCount(layer.symbol));
            return false;
        }
        return true;
    case LayerDef::Kind::Svg:
        // One listing of the folder answers this for every layer, with no file access per drawing.
        if (!drawingFiles_.contains(layer.svg)) {
            why = "the drawing \"svg/" + layer.svg + "\" is missing";
            return false;
        }
        return true;
    case LayerDef::Kind::Text:
    case LayerDef::Kind::Rect:
        return true;
    }
    return true;
}

bool Library::validate(std::string& error) {
    drawingFiles_ = drawingFiles(artDir_ + "/svg");
    for (auto& [name, entry] : symbols_) {
        for (FrameDef& frame : entry.def.frames) {
            for (LayerDef& layer : frame.layers) {
                std::string why;
                if (!validateLayer(layer, why)) {
                    error = entry.file + ": symbol \"" + name + "\", " + layerPlace(entry.def, layer) + ": " +
                            why;
                    return false;
                }
                if (layer.kind == LayerDef::Kind::Svg)
                    drawings_.emplace(layer.svg, name);
            }
        }
    }
    // Nesting is checked after the layers: the walk looks children up with at(), which throws for
    // a name that validateLayer() would have reported. The fonts come last.
    return validateNesting(error) && validateFonts(error);
}

// Tests that the files exist; whether they open as fonts is left to checkDrawings(), which has a
// rasteriser.
bool Library::validateFonts(std::string& error) const {
    for (const char* face : {"bold", "regular"}) {
        std::string path = fontPath(face);
        if (!std::filesystem::is_regular_file(path)) {
            error = path + ": the font file is missing (the " + face + " face of the text layers)";
            return false;
        }
    }
    return true;
}

bool Library::checkDrawings(Rasteriser& rasteriser, std::string& error) const {
    for (const auto& [svg, symbol] : drawings_) {
        double width = 0, height = 0;
        std::string text, why;
        Image probe;
        if (!readSvgSize(svg, width, height, why, true) || !readFile(svgPath(svg), text)) {
            error = symbols_.at(symbol).file + ": symbol \"" + symbol + "\": " + why;
            return false;
        }
        double headW = 0, headH = 0;
        // Repeats the size reading on the same 2048 bytes that sizeDrawings() gets. A root element
        // that ends at byte 3000 is cut off there, so a drawing can be sound as a whole and still
        // fail here.
        if (!SvgFile::size(text.substr(0, kSvgHead), headW, headH, why) || headW != width ||
            headH != height) {
            error = "svg/" + svg + ": its root element must end within its first " +
                    std::to_string(kSvgHead) + " bytes, where a start reads its size";
            return false;
        }
        // The 4 by 4 image is thrown away; it only shows whether the rasteriser accepts the
        // drawing.
        if (!rasteriser.svg(text, 4, 4, probe, why)) {
            error = "svg/" + svg + ": the rasteriser refuses it: " + why;
            return false;
        }
    }
    for (const char* face : {"bold", "regular"}) {
        std::string why;
        if (!rasteriser.fontOpens(fontPath(face), why)) {
            error = fontPath(face) + ": the font file cannot be opened: " + why;
            return false;
        }
    }
    return true;
}

// A symbol that contains itself through its children would be built without end.
bool Library::validateNesting(std::string& error) const {
    // A depth-first walk: Open means on the current path, Done means walked with no loop below it.
    // None must stay first, as a new map entry starts at zero.
    enum class Mark { None, Open, Done };
    std::map<std::string, Mark> marks;
    // Declared ahead of the lambda so that the lambda can call itself through it.
    std::function<bool(const std::string&, std::vector<std::string>&)> visit;
    visit = [&](const std::string& name, std::vector<std::string>& path) {
        Mark& mark = marks[name];
        if (mark == Mark::Done)
            return true;
        // Added before the Open test, so the message shows the name closing the loop. If A holds B
        // and B holds A, the path reads "A > B > A".
        path.push_back(name);
        if (mark == Mark::Open) {
            std::string loop;
            for (const std::string& n : path)
                loop += (loop.empty() ? "" : " > ") + n;
            const Entry& entry = symbols_.at(name);
            error = entry.file + ": symbol \"" + name + "\" contains itself: " + loop;
            return false;
        }
        mark = Mark::Open;
        for (const FrameDef& frame : symbols_.at(name).def.frames) {
            for (const LayerDef& layer : frame.layers) {
                if (layer.kind == LayerDef::Kind::Symbol && !visit(layer.symbol, path))
                    return false;
            }
        }
        // Marked once the children are finished, so a symbol used in several places is walked a
        // single time and is not taken for a loop.
        marks[name] = Mark::Done;
        path.pop_back();
        return true;
    };
    // Starts from each symbol in turn, since a loop need not be reachable from the first.
    for (const auto& [name, entry] : symbols_) {
        std::vector<std::string> path;
        if (!visit(name, path))
            return false;
    }
    return true;
}

const SymbolDef* Library::find(const std::string& name) const {
    auto it = symbols_.find(name);
    if (it == symbols_.end())
        return nullptr;
    // The sizes are filled in before the definition goes out, so callers do not see layers with
    // unread sizes. The pointer leads into the library's own table and must not outlive it.
    sizeDrawings(it->second);
    return &it->second.def;
}

std::shared_ptr<Clip> Library::make(const std::string& name) const {
    if (const SymbolDef* def = find(name))
        return std::make_shared<Clip>(*def, this);
    std::fprintf(stderr, "art: no symbol \"%s\"; an empty clip stands in\n", name.c_str());
    auto clip = std::make_shared<Clip>(empty_, this);
    clip->setName(name);
    return clip;
}

int Library::frameCount(const std::string& name) const {
    // Looks the symbol up directly and not through find(), so counting frames during validation
    // reads no drawings.
    auto it = symbols_.find(name);
    return it == symbols_.end() ? 0 : it->second.def.totalFrames();
}

} // namespace velmira

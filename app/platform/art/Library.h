#pragma once

#include "platform/display/Clip.h"
#include "platform/display/SymbolDef.h"

#include <map>
#include <memory>
#include <set>
#include <string>

namespace velmira {

class Rasteriser;

/// The art: every symbols/*.json manifest of the art folder, read and checked at start. make() gives a
/// fresh instance of a symbol. A drawing's size is read from its file when a symbol that shows it is
/// first asked for, so that a start reads only the drawings its first scenes show.
class Library : public SymbolSource {
public:
    /// artDir holds symbols/ and svg/; fontDir the font files of the two UI faces.
    Library(std::string artDir, std::string fontDir);

    /// Reads and checks everything. On the first fault returns false with one message that names the file
    /// and, where there is one, the symbol.
    bool load(std::string& error);
    /// Adds the symbols of one manifest text as if it were the file `file` (tests, generated art).
    bool loadManifest(const std::string& file, const std::string& text, std::string& error);
    /// Checks what the loaded manifests refer to: symbols, fonts, and that every drawing they name is
    /// there. Reads no drawing, so that a start does only what its first frame needs.
    bool validate(std::string& error);
    /// Reads and draws every drawing the manifests name (a complete root element with a plain size, only
    /// what the rasteriser draws) and opens both fonts: what the tests and the art tools check on top of
    /// load(). On the first fault returns false with one message naming the file and a symbol.
    bool checkDrawings(Rasteriser& rasteriser, std::string& error) const;

    const SymbolDef* find(const std::string& name) const override;
    bool has(const std::string& name) const { return symbols_.contains(name); }
    /// A fresh instance; an unknown name gives an empty clip of that name (and says so on stderr).
    std::shared_ptr<Clip> make(const std::string& name) const;
    /// The symbol's frame count; 0 for an unknown name.
    int frameCount(const std::string& name) const;

    const std::string& artDir() const { return artDir_; }
    const std::string& fontDir() const { return fontDir_; }
    std::string svgPath(const std::string& svg) const { return artDir_ + "/svg/" + svg; }
    /// The font file of a face named in a manifest ("bold", "regular"); empty for an unknown face.
    std::string fontPath(const std::string& face) const;
    int symbolCount() const { return static_cast<int>(symbols_.size()); }

private:
    struct Entry {
        // Its drawings' sizes are filled in when it is first asked for.
        mutable SymbolDef def;
        std::string file;
        mutable bool sized = false;
    };

    bool readSvgSize(const std::string& svg, double& width, double& height, std::string& why,
                     bool whole = false) const;
    void sizeDrawings(const Entry& entry) const;
    bool validateLayer(LayerDef& layer, std::string& why);
    bool validateNesting(std::string& error) const;
    bool validateFonts(std::string& error) const;

    std::string artDir_;
    std::string fontDir_;
    std::map<std::string, Entry> symbols_;
    mutable std::map<std::string, std::pair<double, double>> svgSizes_;
    std::set<std::string> drawingFiles_;
    // Every drawing a manifest names, with a symbol that names it.
    std::map<std::string, std::string> drawings_;
    SymbolDef empty_;
};

} // namespace velmira

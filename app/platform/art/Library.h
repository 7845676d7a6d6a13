#pragma once

#include "platform/display/Clip.h"
#include "platform/display/SymbolDef.h"

#include <map>
#include <memory>
#include <string>

namespace velmira {

class Rasteriser;

/// The art: every symbols/*.json manifest of the art folder, read and checked at start. make() gives a
/// fresh instance of a symbol.
class Library : public SymbolSource {
public:
    /// artDir holds symbols/ and svg/; fontDir the font files of the two UI faces.
    Library(std::string artDir, std::string fontDir);

    /// Reads and checks everything. On the first fault returns false with one message that names the file
    /// and, where there is one, the symbol.
    bool load(std::string& error);
    /// Adds the symbols of one manifest text as if it were the file `file` (tests, generated art).
    bool loadManifest(const std::string& file, const std::string& text, std::string& error);
    /// Checks what the loaded manifests refer to (symbols, drawings, fonts) and reads the drawings' sizes.
    /// Rasterises nothing, so that a start does only what its first frame needs.
    bool validate(std::string& error);
    /// Draws every drawing the manifests name and opens both fonts: what the tests and the art tools check
    /// on top of load(). On the first fault returns false with one message naming the file.
    bool checkDrawings(Rasteriser& rasteriser, std::string& error) const;

    const SymbolDef* find(const std::string& name) const override;
    bool has(const std::string& name) const { return find(name) != nullptr; }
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
        SymbolDef def;
        std::string file;
    };

    bool readSvgSize(const std::string& svg, double& width, double& height, std::string& why) const;
    bool validateLayer(LayerDef& layer, std::string& why);
    bool validateNesting(std::string& error) const;
    bool validateFonts(std::string& error) const;

    std::string artDir_;
    std::string fontDir_;
    std::map<std::string, Entry> symbols_;
    mutable std::map<std::string, std::pair<double, double>> svgSizes_;
    SymbolDef empty_;
};

} // namespace velmira

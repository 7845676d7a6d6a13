#pragma once

#include "platform/display/SymbolDef.h"

#include <string>
#include <vector>

namespace velmira {

/// Turns the JSON text of one art manifest into symbol definitions. Drawing sizes are left at 0; the
/// library fills them in from the SVG files.
class ManifestParser {
public:
    /// On a fault returns false and sets error to a message naming the symbol and the layer.
    static bool parse(const std::string& text, std::vector<SymbolDef>& symbols, std::string& error);
    /// "#RRGGBB" or "#RGB"; false for anything else.
    static bool parseColor(const std::string& text, std::uint32_t& color);
};

} // namespace velmira

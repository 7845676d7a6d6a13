/*
 * Parses a manifest's JSON and walks it from symbols to frames to layers, filling a definition at
 * each level. LayerReader checks the fields and leaves a target alone when its optional key is
 * absent, so the defaults of the definition structs stand. A message gains its place on the way up
 * through readFrame() and parse(), for example: symbol "star": frame 2, layer 1: "w" is missing.
 * Whether a named symbol or drawing exists is not checked here, since it can lie outside the
 * manifest.
 */
#include "platform/art/ManifestParser.h"

#include "common/HexDigit.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace velmira {

namespace {

using Json = nlohmann::json;

// Reads the optional fields of one layer object; every fault names the field.
class LayerReader {
public:
    // Keeps a reference, so the JSON value must outlive the reader.
    explicit LayerReader(const Json& j) : j_(j) {}

    // An absent key succeeds and leaves out as it was; a value of the wrong type fails. The other
    // optional readers follow the same rule.
    bool number(const char* key, double& out) {
        auto it = j_.find(key);
        if (it == j_.end())
            return true;
        if (!it->is_number())
            return fail(std::string("\"") + key + "\" is not a number");
        out = it->get<double>();
        return true;
    }
    bool integer(const char* key, int& out) {
        auto it = j_.find(key);
        if (it == j_.end())
            return true;
        // The way the number is written counts: 2 passes, 2.0 is stored as floating point and is
        // refused.
        if (!it->is_number_integer())
            return fail(std::string("\"") + key + "\" is not a whole number");
        out = it->get<int>();
        return true;
    }
    bool boolean(const char* key, bool& out) {
        auto it = j_.find(key);
        if (it == j_.end())
            return true;
        if (!it->is_boolean())
            return fail(std::string("\"") + key + "\" is not true or false");
        out = it->get<bool>();
        return true;
    }
    bool text(const char* key, std::string& out) {
        auto it = j_.find(key);
        if (it == j_.end())
            return true;
        if (!it->is_string())
            return fail(std::string("\"") + key + "\" is not a string");
        out = it->get<std::string>();
        return true;
    }
    bool requiredNumber(const char* key, double& out) {
        // Tested first because number() accepts an absent key.
        if (!j_.contains(key))
            return fail(std::string("\"") + key + "\" is missing");
        return number(key, out);
    }
    bool color(const char* key, std::uint32_t& out) {
        std::string value;
        if (!text(key, value))
            return false;
        // An empty string counts as no colour given and leaves out unchanged.
        if (!value.empty() && !ManifestParser::parseColor(value, out))
            return fail(std::string("\"") + key + "\" is not a #RRGGBB colour: \"" + value + "\"");
        return true;
    }
    // Returning false lets a caller record the fault and leave in one statement. Reads chained
    // with && stop there, so the first fault is the one reported.
    bool fail(std::string why) {
        error = std::move(why);
        return false;
    }

    std::string error;

private:
    const Json& j_;
};

bool readAlign(LayerReader& r, LayerDef& layer) {
    // Preset so that an absent key passes through the same comparisons as a written one.
    std::string align = "left", valign = "top";
    if (!r.text("align", align) || !r.text("valign", valign))
        return false;
    if (align == "left")
        layer.format.align = TextAlign::Left;
    else if (align == "center")
        layer.format.align = TextAlign::Center;
    else if (align == "right")
        layer.format.align = TextAlign::Right;
    else
        return r.fail("\"align\" is not left, center or right: \"" + align + "\"");
    if (valign == "top")
        layer.format.valign = TextVAlign::Top;
    else if (valign == "middle")
        layer.format.valign = TextVAlign::Middle;
    else
        return r.fail("\"valign\" is not top or middle: \"" + valign + "\"");
    return true;
}

bool readText(LayerReader& r, LayerDef& layer) {
    layer.kind = LayerDef::Kind::Text;
    // The "text" key both selects this kind of layer and gives it its name; layer.value comes from
    // "value".
    if (!r.text("text", layer.name) || !r.requiredNumber("w", layer.width) ||
        !r.requiredNumber("h", layer.height))
        return false;
    if (!r.text("font", layer.format.font) || !r.number("size", layer.format.size) ||
        !r.color("color", layer.format.color) || !r.boolean("multiline", layer.format.multiline) ||
        !r.text("value", layer.value) || !r.boolean("input", layer.input))
        return false;
    if (layer.format.font != "bold" && layer.format.font != "regular")
        return r.fail("\"font\" is not bold or regular: \"" + layer.format.font + "\"");
    if (!(layer.format.size > 0))
        return r.fail("\"size\" must be above 0");
    return readAlign(r, layer);
}

// The start frame is only checked to be a whole number here. Its range depends on the target
// symbol, which may be defined in another manifest.
bool readSymbolLayer(LayerReader& r, LayerDef& layer) {
    layer.kind = LayerDef::Kind::Symbol;
    double scale = 1;
    if (!r.text("symbol", layer.symbol) || !r.text("name", layer.name) || !r.number("scale", scale))
        return false;
    // The common scale goes to both axes first so that either can be overridden: scale 2 with
    // scaleX 3 gives 3 across and 2 down.
    layer.scaleX = layer.scaleY = scale;
    return r.number("scaleX", layer.scaleX) && r.number("scaleY", layer.scaleY) &&
           r.integer("frame", layer.frame) && r.boolean("visible", layer.visible);
}

// The presence of "rect" is enough to get here; its value is not read.
bool readRect(LayerReader& r, LayerDef& layer) {
    layer.kind = LayerDef::Kind::Rect;
    return r.requiredNumber("w", layer.width) && r.requiredNumber("h", layer.height) &&
           r.color("color", layer.color) && r.text("name", layer.name);
}

bool readLayer(const Json& j, LayerDef& layer, std::string& error) {
    if (!j.is_object()) {
        error = "is not an object";
        return false;
    }
    LayerReader r(j);
    bool ok = r.number("x", layer.x) && r.number("y", layer.y) && r.number("alpha", layer.alpha);
    // The first key present, in the order svg, symbol, text, rect, decides the kind. An object
    // with both "svg" and "symbol" becomes a drawing and its "symbol" goes unread.
    if (ok && j.contains("svg")) {
        layer.kind = LayerDef::Kind::Svg;
        ok = r.text("svg", layer.svg) && r.text("name", layer.name);
        if (ok && layer.svg.empty())
            ok = r.fail("\"svg\" is empty");
    } else if (ok && j.contains("symbol")) {
        ok = readSymbolLayer(r, layer);
    } else if (ok && j.contains("text")) {
        ok = readText(r, layer);
    } else if (ok && j.contains("rect")) {
        ok = readRect(r, layer);
    } else if (ok) {
        ok = r.fail("has none of \"svg\", \"symbol\", \"text\", \"rect\"");
    }
    if (!ok)
        error = r.error;
    return ok;
}

bool readFrame(const Json& j, FrameDef& frame, int number, std::string& error) {
    std::string where = "frame " + std::to_string(number);
    if (!j.is_object()) {
        error = where + " is not an object";
        return false;
    }
    LayerReader r(j);
    // A wrong type leaves a message in r.error, while a whole number below 1 leaves it empty; the
    // message is chosen by that difference.
    if (!r.integer("repeat", frame.repeat) || frame.repeat < 1) {
        error = where + ": " + (r.error.empty() ? "\"repeat\" must be 1 or more" : r.error);
        return false;
    }
    auto layers = j.find("layers");
    // A frame without "layers" is valid and stays blank.
    if (layers == j.end())
        return true;
    if (!layers->is_array()) {
        error = where + ": \"layers\" is not a list";
        return false;
    }
    int index = 1;
    for (const Json& lj : *layers) {
        LayerDef layer;
        std::string why;
        if (!readLayer(lj, layer, why)) {
            error = where + ", layer " + std::to_string(index) + ": " + why;
            return false;
        }
        frame.layers.push_back(std::move(layer));
        ++index;
    }
    return true;
}

bool readSymbol(const std::string& name, const Json& j, SymbolDef& def, std::string& error) {
    def.name = name;
    if (!j.is_object()) {
        error = "is not an object";
        return false;
    }
    LayerReader r(j);
    if (!r.boolean("autoplay", def.autoplay)) {
        error = r.error;
        return false;
    }
    auto frames = j.find("frames");
    if (frames == j.end() || !frames->is_array() || frames->empty()) {
        error = "needs \"frames\", a list of at least one frame";
        return false;
    }
    int number = 1;
    for (const Json& fj : *frames) {
        FrameDef frame;
        if (!readFrame(fj, frame, number, error))
            return false;
        // Messages use played frame numbers: after a first entry with repeat 3, the second entry
        // is frame 4. layerPlace() in the library counts the same way.
        number += frame.repeat;
        def.frames.push_back(std::move(frame));
    }
    return true;
}

// Only to find where a manifest stops being JSON; it builds nothing.
struct ErrorLocator : nlohmann::json_sax<Json> {
    // The event callbacks return true to keep the parser going; parse_error() stores the byte
    // offset here and stops it.
    size_t position = 0;
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t at, const std::string&, const nlohmann::detail::exception&) override {
        position = at;
        return false;
    }
};

std::string jsonFaultPlace(const std::string& text) {
    ErrorLocator locator;
    Json::sax_parse(text, &locator, nlohmann::detail::input_format_t::json, false);
    // Clamped because input that ends too soon can be reported beyond its last character.
    size_t end = std::min(locator.position, text.size());
    int line = 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(end), '\n'));
    return "line " + std::to_string(line);
}

} // namespace

bool ManifestParser::parseColor(const std::string& text, std::uint32_t& color) {
    if ((text.size() != 7 && text.size() != 4) || text[0] != '#')
        return false;
    std::uint32_t value = 0;
    for (size_t i = 1; i < text.size(); ++i) {
        int d = hexDigit(text[i]);
        if (d < 0)
            return false;
        // Each hex digit moves the value up by four bits. The short form enters every digit twice,
        // so "#f80" becomes 0xff8800.
        value = value * 16 + static_cast<std::uint32_t>(d);
        if (text.size() == 4)
            value = value * 16 + static_cast<std::uint32_t>(d);
    }
    // Written only after all digits have passed, so a failure leaves color as it was.
    color = value;
    return true;
}

bool ManifestParser::parse(const std::string& text, std::vector<SymbolDef>& symbols, std::string& error) {
    // With no callback and exceptions off, bad JSON comes back as a discarded value.
    Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        error = "is not valid JSON (" + jsonFaultPlace(text) + ")";
        return false;
    }
    auto all = doc.is_object() ? doc.find("symbols") : doc.end();
    if (all == doc.end() || !all->is_object()) {
        error = "has no \"symbols\" object";
        return false;
    }
    // Symbols are appended as the loop goes, so after a fault the list still holds those read
    // before it.
    for (const auto& [name, sj] : all->items()) {
        SymbolDef def;
        std::string why;
        if (!readSymbol(name, sj, def, why)) {
            error = "symbol \"" + name + "\": " + why;
            return false;
        }
        symbols.push_back(std::move(def));
    }
    return true;
}

} // namespace velmira

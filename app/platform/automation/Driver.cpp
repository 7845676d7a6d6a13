/*
 * Splits each script line into words, looks the first one up in a command table and plays it on
 * the headless backend and its stage. A fault travels back up as false plus a message, and the run
 * loop puts the script name and line number in front of it. After each line that succeeds, blank
 * ones included, the backend is pumped once before the next line is read. Commands that take a
 * PATH need it to match exactly one object, except the `count` and `gone` expectations, which work
 * on the number of matches.
 */
#include "platform/automation/Driver.h"

#include "platform/automation/PathQuery.h"
#include "platform/automation/ScriptTokenizer.h"
#include "platform/automation/TreeDump.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/display/Clip.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"

#include <cmath>
#include <cstdlib>
#include <istream>
#include <map>
#include <ostream>

namespace velmira {

namespace {

// Milliseconds that `idle` passes on when the script names none.
constexpr int kDefaultIdleMs = 10000;
// Pointer moves sent between the down and the up of one `drag`.
constexpr int kDragSteps = 8;

// Keeps a text on one line of an error message by writing newline, quote and backslash as the
// escapes ScriptTokenizer reads back: a"b comes out as "a\"b". Other characters, tabs among them,
// pass through as they are.
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '\n')
            out += "\\n";
        else if (c == '"' || c == '\\')
            out += std::string("\\") + c;
        else
            out += c;
    }
    return out + "\"";
}

// The checks of `expect`: true when the object is as wanted; otherwise `saw` says what it is, or
// `error` why the check does not apply to it.
bool textIs(DisplayObject& object, const std::string& want, std::string& saw, std::string& error) {
    auto* field = dynamic_cast<TextField*>(&object);
    if (!field) {
        error = std::string("it is a ") + object.className() + ", not a TextField";
        return false;
    }
    // From here on `error` stays empty even when the texts differ; that is how expectOn tells a
    // mismatch, reported with `saw`, from a check that does not apply.
    saw = quoted(field->text());
    return field->text() == want;
}

bool frameIs(DisplayObject& object, const std::string& want, std::string& saw, std::string& error) {
    auto* clip = dynamic_cast<Clip*>(&object);
    if (!clip) {
        error = std::string("it is a ") + object.className() + ", not a clip";
        return false;
    }
    saw = "frame " + std::to_string(clip->currentFrame()) + " of " + std::to_string(clip->totalFrames());
    // The numbers are compared as text, so frame 5 matches "5" but neither "05" nor "5.0".
    return std::to_string(clip->currentFrame()) == want;
}

bool visibleIs(DisplayObject& object, const std::string& want, std::string& saw, std::string& error) {
    if (want != "true" && want != "false") {
        error = "needs true or false";
        return false;
    }
    bool shown = PathQuery::shown(object);
    // The object's own flag tells the two reasons apart: if it is on and the object is still not
    // shown, an ancestor must be hidden. When both are off the answer is plain "hidden".
    saw = shown ? "visible" : (object.visible() ? "hidden by an ancestor" : "hidden");
    return shown == (want == "true");
}

// True when any part of the object's bounds lies inside the display.
bool onscreenIs(DisplayObject& object, const std::string& want, std::string& saw, std::string& error) {
    if (want != "true" && want != "false") {
        error = "needs true or false";
        return false;
    }
    const Stage* stage = object.stage();
    const Rect box = object.bounds(nullptr);
    // The comparisons are strict, so a box that only touches an edge is outside: at x -50 a width
    // of 50 ends at 0 and is off, a width of 51 is on. An object without a stage or with an empty
    // box counts as off screen. Visibility plays no part, so a hidden object can still be on
    // screen.
    const bool inside = stage && box.width > 0 && box.height > 0 && box.x < stage->stageWidth() &&
                        box.x + box.width > 0 && box.y < stage->stageHeight() && box.y + box.height > 0;
    saw = (inside ? "on screen at " : "off screen at ") + std::to_string(box.x) + "," +
          std::to_string(box.y) + " size " + std::to_string(box.width) + "x" + std::to_string(box.height);
    // Passes when the finding and the wish agree, so "false" succeeds for an object that is
    // outside.
    return inside == (want == "true");
}

} // namespace

Driver::Driver(HeadlessBackend& backend, std::ostream& out, std::ostream& err)
    : backend_(backend), out_(out), err_(err) {}

int Driver::run(std::istream& script, const std::string& scriptName) {
    std::string line;
    int number = 0;
    // The exit request is tested before the next line is read: once the game has asked to leave,
    // the remaining lines are skipped and the run still returns 0.
    while (!backend_.exitRequested() && std::getline(script, line)) {
        // Blank and comment lines count too, so the number in a message is the line's place in the
        // script, starting at 1.
        ++number;
        std::string error;
        if (!execute(line, error)) {
            err_ << scriptName << ":" << number << ": " << error << "\n";
            return 1;
        }
    }
    return 0;
}

bool Driver::execute(const std::string& line, std::string& error) {
    Args args;
    // A blank or comment line gives no words and must not reach command(), which reads args[0]
    // unasked. Such a line still pumps the backend below.
    if (!ScriptTokenizer::split(line, args, error) || (!args.empty() && !command(args, error)))
        return false;
    backend_.pump();
    return true;
}

// The count includes the command word itself, so `wait 100` is checked against 2. The usage text
// is copied into `error`, which lets callers pass the c_str() of a temporary string.
bool Driver::needs(const Args& args, size_t count, const char* usage, std::string& error) {
    if (args.size() == count)
        return true;
    error = std::string("usage: ") + usage;
    return false;
}

bool Driver::number(const std::string& text, double& value) {
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    // strtod stops at the first character it cannot use, so the whole word was a number only if it
    // stopped at the end: "12px" fails there. The empty test is needed because an empty word also
    // ends at once, and isfinite turns down "inf", "nan" and overflow such as "1e999". `value` is
    // written even when the answer is false.
    return !text.empty() && *end == '\0' && std::isfinite(value);
}

bool Driver::command(const Args& args, std::string& error) {
    using Command = bool (Driver::*)(const Args&, std::string&);
    // Several words share one handler, which reads args[0] again to tell them apart; a new word
    // for pointerCommand or lifecycle therefore needs a branch there as well. The map's order
    // makes the list in the message below alphabetical.
    static const std::map<std::string, Command> commands = {
        {"tap", &Driver::pointerCommand},
        {"tap-at", &Driver::pointerCommand},
        {"press", &Driver::pointerCommand},
        {"release", &Driver::pointerCommand},
        {"release-at", &Driver::pointerCommand},
        {"move", &Driver::pointerCommand},
        {"drag", &Driver::drag},
        {"type", &Driver::type},
        {"key", &Driver::key},
        {"wait", &Driver::wait},
        {"idle", &Driver::idle},
        {"expect", &Driver::expect},
        {"dump", &Driver::dump},
        {"shot", &Driver::shot},
        {"activate", &Driver::lifecycle},
        {"deactivate", &Driver::lifecycle},
    };
    auto it = commands.find(args[0]);
    if (it != commands.end())
        return (this->*(it->second))(args, error);
    error = "unknown command \"" + args[0] + "\" (there is:";
    for (const auto& [name, command] : commands)
        error += " " + name;
    error += ")";
    return false;
}

bool Driver::key(const Args& args, std::string& error) {
    if (!needs(args, 2, "key back", error))
        return false;
    if (args[1] != "back") {
        error = "unknown key \"" + args[1] + "\" (there is: back)";
        return false;
    }
    // The command succeeds whatever the game does with the key. If the game asks to exit because
    // of it, run() stops before the next line.
    backend_.backKey();
    return true;
}

bool Driver::wait(const Args& args, std::string& error) {
    double ms = 0;
    if (!needs(args, 2, "wait MS", error))
        return false;
    // Zero is allowed; only negative or unreadable values are faults.
    if (!number(args[1], ms) || ms < 0) {
        error = "wait needs a number of milliseconds, not \"" + args[1] + "\"";
        return false;
    }
    backend_.advance(ms);
    return true;
}

bool Driver::idle(const Args& args, std::string& error) {
    double ms = kDefaultIdleMs;
    // number() writes `ms` inside this condition, so the default survives only when no argument
    // was given.
    if (args.size() > 2 || (args.size() == 2 && (!number(args[1], ms) || ms < 0))) {
        error = "usage: idle [MS]";
        return false;
    }
    // The fraction is cut off: 250.9 becomes 250.
    backend_.idle(static_cast<int>(ms));
    return true;
}

bool Driver::shot(const Args& args, std::string& error) {
    // The file is written only once the word count is right; otherwise `error` already holds the
    // usage.
    return needs(args, 2, "shot FILE.png", error) && backend_.savePng(args[1], error);
}

bool Driver::lifecycle(const Args& args, std::string& error) {
    // These commands take no arguments, so the bare command word serves as its own usage text.
    if (!needs(args, 1, args[0].c_str(), error))
        return false;
    if (args[0] == "activate")
        backend_.stage().activate();
    else
        backend_.stage().deactivate();
    return true;
}

// Resolves a PATH that must name a single object. `object` is set only on success, so callers have
// to test the result before using it. No match and several matches get different messages: the
// first says what is there instead, the second lists the full path of each match so the script can
// be made more exact.
bool Driver::one(const std::string& path, DisplayObject*& object, std::string& error) {
    PathQuery query;
    if (!PathQuery::parse(path, query, error))
        return false;
    std::vector<DisplayObject*> found = query.find(backend_.stage());
    if (found.size() == 1) {
        object = found[0];
        return true;
    }
    if (found.empty()) {
        error = "PATH " + path + " matches nothing: " + query.suggest(backend_.stage());
        return false;
    }
    error = "PATH " + path + " matches " + std::to_string(found.size()) + " objects:";
    for (DisplayObject* o : found)
        error += " " + PathQuery::pathOf(*o) + ";";
    // At least two paths were added here, so the last character is the surplus semicolon.
    error.pop_back();
    return false;
}

// Gives the point where the pointer commands and `drag` touch an object: the middle of its global
// bounds, so a box at x 10 with width 40 is touched at x 30. Hidden or empty objects are refused,
// which makes a script fail at the tap and not at some later expectation. Whether the point lies
// inside the display is not asked; `expect PATH onscreen true` does that.
bool Driver::centreOf(const std::string& path, Point& centre, std::string& error) {
    DisplayObject* object = nullptr;
    if (!one(path, object, error))
        return false;
    Rect bounds = object->bounds(nullptr);
    if (!PathQuery::shown(*object) || bounds.width <= 0 || bounds.height <= 0) {
        error = "PATH " + path + " is not visible, so no finger can reach it";
        return false;
    }
    centre = {bounds.x + bounds.width / 2, bounds.y + bounds.height / 2};
    return true;
}

bool Driver::pointerCommand(const Args& args, std::string& error) {
    const std::string& name = args[0];
    Point p;
    // These three take a raw stage point, which need not lie on any object; the others take a PATH
    // and use the centre of its object.
    if (name == "tap-at" || name == "release-at" || name == "move") {
        if (!needs(args, 3, (name + " X Y").c_str(), error))
            return false;
        if (!number(args[1], p.x) || !number(args[2], p.y)) {
            error = name + " needs two numbers, the stage point X Y";
            return false;
        }
    } else {
        if (!needs(args, 2, (name + " PATH").c_str(), error) || !centreOf(args[1], p, error))
            return false;
    }
    Stage& stage = backend_.stage();
    if (name == "move") {
        stage.pointerMove(p.x, p.y);
        return true;
    }
    // `press` sends only the down, so the pointer stays down over the following lines until a
    // release. That lets a script build a slow drag from press, move and release, with the backend
    // pumped after each.
    if (name == "tap" || name == "tap-at" || name == "press")
        stage.pointerDown(p.x, p.y);
    if (name == "tap" || name == "tap-at" || name == "release" || name == "release-at") {
        // A release may come far from the press, so the pointer is first moved to the point where
        // it goes up. A tap needs no move, since its down was sent at the same point.
        if (name.rfind("release", 0) == 0)
            stage.pointerMove(p.x, p.y);
        stage.pointerUp(p.x, p.y);
    }
    return true;
}

bool Driver::drag(const Args& args, std::string& error) {
    Point p;
    double dx = 0;
    if (!needs(args, 3, "drag PATH DX", error) || !centreOf(args[1], p, error))
        return false;
    if (!number(args[2], dx)) {
        error = "drag needs a number DX, not \"" + args[2] + "\"";
        return false;
    }
    Stage& stage = backend_.stage();
    stage.pointerDown(p.x, p.y);
    // The way is cut into equal parts: DX 80 gives moves at +10, +20 and so on up to +80. The last
    // one lands on the point of the up below. The drag is horizontal only, and the backend is not
    // pumped between its steps.
    for (int i = 1; i <= kDragSteps; ++i)
        stage.pointerMove(p.x + dx * i / kDragSteps, p.y);
    stage.pointerUp(p.x + dx, p.y);
    return true;
}

bool Driver::type(const Args& args, std::string& error) {
    if (!needs(args, 2, "type TEXT", error))
        return false;
    // Typing without a focused field is made a fault, so a script whose tap missed its field stops
    // here. The text is a single word to the tokenizer, so one with spaces has to be quoted.
    if (!backend_.stage().focus()) {
        error = "type: no text field has the focus (tap one first)";
        return false;
    }
    backend_.stage().textInput(args[1]);
    return true;
}

bool Driver::expect(const Args& args, std::string& error) {
    if (args.size() < 3) {
        error = "usage: expect PATH text \"…\" | frame N | visible true|false | onscreen true|false | count "
                "N | gone";
        return false;
    }
    const std::string& path = args[1];
    const std::string& what = args[2];
    // These two are answered before one() is asked, because no match or several matches is a valid
    // finding for them and a fault for the rest. `gone` is a count whose wanted number stays 0.
    if (what == "count" || what == "gone") {
        double n = 0;
        if (what == "count") {
            if (!needs(args, 4, "expect PATH count N", error))
                return false;
            if (!number(args[3], n) || n < 0) {
                error = "expect PATH count needs a number, not \"" + args[3] + "\"";
                return false;
            }
        } else if (!needs(args, 3, "expect PATH gone", error)) {
            return false;
        }
        PathQuery query;
        if (!PathQuery::parse(path, query, error))
            return false;
        size_t found = query.find(backend_.stage()).size();
        if (found == static_cast<size_t>(n))
            return true;
        error = "expect " + path + " " + what + (what == "count" ? " " + args[3] : "") + ": saw " +
                std::to_string(found) + (found == 1 ? " object" : " objects");
        return false;
    }
    DisplayObject* object = nullptr;
    // The remaining expectations look at a single object, so a PATH that matches none or several
    // fails before any check runs.
    return one(path, object, error) && expectOn(*object, args, error);
}

bool Driver::expectOn(DisplayObject& object, const Args& args, std::string& error) {
    using Check = bool (*)(DisplayObject&, const std::string&, std::string&, std::string&);
    static const std::map<std::string, Check> checks = {
        {"text", &textIs}, {"frame", &frameIs}, {"visible", &visibleIs}, {"onscreen", &onscreenIs}};
    const std::string& path = args[1];
    const std::string& what = args[2];
    auto check = checks.find(what);
    // `count` and `gone` never get here, as expect() handles them, but the message names them so
    // that the list is complete.
    if (check == checks.end()) {
        error =
            "unknown expectation \"" + what + "\" (there is: text, frame, visible, onscreen, count, gone)";
        return false;
    }
    // Tested after the name, so a misspelt expectation is reported as unknown and not as a wrong
    // number of words.
    if (!needs(args, 4, ("expect PATH " + what + " VALUE").c_str(), error))
        return false;
    std::string saw;
    if (check->second(object, args[3], saw, error))
        return true;
    // An empty `error` means the check applied and found something else, as in "expect a frame 3:
    // saw frame 1 of 5". This relies on `error` coming in empty, as run() ensures with a fresh
    // string for each line.
    if (error.empty())
        error = "expect " + path + " " + what + " " + (what == "text" ? quoted(args[3]) : args[3]) +
                ": saw " + saw;
    else
        error = "expect " + path + " " + what + ": " + error;
    return false;
}

bool Driver::dump(const Args& args, std::string& error) {
    if (args.size() > 2) {
        error = "usage: dump [PATH]";
        return false;
    }
    // Without a PATH the whole stage is dumped; with one, one() replaces the pointer.
    DisplayObject* object = &backend_.stage();
    if (args.size() == 2 && !one(args[1], object, error))
        return false;
    // endl flushes, so each dump leaves the stream's buffer before the next command runs.
    out_ << TreeDump::json(*object) << std::endl;
    return true;
}

} // namespace velmira

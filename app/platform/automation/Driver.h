#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace velmira {

class DisplayObject;
class HeadlessBackend;
struct Point;

/// Runs an automation script against the game on the headless backend, one command a line. The first
/// failed expectation, unknown command or PATH that matches none or several objects ends the run with
/// exit code 1 and a message that names the script line.
class Driver {
public:
    Driver(HeadlessBackend& backend, std::ostream& out, std::ostream& err);

    /// Returns the process exit code: 0 when the script (or the game) ended, 1 on the first fault.
    int run(std::istream& script, const std::string& scriptName);
    /// One script line, for tests that drive the game from C++ ("tap //bt_0"). False with a message on a
    /// fault; blank lines and comments do nothing.
    bool execute(const std::string& line, std::string& error);

private:
    using Args = std::vector<std::string>;

    bool command(const Args& args, std::string& error);
    bool pointerCommand(const Args& args, std::string& error);
    bool expect(const Args& args, std::string& error);
    bool expectOn(DisplayObject& object, const Args& args, std::string& error);
    bool dump(const Args& args, std::string& error);
    bool drag(const Args& args, std::string& error);
    bool type(const Args& args, std::string& error);
    bool key(const Args& args, std::string& error);
    bool wait(const Args& args, std::string& error);
    bool idle(const Args& args, std::string& error);
    bool shot(const Args& args, std::string& error);
    bool lifecycle(const Args& args, std::string& error);

    bool one(const std::string& path, DisplayObject*& object, std::string& error);
    bool centreOf(const std::string& path, Point& centre, std::string& error);
    static bool number(const std::string& text, double& value);
    static bool needs(const Args& args, size_t count, const char* usage, std::string& error);

    HeadlessBackend& backend_;
    std::ostream& out_;
    std::ostream& err_;
};

} // namespace velmira

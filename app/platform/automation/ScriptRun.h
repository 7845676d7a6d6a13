#pragma once

#include <functional>
#include <memory>

namespace velmira {

class DisplayObject;
class Platform;
struct LaunchOptions;

using RootMaker = std::function<std::shared_ptr<DisplayObject>(Platform&)>;

/// Runs the options' automation script (a file, or standard input for "-") on the headless backend with the
/// root that makeRoot puts on its stage; the process exit code, as the driver gives it.
int runScript(const LaunchOptions& options, const RootMaker& makeRoot);

} // namespace velmira

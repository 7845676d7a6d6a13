#pragma once

// The names of the events the platform itself sends. Game events are named where they are sent.
namespace velmira::events {

inline constexpr const char* MouseDown = "mouseDown";
inline constexpr const char* MouseUp = "mouseUp";
inline constexpr const char* ReleaseOutside = "releaseOutside";
inline constexpr const char* TouchBegin = "touchBegin";
inline constexpr const char* TouchMove = "touchMove";
inline constexpr const char* TouchEnd = "touchEnd";
inline constexpr const char* TouchRollOut = "touchRollOut";

inline constexpr const char* KeyDown = "keyDown";
inline constexpr const char* Resize = "resize";
inline constexpr const char* Activate = "activate";
inline constexpr const char* Deactivate = "deactivate";
inline constexpr const char* FocusChange = "focusChange";

// Sent, not bubbling, to the object that joins the stage (added to a container on the stage) after it
// joined, and to the one that leaves it after it left; not to their descendants.
inline constexpr const char* AddedToStage = "addedToStage";
inline constexpr const char* RemovedFromStage = "removedFromStage";

// Sent by an input TextField after typing changed its text; bubbles.
inline constexpr const char* Change = "change";

} // namespace velmira::events

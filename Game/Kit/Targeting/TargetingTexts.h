#pragma once

// The targeting components' and constraints' fixed texts and the raising helpers they share:
// the suffixes of the objects they make, the coroutine name of the constraint loop, and the
// exceptions of a missing component, a missing reference, an unsupported member and a source
// of the wrong type.

#include <string>

namespace Quillomar::TargetingTexts
{
// The area object a tracker makes is "<tracker>_DetectionArea".
inline constexpr const char kAreaSuffix[] = "_DetectionArea";
// A constraint's hidden scripted target is "<object>_ScriptedTarget".
inline constexpr const char kScriptedTargetSuffix[] = "_ScriptedTarget";
// The one probe object every transform constraint measures scales with.
inline constexpr const char kScaleProbeName[] = "Quillomar_ConstraintScaleProbe";
// The loop of every constraint is started and stopped by this name.
inline constexpr const char kConstraintLoopName[] = "ConstraintLoop";
// The name a new event-information entry starts with.
inline constexpr const char kDefaultEventName[] = "Event";
inline constexpr const char kListSeparator[] = ", ";

// OrvexEngine.ComponentRequiredException.
[[noreturn]] void RaiseComponentRequired(const std::string& message);
// OrvexEngine.ReferenceRequiredException.
[[noreturn]] void RaiseReferenceRequired(const std::string& message);
[[noreturn]] void RaiseNotImplemented(const std::string& message);
[[noreturn]] void RaiseInvalidCast(const std::string& message);
[[noreturn]] void RaiseNullReference(const std::string& message);
}

#pragma once

// The words of a content "field" line turned into the stored value of one script-field family:
// numbers of every width, bools ("yes" or "no"), enums by name or number, colours, vectors,
// quaternions from Euler degrees, rects, matrices, bounds, layer masks by number or layer names,
// curves, gradients and rectangle offsets. Each parser answers false with the cause (no file or
// line: the caller names them).

#include <functional>
#include <string>
#include <vector>

#include "Runtime/Mono/Serialization/ScriptFieldInfo.h"

class AnimationCurve;
struct Gradient;
struct RectOffset;

// The layer a name stands for, or -1.
using ContentLayerLookup = std::function<int(const std::string& name)>;

// A fixed-size family (ORVEX_SCRIPT_FIXED_FAMILIES): writes the family's bytes, as the value lies
// in a managed object, at `out`. `klass` is the field's class (an enum's values, a char's).
bool ParseFixedFieldValue(ScriptFieldFamily family, ScriptingClassPtr klass, const std::vector<std::string>& words,
                          const ContentLayerLookup& layers, void* out, std::string& cause);

// "<time>:<value>[:<in slope>:<out slope>] ...", keys in ascending time; slopes default to 0.
bool ParseCurveFieldValue(const std::vector<std::string>& words, AnimationCurve& curve, std::string& cause);
// "<time>:<r>,<g>,<b>,<a> ...": two to eight keys in ascending time from 0 to 1; each gives a colour
// key and an alpha key.
bool ParseGradientFieldValue(const std::vector<std::string>& words, Gradient& gradient, std::string& cause);
// "<left>,<right>,<top>,<bottom>".
bool ParseRectOffsetFieldValue(const std::vector<std::string>& words, RectOffset& offset, std::string& cause);

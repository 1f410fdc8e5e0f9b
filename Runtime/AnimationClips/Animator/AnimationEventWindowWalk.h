#pragma once

#include "Runtime/AnimationClips/Clips/AnimationClipCurves.h"

// Called for each event a window selects; it may change the list (scripts can edit a clip).
using FireSelectedAnimationEvent = void (*)(void* context, const AnimationEvent& event);

// Fires, in walk order, the events of a list in ascending time order that one window of clip time
// selects: forward windows take (from, to], reverse windows [to, from); a window that wrapped past
// the clip's end takes both ends' stretches. Equal times select nothing. The list is read again
// after every call, and events a call removed are not reached.
void WalkAnimationEventWindow(const AnimationVector<AnimationEvent>& events, bool reverse, float fromTime,
                              float toTime, FireSelectedAnimationEvent fire, void* context);

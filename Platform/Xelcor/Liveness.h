#pragma once

// The precise liveness walk: from a root object or from every static field, follow the
// references that class metadata names and report each reachable object of a filter class
// once, in batches. Collections are held off for the duration of the walk. An iterator's
// coroutine frame has no metadata and is scanned conservatively.

#include <cstdint>

#include "Platform/Xelcor/Metadata.h"

namespace xelcor
{
using LivenessReportCallback = void (*)(XelcorObject** objects, int32_t count, void* userData);
using LivenessWorldCallback = void (*)();

struct LivenessState;

LivenessState* LivenessBegin(XelcorClass* filter, int32_t maximumCount, LivenessReportCallback report, void* userData,
                             LivenessWorldCallback onWorldStop, LivenessWorldCallback onWorldStart);
void LivenessFromRoot(XelcorObject* root, LivenessState* state);
void LivenessFromStatics(LivenessState* state);
void LivenessEnd(LivenessState* state);
}

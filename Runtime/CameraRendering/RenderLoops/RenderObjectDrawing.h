#pragma once

#include "Runtime/Lighting/ProbeBlendRecord.h"

class DrawBatcher;
struct RenderObjectData;
struct VertexInputBindings;

// How the loops hand one object's draw to the batcher: through its render node when it appended
// one (so the node's callbacks run), else through the renderer. A pass that did not apply
// (null bindings) draws nothing.
void AddObjectToBatch(DrawBatcher& batcher, const RenderObjectData& object, const VertexInputBindings* bindings);
// The same at once, for passes that are never batched.
void DrawObjectDirect(DrawBatcher& batcher, const RenderObjectData& object, const VertexInputBindings* bindings);

// The reflection probes' default record (a cleared one without the probe manager).
ProbeBlendRecord DefaultProbeRecord();
// The object's own probes, or the default record when its renderer uses none.
ProbeBlendRecord ObjectProbeRecord(const RenderObjectData& object, const ProbeBlendRecord& defaultRecord);

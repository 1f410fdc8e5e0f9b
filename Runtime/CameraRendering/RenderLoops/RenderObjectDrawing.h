#pragma once

#include "Runtime/Lighting/ProbeBlendRecord.h"
#include "Runtime/CoreServices/Math/SphericalHarmonicsL2.h"

class DrawBatcher;
class LightmapSettings;
struct VisibleNode;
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

// An object's spherical harmonics: its light-probe value when the scene has probes and the
// renderer gets one, else the render settings' ambient probe (zero without settings).
SphericalHarmonicsL2 GetRendererSH(const VisibleNode& node, const LightmapSettings* lightmapSettings);

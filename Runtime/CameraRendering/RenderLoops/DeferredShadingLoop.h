#pragma once

class RenderLoopContext;
struct ActiveLights;
struct DeferredLoopOutput;
struct RenderObjectData;
template <class T>
class dynamic_array;

// The deferred shading path's opaque objects: sorted, written into the G-buffer, lit light by
// light into RT3 and (in low dynamic range) resolved into the camera's target. Objects without
// a deferred pass come back as `output.leftovers` for the forward loop; the output also names the
// depth texture the later depth passes use and the combined depth-normals texture when the
// camera asks for one. Without a deferred shading material nothing is drawn.
void RenderDeferredObjects(RenderLoopContext& context, dynamic_array<RenderObjectData>& objects,
                           const ActiveLights& activeLights, DeferredLoopOutput& output);

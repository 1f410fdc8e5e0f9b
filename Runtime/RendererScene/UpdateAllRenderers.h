#pragma once

// Brings every renderer whose registration, transform or bounds changed up to date: finishes
// the particle module's jobs when it is present, then processes the renderers queued for a
// scene update (including those deferred during the previous pass). The player loop runs it
// before rendering; camera and cube-map rendering may run it on request.
void UpdateAllRenderers();

// The renderers' own pass over their queued scene updates. Renderers sit above this library, so
// the renderer class installs it when the first renderer is made; until then nothing is queued.
using PendingRendererUpdateFunction = void (*)(bool includeDeferred);
void SetPendingRendererUpdateFunction(PendingRendererUpdateFunction function);

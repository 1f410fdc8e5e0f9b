#pragma once

#include <cstdint>

#include "Runtime/CoreServices/Math/Matrix4x4.h"
#include "Runtime/CoreServices/Math/Vector4.h"
#include "Runtime/CoreServices/Memory/MemoryLabel.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/GraphicsDevice/MeshBatchDrawing.h"
#include "Runtime/ShaderProperties/ShaderPropertySheet.h"

class BaseRenderer;
class GfxDevice;
class RenderNodeQueue;
struct PassGlobals;
struct VisibleNode;
struct VertexInputBindings;

// Flag bit of an applied pass: its draws may be merged into one batch. Every pass of this system
// allows it; a pass that must not batch is handed over without it.
constexpr uint32_t kPassCanBatch = 1;

// One draw of an open run. Laid out like MeshBatchEntry (the transform type in the flags
// word), so a run of queue nodes is handed to a node's batch drawer without rebuilding it.
struct BatchEntry
{
    Matrix4x4f worldMatrix;
    BaseRenderer* renderer;
    int32_t nodeIndex;  // -1 for a draw given by renderer
    int32_t subMeshIndex;
    int32_t transformType;
};
static_assert(sizeof(BatchEntry) == 88, "a batch entry is a matrix, a pointer and three int32");

// What a renderer's batch drawing receives: a run of at least two entries that share one
// applied pass and one renderer kind.
struct BatchHandOver
{
    const BatchEntry* first;
    uint32_t count;
    uint8_t dynamicBatching;  // the build's "enableDynamicBatching"
};

// Collects consecutive draws that share an applied pass and a renderer kind, when both allow
// batching, and hands each run to the renderer kind's batch drawing; any other draw ends the
// run and is drawn at once. Also carries the per-draw properties the loops' constant caches
// write between objects, sending them just before the next object.
//
// One per loop pass, on the caller's stack; one thread. The loop flushes it at every state
// change and at the end of the pass: a run always shares one property set.
class DrawBatcher
{
public:
    // Draws go to `device`; `userData` is kept for the caller (its per-object caches).
    DrawBatcher(GfxDevice& device, void* userData, MemoryLabel label = kMemTempAlloc);
    ~DrawBatcher();
    DrawBatcher(const DrawBatcher&) = delete;
    DrawBatcher& operator=(const DrawBatcher&) = delete;

    // A draw of a culled renderer; its node gives the world matrix and transform type. A null
    // pass (nothing applied) draws nothing. `passFlags` are the applied pass's batching flags.
    void Add(BaseRenderer& renderer, const VisibleNode& node, int32_t subMesh, const VertexInputBindings* pass,
             uint32_t passFlags = kPassCanBatch);
    // A draw of node `nodeIndex` of the node queue; nothing without a queue.
    void AddCustom(int32_t nodeIndex, int32_t subMesh, const VertexInputBindings* pass,
                   uint32_t passFlags = kPassCanBatch);
    // Draw at once, never batched, without ending the open run.
    void DrawCustom(int32_t nodeIndex, int32_t subMesh, const VertexInputBindings* pass);
    void DrawDirect(BaseRenderer& renderer, const VisibleNode& node, int32_t subMesh, const VertexInputBindings* pass);
    // Draws the open run and empties it (the entries keep their memory).
    void Flush();
    // Sends the pending per-draw properties to the device as a copied set, then empties them.
    void FlushProperties();

    // The queue AddCustom and DrawCustom address; a change flushes the run of the old one.
    void SetNodeQueue(const RenderNodeQueue* queue);
    const RenderNodeQueue* GetNodeQueue() const { return m_NodeQueue; }

    // Per-draw values; they wait in the pending properties and reach the device with the next
    // draw, for the pass applied then. Names the device supplies itself are also stored in its
    // built-in values at once, which the passes applied later read. Callers flush an open run
    // first (it was set up with the old values).
    void SetVector(FastPropertyName name, const Vector4f& value);
    void SetTexture(FastPropertyName name, int32_t textureID, int32_t dimension);
    ShaderPropertySheet& GetProperties() { return m_Properties; }
    bool HasPendingDraws() const { return !m_Entries.empty(); }
    size_t GetPendingDrawCount() const { return m_Entries.size(); }
    GfxDevice& GetDevice() const { return m_Device; }
    void* GetUserData() const { return m_UserData; }

private:
    void DrawEntry(const BatchEntry& entry, const VertexInputBindings& pass);
    void DrawNode(int32_t nodeIndex, int32_t subMesh, const VertexInputBindings& pass);
    void BreakRunIfNeeded(const VertexInputBindings* pass, int32_t key, bool canBatch, bool fromNode);

    GfxDevice& m_Device;
    void* m_UserData;
    ShaderPropertySheet m_Properties;
    dynamic_array<BatchEntry> m_Entries;
    dynamic_array<MeshBatchEntry> m_NodeEntries;  // reused for hand-overs to node batch drawers
    const VertexInputBindings* m_LastPass = nullptr;
    int32_t m_LastKey = -1;
    bool m_LastFromNode = false;
    bool m_UseBuildSetting = true;
    const RenderNodeQueue* m_NodeQueue = nullptr;
};

// Sets the device's LOD cross-fade to |fade| and the matching keyword: "LOD_FADE_CROSSFADE" for
// a positive fade, "LOD_FADE_PERCENTAGE" for a negative one, neither for 0.
void SetLODFade(GfxDevice& device, PassGlobals& passContext, float fade);
// The w of "orvex_WorldTransformParams": -1 for a mirrored (odd negative scale) object, else 1.
void SetMirrorSign(GfxDevice& device, bool mirrored);

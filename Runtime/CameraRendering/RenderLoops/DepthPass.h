#pragma once

#include <cstdint>

#include "Runtime/CameraRendering/RenderLoops/ReplacementPass.h"

class SharedMaterialData;

// The camera's replacement shader and tag as culling stored them; a depth pass draws with the
// replacement shader's sub-shaders when there is one.
struct ReplacementSettings
{
    Shader* shader = nullptr;
    int32_t tagID = -1;
};

// One draw of a depth pass: the packed key of ReplacementSortItem and what drawing needs.
struct DepthSortItem
{
    uint32_t key;
    int32_t nodeIndex;
    int32_t subShader;
    Shader* shader;
    int32_t materialIndex;
    float lodFade;
};

// What decides whether a depth draw can join the previous one's batch.
struct DepthDrawState
{
    float lodFade = 0.0f;
    const SharedMaterialData* materialData = nullptr;
    const Shader* shader = nullptr;
    int32_t subShader = -1;
    uint32_t customPropertiesHash = 0;
};

// Same material data, shader, sub-shader and per-renderer property value, and LOD fades of the
// same class: negative fades within 1e-6, non-negative ones in the same 1/16 step.
bool DepthDrawStateEqual(const DepthDrawState& a, const DepthDrawState& b);

// Draws the shadow-caster pass of each opaque object into the current target, for depth
// textures. Prepared on the main thread, sorted by jobs, drawn on the rendering side after the
// sort; shared between them through its reference count and allocated from the job temporary
// memory.
class DepthPass : public GfxDeviceAsyncCommand::Arg
{
public:
    DepthPass();
    ~DepthPass() override;

    void BeginPreparation(size_t inputCount);
    // One item for slot `slot` of `node`'s renderer; nothing for transparent materials, a
    // missing sub-shader or a sub-shader without a shadow-caster pass.
    void AddDraw(Material& material, int32_t slot, const VisibleNode& node, const ReplacementSettings& replacement,
                 RenderNodeMap& nodeMap, float viewZ);
    static void Schedule(DepthPass* pass, const PassGlobals& passContext);
    static void Draw(GfxDeviceAsyncCommand::Arg* pass);

    RenderNodeQueue& GetQueue() { return m_Queue; }
    const dynamic_array<DepthSortItem>& GetItems() const { return m_Items; }
    dynamic_array<DepthSortItem>& GetItems() { return m_Items; }
    PassGlobals& GetPassContext() { return m_PassContext; }
    JobWaitHandle GetSortDone() const { return m_SortDone; }
    void SetBreakUnbatched(bool breakUnbatched) { m_BreakUnbatched = breakUnbatched ? 1 : 0; }

    static DepthPass* Create();
    void Release() { ThreadSharedObject::Release(kMemTempJobAlloc); }

private:
    RenderNodeQueue m_Queue{kMemTempJobAlloc};
    PassGlobals m_PassContext;
    dynamic_array<DepthSortItem> m_Items{kMemTempJobAlloc};
    JobWaitHandle m_SortDone;
    Matrix4x4f m_WorldToCamera;
    // Non-zero: a node that is not statically batched never joins a batch.
    int32_t m_BreakUnbatched = 0;
};

void RenderDepthFromNodes(const dynamic_array<VisibleNode>& visibleNodes, const ReplacementSettings& replacementSettings,
                          bool breakUnbatched, const PassGlobals& passContext);
void RenderDepthFromObjects(const dynamic_array<RenderObjectData>& objects,
                            const ReplacementSettings& replacementSettings, bool breakUnbatched,
                            const PassGlobals& passContext);

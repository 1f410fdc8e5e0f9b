#pragma once

#include <cstdint>

#include "Runtime/RendererScene/RenderNodeQueue.h"
#include "Runtime/CoreServices/Jobs/JobTypes.h"
#include "Runtime/CoreServices/Math/Matrix4x4.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/GraphicsDevice/GfxDeviceAsyncCommand.h"
#include "Runtime/ShaderProperties/PassGlobals.h"

class BaseRenderer;
class GfxDevice;
class Material;
class Shader;
struct RenderObjectData;
struct VisibleNode;

struct RenderNodeMap;

// One draw of a replacement or depth pass. The key packs, from the top bit down: the sub-shader
// (5 bits), the low byte of the static-batch key, 10 bits of the camera-space depth's float
// pattern and 5 bits of the material's ID, so one unsigned comparison groups draws by
// sub-shader, then static batch, then front to back in coarse steps, then by material.
struct ReplacementSortItem
{
    uint32_t key;
    int32_t nodeIndex;
    int32_t subShader;
    Shader* shader;
    int32_t materialIndex;
    float lodFade;
    uint32_t sortingKey;
    uint16_t secondarySortValue;
};

// The device the drawing of a pass talks to: the back end on the thread that drives it (the
// render thread when rendering is threaded), else the current device.
GfxDevice* GetPassDrawingDevice();
// Hands a pass whose items are being sorted to the device: `draw` runs with it once sortDone
// is done, and the caller's reference goes with it (released at once without a device).
void DrawPassAfterSort(GfxDeviceAsyncCommand::Arg& pass, GfxDeviceAsyncCommand::Function draw, JobWaitHandle& sortDone);

// The packed sort key of a draw.
uint32_t MakeReplacementSortKey(int32_t subShader, int32_t staticBatchKey, float viewZ, int32_t materialInstanceID);

// Draws a set of renderers, unlit, with the sub-shaders of a replacement shader chosen by a
// tag. Prepared on the main thread, sorted by jobs and drawn on the rendering side after the
// sort; the record is shared between them through its reference count and allocated from the
// job temporary memory.
class ReplacementPass : public GfxDeviceAsyncCommand::Arg
{
public:
    ReplacementPass();
    ~ReplacementPass() override;

    // One item for slot `slot` of `node`'s renderer drawn with `material`; nothing when the
    // replacement shader has no sub-shader for the material's tag value.
    void AddDraw(Material& material, int32_t slot, const VisibleNode& node, Shader& shader, int32_t tagID,
                 RenderNodeMap& nodeMap, float viewZ);
    // Copies the pass context, starts the sort and queues the drawing after it on the device;
    // drops the caller's reference.
    static void Schedule(ReplacementPass* pass, const PassGlobals& passContext);
    // Rendering side: the sorted items through a draw batcher, then the queue's clean-up.
    static void Draw(GfxDeviceAsyncCommand::Arg* pass);

    // Takes the current camera's world-to-camera matrix and reserves items for `inputCount`
    // inputs.
    void BeginPreparation(size_t inputCount);

    RenderNodeQueue& GetQueue() { return m_Queue; }
    const dynamic_array<ReplacementSortItem>& GetItems() const { return m_Items; }
    dynamic_array<ReplacementSortItem>& GetItems() { return m_Items; }
    const Matrix4x4f& GetWorldToCamera() const { return m_WorldToCamera; }
    PassGlobals& GetPassContext() { return m_PassContext; }
    JobWaitHandle GetSortDone() const { return m_SortDone; }

    // The record comes from the job temporary memory and goes back there.
    static ReplacementPass* Create();
    void Release() { ThreadSharedObject::Release(kMemTempJobAlloc); }

private:
    RenderNodeQueue m_Queue{kMemTempJobAlloc};
    PassGlobals m_PassContext;
    dynamic_array<ReplacementSortItem> m_Items{kMemTempJobAlloc};
    JobWaitHandle m_SortDone;
    Matrix4x4f m_WorldToCamera;
};

// Draws the visible nodes of the cull results with `shader`'s sub-shaders chosen by the tag
// `tagName` (every renderer with sub-shader 0 for an empty name).
void RenderReplacementFromNodes(const dynamic_array<VisibleNode>& visibleNodes, Shader& shader, const char* tagName,
                                const PassGlobals& passContext);
void RenderReplacementFromObjects(const dynamic_array<RenderObjectData>& objects, Shader& shader, const char* tagName,
                                  const PassGlobals& passContext);

#pragma once

#include <cstdint>

#include "Runtime/CameraRendering/ImageFilters.h"
#include "Runtime/RendererScene/RenderNodeQueue.h"
#include "Runtime/CoreServices/Math/Matrix4x4.h"
#include "Runtime/CoreServices/Math/Rectf.h"
#include "Runtime/CoreServices/Math/Vector3.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"

class Camera;
class Material;
class RenderTexture;
class Shader;
class ShadowMapCache;
struct CullResults;
struct ShadowCullData;
struct VisibleNode;

// Sub-shader word of a RenderObjectData: the replacement sub-shader index in bits 0-14, the
// node's mirroring in bit 15.
constexpr uint16_t kRenderObjectNoSubShader = 0x7FFF;
constexpr uint16_t kRenderObjectSubShaderMask = 0x7FFF;
constexpr uint16_t kRenderObjectMirrored = 0x8000;

// Render queues: at most this is opaque, above it transparent.
constexpr int32_t kRenderQueueOpaqueLast = 2500;
// The queue ranges of the forward loop's two calls, start included, end excluded.
constexpr int32_t kRenderQueueOpaqueRangeStart = 0;
constexpr int32_t kRenderQueueOpaqueRangeEnd = 2501;
constexpr int32_t kRenderQueueTransparentRangeStart = 2501;
constexpr int32_t kRenderQueueTransparentRangeEnd = 5000;

// Built-in render-texture identifiers the loops keep textures under.
constexpr int kBuiltinRenderTextureCount = 15;
constexpr int kBuiltinRenderTextureCurrentActive = 1;

// One drawable material slot of a visible renderer, as the render loops sort and draw it.
struct RenderObjectData
{
    Material* material = nullptr;
    int16_t queue = 0;
    uint16_t subMeshIndex = 0;
    uint16_t subShader = kRenderObjectNoSubShader;
    uint16_t materialIndex = 0;
    uint32_t lightmapWord = 0;
    int32_t staticBatchKey = 0;
    float sortDistance = 0.0f;
    float negatedViewDepth = 0.0f;
    const VisibleNode* node = nullptr;
    Shader* shader = nullptr;
    uint16_t secondarySortValue = 0;
    uint32_t sortingKey = 0;
    // The node's index among the cull results' visible nodes (its slice of the light lists).
    int32_t visibleNodeIndex = -1;
    // The renderer's record in the context's node queue, -1 when it appended none; draws go
    // through that node so that its draw and batch callbacks run.
    int32_t nodeIndex = -1;
};

// A render queue as the 16-bit field holds it: values beyond the field saturate instead of
// wrapping into another queue (40000 would otherwise become a negative, opaque queue).
int16_t ClampRenderQueue(int32_t queue);

// The render-loop state of one camera: what the dispatch draws this frame and the textures the
// loops leave for one another. It lives as long as the camera and keeps its lists' memory from
// frame to frame. Main thread only.
class RenderLoopContext
{
public:
    explicit RenderLoopContext(Camera& camera);
    ~RenderLoopContext();
    RenderLoopContext(const RenderLoopContext&) = delete;
    RenderLoopContext& operator=(const RenderLoopContext&) = delete;

    // Identifier 1 is the active render texture rather than a slot; identifiers outside the
    // slots give null and are not stored.
    void SetBuiltinTexture(int identifier, RenderTexture* texture);
    RenderTexture* GetBuiltinTexture(int identifier) const;
    // Gives every slot's texture back to the temporary pool, then the frame's grab textures.
    void ReleaseBuiltinTextures();

    Camera& camera;
    CullResults* cullResults = nullptr;
    const ShadowCullData* shadowCullData = nullptr;
    ShadowMapCache* shadowMapCache = nullptr;
    Matrix4x4f worldToCamera;
    Rectf renderRect;
    Vector3f cameraPosition;
    bool sortByViewDepth = false;
    // The rendering path of the dispatch (the cull results' effective path).
    int32_t renderingPath = 1;
    int32_t queueRangeStart = 0;
    int32_t queueRangeEnd = 0;
    dynamic_array<RenderObjectData> opaqueObjects{kMemDynamicArray};
    dynamic_array<RenderObjectData> transparentObjects{kMemDynamicArray};
    // The visible renderers' render nodes, rebuilt at every dispatch and cleaned after it.
    RenderNodeQueue nodeQueue{kMemDynamicArray};
    // The camera's image effects, after the opaque objects and at the end.
    ImageFilters imageFilters;
    RenderTexture* builtinTextures[kBuiltinRenderTextureCount] = {};
};

// Fills the camera's matrices, rectangle and sort mode into the context and empties both lists
// and every texture slot.
void PrepareRenderLoopContext(RenderLoopContext& context);

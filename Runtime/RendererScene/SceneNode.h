#pragma once

#include <cstddef>
#include <cstdint>

#include "Runtime/CoreServices/Math/AABB.h"

class BaseRenderer;

// Index of a renderer's node in the RendererScene; -1 means "not registered".
using SceneHandle = int32_t;
constexpr SceneHandle kInvalidSceneHandle = -1;

// One entry of the renderer table or of an intermediate list. Culling jobs read these from
// worker threads, so the record stays plain data.
struct SceneNode
{
    BaseRenderer* renderer = nullptr;  // null for an empty slot
    uint32_t layer = 0;
    int32_t staticIndex = -1;          // no precomputed occlusion data here
    uint16_t lodDataIndex = 0;
    uint16_t lodGroupIndex = 0;
    uint32_t lodMask = 0;              // 0: in no LOD group
    bool wantsWillRender = false;      // the game object has an "OnWillRenderObject" receiver
    bool boundsDirty = false;          // the bounds entry is stale and the handle is in the dirty list
    bool removalPending = false;       // removed while the table was locked; culling skips it
};

// The five node lists culling reads, in this order.
enum CullingNodeList : int
{
    kCullingListStatic = 0,
    kCullingListDynamic = 1,
    kCullingListGlobalIntermediate = 2,
    kCullingListCameraIntermediate = 3,
    kCullingListModule = 4,
    kCullingNodeListCount = 5,
};

// One culling node list: parallel bounds and nodes.
struct RendererCullData
{
    const AABB* bounds = nullptr;
    const SceneNode* nodes = nullptr;
    size_t rendererCount = 0;
};

// The visible node indices of one node list, ascending.
struct IndexList
{
    int32_t* indices = nullptr;
    int32_t size = 0;
    int32_t reservedSize = 0;
};

// What scene culling found: one visible index list per node list.
struct CullingOutput
{
    IndexList visible[kCullingNodeListCount];
};

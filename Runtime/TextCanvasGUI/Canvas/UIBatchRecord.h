#pragma once

#include <cstdint>

#include "Runtime/CoreServices/Color/ColorRGBA.h"
#include "Runtime/CoreServices/Math/AABB.h"
#include "Runtime/CoreServices/Math/Matrix4x4.h"
#include "Runtime/CoreServices/Math/Rectf.h"
#include "Runtime/CoreServices/Math/Vector4.h"
#include "Runtime/GraphicsDevice/SubMesh.h"

class SharedMeshData;

namespace UI
{
// One element sub-mesh as the batch jobs see it.
struct UIBatchRecord
{
    int32_t material;
    int32_t textureID;
    float texelWidth, texelHeight, textureWidth, textureHeight;
    SharedMeshData* meshData;
    SubMesh subMesh;
    int32_t index;
    Matrix4x4f canvasSpaceMatrix;
    Vector4f rectangleVectors[2];
    MinMaxAABB canvasBounds;
    ColorRGBA color;
    float inheritedAlpha;
    Rectf clipRect;
    bool alphaTexture, clipEnabled, nestedPlaceholder, flat, cull, visible;
};

// Two records may share a draw: same material, clipping state, texture and alpha-texture flag,
// and clip rectangles within 1e-6 when clipping.
bool UIRecordsShareDrawState(const UIBatchRecord& first, const UIBatchRecord& later);

// Gives the records depths that keep overlapping geometry in hierarchy order and lets
// non-overlapping records of one material sort next to each other, then writes them to
// `sorted` in (depth, material, texture, position) order. `cell` is the grid size in canvas
// units (at least 1).
void SortUIBatchRecords(const UIBatchRecord* records, int32_t count, UIBatchRecord* sorted, int32_t cell);
}  // namespace UI

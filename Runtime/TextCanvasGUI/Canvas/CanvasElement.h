#pragma once

#include <cstdint>
#include <limits>

#include "Runtime/CoreServices/Color/ColorRGBA.h"
#include "Runtime/CoreServices/Math/AABB.h"
#include "Runtime/CoreServices/Math/Matrix4x4.h"
#include "Runtime/CoreServices/Math/Rectf.h"
#include "Runtime/CoreServices/Math/Vector4.h"
#include "Runtime/GraphicsDevice/SubMesh.h"

class SharedMeshData;

namespace UI
{
class CanvasElementList;

constexpr int kMaxCanvasSubMeshes = 8;

// An empty box: every union with it yields the other operand.
inline MinMaxAABB EmptyCanvasBounds()
{
    const float inf = std::numeric_limits<float>::infinity();
    return MinMaxAABB(Vector3f(inf, inf, inf), Vector3f(-inf, -inf, -inf));
}

inline void UniteCanvasBounds(MinMaxAABB& bounds, const MinMaxAABB& other)
{
    bounds.m_Min = Vector3f(std::min(bounds.m_Min.x, other.m_Min.x), std::min(bounds.m_Min.y, other.m_Min.y),
                            std::min(bounds.m_Min.z, other.m_Min.z));
    bounds.m_Max = Vector3f(std::max(bounds.m_Max.x, other.m_Max.x), std::max(bounds.m_Max.y, other.m_Max.y),
                            std::max(bounds.m_Max.z, other.m_Max.z));
}

// A renderer's place in a canvas's element list.
struct CanvasRendererSlot
{
    CanvasElementList* list = nullptr;
    int32_t elementIndex = -1;
    int32_t slotIndex = -1;
    int32_t absoluteDepth = -1;

    bool IsRegistered() const { return list != nullptr; }
};

// What the batch jobs read of one registered renderer slot (or of a nested canvas standing in
// its parent's drawing order). Held by value in the element list.
struct CanvasElement
{
    int32_t materials[kMaxCanvasSubMeshes] = {};
    SubMesh subMeshes[kMaxCanvasSubMeshes] = {};
    int32_t subMeshCount = 0;
    int32_t textureID = 0;
    float texelWidth = 0.0f;
    float texelHeight = 0.0f;
    float textureWidth = 0.0f;
    float textureHeight = 0.0f;
    SharedMeshData* meshData = nullptr;  // one reference held
    Matrix4x4f canvasSpaceMatrix = IdentityMatrix();
    MinMaxAABB localBounds = EmptyCanvasBounds();
    MinMaxAABB canvasBounds = EmptyCanvasBounds();
    // (min x, min y, -max x, -max y) and (max x, max y, -min x, -min y) of the canvas bounds.
    Vector4f rectangleVectors[2] = {Vector4f(0, 0, 0, 0), Vector4f(0, 0, 0, 0)};
    ColorRGBA color = ColorRGBA(1.0f, 1.0f, 1.0f, 1.0f);
    float inheritedAlpha = 1.0f;
    Rectf clipRect = Rectf(0.0f, 0.0f, 0.0f, 0.0f);
    bool alphaTexture = false;
    bool clipEnabled = false;
    bool nestedPlaceholder = false;
    bool flat = true;
    bool cull = false;

    static Matrix4x4f IdentityMatrix()
    {
        Matrix4x4f m;
        m.SetIdentity();
        return m;
    }
};

// Recomputes the canvas-space bounds of the element's local bounds, its rectangle vectors and
// whether it lies in the canvas plane.
void UpdateCanvasElementBounds(CanvasElement& element);
// Drops the element's mesh reference.
void ReleaseCanvasElementMesh(CanvasElement& element);
}  // namespace UI

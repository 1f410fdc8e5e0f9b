#pragma once

#include <cstdint>

#include "Runtime/CoreServices/Math/AABB.h"
#include "Runtime/CoreServices/Math/Vector3.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/MeshesRenderers/MeshUserList.h"
#include "Runtime/MeshesRenderers/StrideIterator.h"

class Component;
class Mesh;
class ShapeModule;
class SharedMeshData;
struct Matrix4x4f;
struct ParticleRandom;
struct SkinMeshInfo;

// One triangle of the mesh a shape emits from: its corners, its area in mesh space and the
// colour of its sub-mesh's material (white when none applies).
struct EmissionTriangle
{
    uint32_t color = 0xFFFFFFFFu;
    float area = 0.0f;
    uint16_t corners[3] = {};
};

// What a mesh-type shape samples: a point, the mesh's normal there (not normalised) and a colour.
struct MeshEmissionSample
{
    Vector3f position;
    Vector3f normal;
    uint32_t color;
};

// The mesh half of the shape module for the Mesh, MeshRenderer and SkinnedMeshRenderer shapes:
// the resolved mesh and its bounds, the triangles weighted by area, and the mesh data held while
// an update job samples it. The owner (the particle system) is a user of the mesh, so the mesh's
// changes and deletion reach it. Main thread, but for the samplers, which the update job runs
// between Acquire and Release.
class ShapeMeshEmission
{
public:
    explicit ShapeMeshEmission(Component* owner) : m_Node(owner) {}
    ~ShapeMeshEmission();
    ShapeMeshEmission(const ShapeMeshEmission&) = delete;
    ShapeMeshEmission& operator=(const ShapeMeshEmission&) = delete;

    // Finds the source's mesh and bounds, joins the mesh's users and builds the triangles.
    void Resolve(ShapeModule& shape);
    // The triangles of the resolved mesh's sub-meshes in use, largest first.
    void BuildTriangleTable(const ShapeModule& shape);
    // The mesh was deleted: forgotten until the next Acquire resolves the references again.
    void ClearMesh();
    void Detach();
    // Around one update: holds the mesh's shared data (resolving it first when needed) and, for a
    // skinned renderer with bones, its skinning record for the system's world-to-local matrix.
    void Acquire(ShapeModule& shape, const Matrix4x4f& worldToLocal);
    void Release();
    bool HoldsSkinning() const { return m_Skin != nullptr; }

    bool CanSample() const { return m_Mesh != nullptr && m_Held != nullptr && !m_Triangles.empty(); }
    MeshEmissionSample SampleVertex(const ShapeModule& shape, ParticleRandom& random) const;
    // Edge (edges 0-2 and 1-2 only) and Triangle placement.
    MeshEmissionSample SampleSurface(const ShapeModule& shape, ParticleRandom& random, bool edge) const;

    Mesh* GetMesh() const { return m_Mesh; }
    const AABB& GetBounds() const { return m_Bounds; }
    const dynamic_array<EmissionTriangle>& GetTriangles() const { return m_Triangles; }
    float GetTotalArea() const { return m_TotalArea; }

private:
    struct Corner
    {
        Vector3f position;
        Vector3f normal;
        uint32_t color;
    };
    Corner FetchVertex(uint32_t vertex, bool withColor) const;
    // The vertex's blend of its bones' matrices; identity for influences out of range.
    Matrix4x4f BlendedBoneMatrix(uint32_t vertex) const;
    bool UsesVertexColors(const ShapeModule& shape) const;
    size_t PickTriangle(float target) const;
    void ForgetTable();

    Mesh* m_Mesh = nullptr;
    AABB m_Bounds = AABB::zero;
    dynamic_array<EmissionTriangle> m_Triangles{kMemDynamicArray};
    // Running sums of the areas in table order, so a draw finds its triangle by halving.
    dynamic_array<float> m_RunningAreas{kMemDynamicArray};
    float m_TotalArea = 0.0f;
    SharedMeshData* m_Held = nullptr;
    // The held data's position and normal walks, found once when it is acquired.
    struct HeldChannels
    {
        StrideIterator<Vector3f> positions;
        StrideIterator<Vector3f> normals;
        uint32_t vertexCount = 0;
        bool hasPositions = false;
        bool hasNormals = false;
    };
    HeldChannels m_Channels;
    SkinMeshInfo* m_Skin = nullptr;
    MeshUserNode m_Node;
};

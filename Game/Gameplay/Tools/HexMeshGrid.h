#pragma once

// A test scene's procedural mesh: a size by size grid of points, every odd row shifted half a
// step, joined into triangles; the points sink below 0 outside the plateau's radius about the
// origin. It is built at start-up into the mesh filter and logs how long that took.

#include <cstdint>

#include "Managed/EngineAPI/Component.h"

namespace OrvexEngine
{
struct MeshFilter;
struct Mesh;
}

namespace Game
{
struct HexMeshGrid : OrvexEngine::MonoBehaviour
{
    int32_t size;
    float spacing;
    float plateauRadius;
    OrvexEngine::MeshFilter* meshFilter;
    System::String* buildLogFormat;

    XELCOR_MANAGED_CLASS();

    static constexpr char kMissingFilterLog[] = "HexMeshGrid: no mesh filter to build into";
    // A million points: a stored size beyond it would ask the heap for gigabytes (and past
    // 46340 overflow the triangles' indices).
    static constexpr int32_t kLargestSize = 1000;
    static constexpr char kTooLargeLog[] = "HexMeshGrid: the grid is too large to build, size ";

    void _ctor();
    void Start();
    void Build();

private:
    OrvexEngine::Mesh* GridMesh();
};
}

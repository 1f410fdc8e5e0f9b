#pragma once

#include "Platform/PhysX/PxScene.h"
#include "Platform/PhysX/PxStreams.h"

namespace physx
{
class PxFoundation;

struct PxMeshPreprocessingFlag
{
    enum Enum : PxU32
    {
        eWELD_VERTICES = 1 << 0,
    };
};

struct PxCookingParams
{
    explicit PxCookingParams(const PxTolerancesScale& sc) : skinWidth(0.025f * sc.length), scale(sc) {}
    PxU32 targetPlatform = 0;
    PxReal skinWidth;
    PxReal areaTestEpsilon = 0.06f;
    bool suppressTriangleMeshRemapTable = false;
    bool buildTriangleAdjacencies = false;
    PxTolerancesScale scale;
    PxU32 meshPreprocessParams = 0;
    PxReal meshWeldTolerance = 0.0f;
    PxReal meshSizePerformanceTradeOff = 0.55f;
};

struct PxBoundedData
{
    const void* data = nullptr;
    PxU32 stride = 0;
    PxU32 count = 0;
};

struct PxConvexFlag
{
    enum Enum : PxU16
    {
        e16_BIT_INDICES = 1 << 0,
        eCOMPUTE_CONVEX = 1 << 2,
    };
};

struct PxConvexMeshDesc
{
    PxBoundedData points;
    PxU16 flags = 0;
    PxU16 vertexLimit = 256;
};

struct PxMeshFlag
{
    enum Enum : PxU16
    {
        eFLIPNORMALS = 1 << 0,
        e16_BIT_INDICES = 1 << 1,
    };
};

struct PxTriangleMeshDesc
{
    PxBoundedData points;
    PxBoundedData triangles;
    PxU16 flags = 0;
    PxReal convexEdgeThreshold = 0.001f;
    const PxU16* materialIndices = nullptr;
};

// Cooked meshes are the stand-in's own versioned form: a magic word, a version, the counts,
// then the data. Meshes are read back from that form only.
class PxCooking
{
public:
    explicit PxCooking(const PxCookingParams& params) : m_Params(params) {}
    void release();
    const PxCookingParams& getParams() const { return m_Params; }
    void setParams(const PxCookingParams& params) { m_Params = params; }

    // Fails for hulls that come out with vertexLimit vertices or more.
    bool cookConvexMesh(const PxConvexMeshDesc& desc, PxOutputStream& stream) const;
    bool cookTriangleMesh(const PxTriangleMeshDesc& desc, PxOutputStream& stream) const;

private:
    PxCookingParams m_Params;
};

PxCooking* PxCreateCooking(PxU32 version, PxFoundation& foundation, const PxCookingParams& params);

// The cooked form's framing, shared with the mesh readers.
constexpr PxU32 kCookedTriangleMeshMagic = 0x4D54584F;   // "OXTM"
constexpr PxU32 kCookedConvexMeshMagic = 0x4D43584F;     // "OXCM"
constexpr PxU32 kCookedMeshVersion = 1;
}  // namespace physx

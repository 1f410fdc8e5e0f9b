/*
 * Implements the factory that makes scenes, actors, materials and meshes, and keeps its single
 * instance in gPhysics. Materials are listed by the factory and deleted with it, while the other
 * objects are handed to the caller and not tracked. The two mesh readers take a stream in a fixed
 * order, header, counts, then arrays, and return null at the first check that fails, before a mesh
 * is built. Height fields come from samples in memory instead and are reordered for Bullet.
 */
#include "Platform/PhysX/PxPhysics.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Platform/PhysX/PxActor.h"
#include "Platform/PhysX/PxCooking.h"
#include "Platform/PhysX/PxFoundation.h"
#include "Platform/PhysX/PxMaterial.h"
#include "Platform/PhysX/PxMeshes.h"

namespace physx
{
namespace
{
PxPhysics* gPhysics = nullptr;
// Cooked meshes come from files: no count is believed beyond this.
constexpr PxU32 kMaxCookedElements = 1u << 24;

bool ReadWord(PxInputStream& stream, PxU32& word)
{
    return stream.read(&word, sizeof(word)) == sizeof(word);
}

// Fails on a short read; a count of 0 succeeds without touching the stream. The byte total is
// 32-bit, which the callers' limits keep in range: 3 * 2^24 indices of 4 bytes are 201326592
// bytes.
template <class T>
bool ReadArray(PxInputStream& stream, std::vector<T>& values, PxU32 count)
{
    values.resize(count);
    const PxU32 bytes = PxU32(count * sizeof(T));
    return count == 0 || stream.read(values.data(), bytes) == bytes;
}

// Reads the version only after the magic matches; on success the stream stands at the first count.
bool ReadHeader(PxInputStream& stream, PxU32 magic)
{
    PxU32 storedMagic = 0;
    PxU32 version = 0;
    return ReadWord(stream, storedMagic) && storedMagic == magic && ReadWord(stream, version) &&
           version == kCookedMeshVersion;
}

bool AllFinite(const std::vector<PxVec3>& points)
{
    return std::all_of(points.begin(), points.end(), [](const PxVec3& p) { return p.isFinite(); });
}
}  // namespace

PxPhysics* PxCreatePhysics(PxU32 version, PxFoundation& foundation, const PxTolerancesScale& scale, bool, void*)
{
    if (version != PX_PHYSICS_VERSION || gPhysics != nullptr || PxGetFoundation() != &foundation)
        return nullptr;
    gPhysics = PxNew<PxPhysics>(foundation, scale);
    return gPhysics;
}

PxPhysics* PxGetPhysics()
{
    return gPhysics;
}

PxPhysics::PxPhysics(PxFoundation& foundation, const PxTolerancesScale& scale) : m_Foundation(foundation), m_Scale(scale)
{
    createMaterial(0.5f, 0.5f, 0.0f);
}

PxPhysics::~PxPhysics()
{
    // Deletes directly, without PxMaterial::release, whose path through materialReleased edits
    // this same list.
    for (PxMaterial* material : m_Materials)
        PxDelete(material);
}

void PxPhysics::release()
{
    // Cleared before deletion so that PxGetPhysics does not return a dead object and a new one can
    // be created.
    if (gPhysics == this)
        gPhysics = nullptr;
    PxDelete(this);
}

PxScene* PxPhysics::createScene(const PxSceneDesc& desc)
{
    if (!desc.isValid())
    {
        PxReportError(PxErrorCode::eINVALID_PARAMETER, "PxPhysics::createScene: desc.isValid() is false!", __FILE__, __LINE__);
        return nullptr;
    }
    return PxNew<PxScene>(desc);
}

PxRigidStatic* PxPhysics::createRigidStatic(const PxTransform& pose)
{
    return PxNew<PxRigidStatic>(pose);
}

PxRigidDynamic* PxPhysics::createRigidDynamic(const PxTransform& pose)
{
    return PxNew<PxRigidDynamic>(pose);
}

PxMaterial* PxPhysics::createMaterial(PxReal staticFriction, PxReal dynamicFriction, PxReal restitution)
{
    PxMaterial* material = PxNew<PxMaterial>(dynamicFriction, staticFriction, restitution);
    if (material != nullptr)
        m_Materials.push_back(material);
    return material;
}

// Copies one page of the list and returns how many were written. With 3 materials, a buffer of 2
// and startIndex 2, one is written; a startIndex past the end gives 0.
PxU32 PxPhysics::getMaterials(PxMaterial** buffer, PxU32 bufferSize, PxU32 startIndex) const
{
    PxU32 written = 0;
    for (PxU32 i = startIndex; i < m_Materials.size() && written < bufferSize; ++i)
        buffer[written++] = m_Materials[i];
    return written;
}

void PxPhysics::materialReleased(PxMaterial& material)
{
    m_Materials.erase(std::remove(m_Materials.begin(), m_Materials.end(), &material), m_Materials.end());
}

void PxMaterial::release()
{
    // Unlinked before deletion, so the list keeps no dangling pointer; without a physics object
    // there is no list to leave.
    if (gPhysics != nullptr)
        gPhysics->materialReleased(*this);
    PxDelete(this);
}

PxTriangleMesh* PxPhysics::createTriangleMesh(PxInputStream& stream)
{
    PxU32 vertexCount = 0;
    PxU32 triangleCount = 0;
    if (!ReadHeader(stream, kCookedTriangleMeshMagic) || !ReadWord(stream, vertexCount) || !ReadWord(stream, triangleCount))
        return nullptr;
    if (vertexCount == 0 || triangleCount == 0 || vertexCount > kMaxCookedElements || triangleCount > kMaxCookedElements)
        return nullptr;
    std::vector<PxVec3> vertices;
    std::vector<PxU32> triangles;
    std::vector<PxU32> remap;
    if (!ReadArray(stream, vertices, vertexCount) || !ReadArray(stream, triangles, triangleCount * 3) ||
        !ReadArray(stream, remap, triangleCount) || !AllFinite(vertices))
        return nullptr;
    // Bullet follows these indices into the vertex array, so an index equal to vertexCount or
    // above would read past its end.
    for (PxU32 index : triangles)
        if (index >= vertexCount)
            return nullptr;
    return PxNew<PxTriangleMesh>(std::move(vertices), std::move(triangles), std::move(remap));
}

PxConvexMesh* PxPhysics::createConvexMesh(PxInputStream& stream)
{
    PxU32 vertexCount = 0;
    if (!ReadHeader(stream, kCookedConvexMeshMagic) || !ReadWord(stream, vertexCount))
        return nullptr;
    // Accepts 4 to 255 points; four is the least that can enclose a volume.
    if (vertexCount < 4 || vertexCount >= 256)
        return nullptr;
    std::vector<PxVec3> vertices;
    if (!ReadArray(stream, vertices, vertexCount) || !AllFinite(vertices))
        return nullptr;
    return PxNew<PxConvexMesh>(std::move(vertices));
}

PxHeightField* PxPhysics::createHeightField(const PxHeightFieldDesc& desc)
{
    // Two rows and two columns make the smallest grid that has a cell.
    if (desc.samples == nullptr || desc.nbRows < 2 || desc.nbColumns < 2 || desc.samplesStride < sizeof(PxHeightFieldSample))
        return nullptr;
    // Bullet reads columns fastest along x: the kit's rows run along x.
    std::vector<float> heights(size_t(desc.nbRows) * desc.nbColumns);
    const PxU8* base = reinterpret_cast<const PxU8*>(desc.samples);
    for (PxU32 row = 0; row < desc.nbRows; ++row)
        for (PxU32 column = 0; column < desc.nbColumns; ++column)
        {
            // Samples arrive with the column fastest and are stored with the row fastest. With 3
            // rows and 2 columns, row 1, column 0 is read from element 2 and written to element 1.
            // The height keeps its stored units.
            const auto* sample = reinterpret_cast<const PxHeightFieldSample*>(base + (size_t(row) * desc.nbColumns + column) * desc.samplesStride);
            heights[size_t(column) * desc.nbRows + row] = float(sample->height);
        }
    return PxNew<PxHeightField>(desc.nbRows, desc.nbColumns, std::move(heights));
}
}  // namespace physx

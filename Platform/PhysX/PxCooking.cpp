/*
 * Turns caller-supplied points and triangles into a flat binary stream that starts with a magic
 * word and a version. Input is checked and gathered in memory before the first write, so rejected
 * input leaves the stream untouched, whereas a failed write can leave it partly filled. Numbers
 * are written as they lie in memory, in the machine's byte order. The small helpers at the top
 * read strided input and treat a short write as failure.
 */
#include "Platform/PhysX/PxCooking.h"

#include <cstring>
#include <vector>

#include <LinearMath/btConvexHullComputer.h>

#include "Platform/PhysX/PxFoundation.h"

namespace physx
{
namespace
{
bool WriteAll(PxOutputStream& stream, const void* bytes, size_t count)
{
    return stream.write(bytes, PxU32(count)) == PxU32(count);
}

bool WriteWord(PxOutputStream& stream, PxU32 word)
{
    return WriteAll(stream, &word, sizeof(word));
}

// Copies bytes rather than casting, since a caller's stride may leave points unaligned. The index
// is widened first so the offset is not computed in 32 bits.
PxVec3 PointAt(const PxBoundedData& points, PxU32 index)
{
    PxVec3 point;
    std::memcpy(&point, static_cast<const PxU8*>(points.data) + size_t(index) * points.stride, sizeof(point));
    return point;
}

PxU32 IndexAt(const PxBoundedData& triangles, bool sixteenBit, PxU32 triangle, PxU32 corner)
{
    // The stride separates triangles, while the three corners within one are packed. With 32-bit
    // indices and stride 12, corner 1 of triangle 2 is at byte 24 + 4 = 28.
    const PxU8* base = static_cast<const PxU8*>(triangles.data) + size_t(triangle) * triangles.stride;
    if (sixteenBit)
    {
        PxU16 index;
        std::memcpy(&index, base + corner * sizeof(PxU16), sizeof(index));
        return index;
    }
    PxU32 index;
    std::memcpy(&index, base + corner * sizeof(PxU32), sizeof(index));
    return index;
}
}  // namespace

PxCooking* PxCreateCooking(PxU32 version, PxFoundation&, const PxCookingParams& params)
{
    // Callers must handle null, returned when they were built against another version number.
    if (version != PX_PHYSICS_VERSION)
        return nullptr;
    return PxNew<PxCooking>(params);
}

void PxCooking::release()
{
    PxDelete(this);
}

bool PxCooking::cookConvexMesh(const PxConvexMeshDesc& desc, PxOutputStream& stream) const
{
    // A solid hull needs at least four points. The stride may exceed the size of a point, with the
    // extra bytes skipped.
    if (desc.points.data == nullptr || desc.points.count < 4 || desc.points.stride < sizeof(PxVec3))
        return false;
    std::vector<float> coordinates;
    coordinates.reserve(size_t(desc.points.count) * 3);
    for (PxU32 i = 0; i < desc.points.count; ++i)
    {
        const PxVec3 point = PointAt(desc.points, i);
        coordinates.insert(coordinates.end(), {point.x, point.y, point.z});
    }
    btConvexHullComputer hull;
    // The two zeros ask for no shrinking, so the hull passes through the outer points. Points
    // inside it are dropped, so the vertex count can be below the input count.
    hull.compute(coordinates.data(), int(3 * sizeof(float)), int(desc.points.count), 0.0f, 0.0f);
    const int vertexCount = hull.vertices.size();
    if (vertexCount < 4 || vertexCount >= int(desc.vertexLimit))
        return false;
    if (!WriteWord(stream, kCookedConvexMeshMagic) || !WriteWord(stream, kCookedMeshVersion) ||
        !WriteWord(stream, PxU32(vertexCount)))
        return false;
    for (int i = 0; i < vertexCount; ++i)
    {
        const PxVec3 vertex(hull.vertices[i].x(), hull.vertices[i].y(), hull.vertices[i].z());
        if (!WriteAll(stream, &vertex, sizeof(vertex)))
            return false;
    }
    return true;
}

// Writes the header and both counts, then points, indices and one source index per triangle.
// Indices come out as 32-bit whatever the input width.
bool PxCooking::cookTriangleMesh(const PxTriangleMeshDesc& desc, PxOutputStream& stream) const
{
    const bool sixteenBit = (desc.flags & PxMeshFlag::e16_BIT_INDICES) != 0;
    const bool flip = (desc.flags & PxMeshFlag::eFLIPNORMALS) != 0;
    const PxU32 indexSize = sixteenBit ? sizeof(PxU16) : sizeof(PxU32);
    // A triangle needs 6 bytes with 16-bit indices and 12 with 32-bit ones, so a smaller stride
    // would make triangles overlap.
    if (desc.points.data == nullptr || desc.points.count == 0 || desc.points.stride < sizeof(PxVec3) ||
        desc.triangles.data == nullptr || desc.triangles.count == 0 || desc.triangles.stride < 3 * indexSize)
        return false;
    std::vector<PxU32> indices;
    indices.reserve(size_t(desc.triangles.count) * 3);
    for (PxU32 t = 0; t < desc.triangles.count; ++t)
    {
        PxU32 corners[3] = {IndexAt(desc.triangles, sixteenBit, t, 0), IndexAt(desc.triangles, sixteenBit, t, 1),
                            IndexAt(desc.triangles, sixteenBit, t, 2)};
        // An index equal to the point count is already out of range: 4 points allow 0 to 3. One
        // bad corner rejects the whole mesh.
        for (PxU32 corner : corners)
            if (corner >= desc.points.count)
                return false;
        // Swapping two corners reverses the winding, and with it the normal: 0,1,2 becomes 0,2,1.
        if (flip)
            std::swap(corners[1], corners[2]);
        indices.insert(indices.end(), corners, corners + 3);
    }
    if (!WriteWord(stream, kCookedTriangleMeshMagic) || !WriteWord(stream, kCookedMeshVersion) ||
        !WriteWord(stream, desc.points.count) || !WriteWord(stream, desc.triangles.count))
        return false;
    for (PxU32 i = 0; i < desc.points.count; ++i)
    {
        const PxVec3 point = PointAt(desc.points, i);
        if (!WriteAll(stream, &point, sizeof(point)))
            return false;
    }
    if (!WriteAll(stream, indices.data(), indices.size() * sizeof(PxU32)))
        return false;
    // Triangles keep their order, so each one is its own source triangle.
    for (PxU32 t = 0; t < desc.triangles.count; ++t)
        if (!WriteWord(stream, t))
            return false;
    return true;
}
}  // namespace physx

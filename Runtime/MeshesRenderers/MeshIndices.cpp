/*
 * Stores the index lists of a mesh's submeshes as 16-bit values in one shared byte buffer, and
 * reads them back as 32-bit lists. A submesh is a byte offset plus an index count, so resizing one
 * range in SetIndices also moves the ranges after it. The methods that resize or rewrite the
 * buffer call UnshareMeshData first, and the readers go through GetSubMeshIndexData, which returns
 * null for a range they cannot walk. SetSubMeshCount has to create a submesh before SetIndices can
 * fill it.
 */
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Strings/FormatString.h"
#include "Runtime/CoreServices/Support/TriangleStrip.h"
#include "Runtime/MeshesRenderers/Mesh.h"

namespace
{
constexpr int32_t kTopologyTriangles = 0;
constexpr int32_t kTopologyStrip = 1;
constexpr int32_t kTopologyQuads = 2;

// The least and greatest of `count` indices as the caller passes them (a negative 32-bit index
// reads as a large one).
template <class Index>
void MeasureIndices(const Index* indices, uint32_t count, uint32_t& lowest, uint32_t& highest)
{
    // With a count of 0 these start values would be returned as they are, so SetIndices skips the
    // call for empty input.
    uint32_t low = UINT32_MAX;
    uint32_t high = 0;
    for (uint32_t i = 0; i < count; ++i)
    {
        const auto index = uint32_t(indices[i]);
        low = index < low ? index : low;
        high = index > high ? index : high;
    }
    lowest = low;
    highest = high;
}

// The cast keeps the low 16 bits, so 65536 would be stored as 0. SetIndices compares the indices
// with the vertex count beforehand, which makes them fit as long as the mesh has at most 65536
// vertices.
template <class Index>
void StoreIndices(const Index* indices, uint32_t count, uint16_t* out)
{
    for (uint32_t i = 0; i < count; ++i)
        out[i] = uint16_t(indices[i]);
}

// Moves the bytes after `position` so that `removed` bytes there become `added` zero bytes.
void ReplaceByteRange(dynamic_array<uint8_t>& buffer, size_t position, size_t removed, size_t added)
{
    // An empty buffer has no data pointer to move from, even for zero bytes.
    if (removed == 0 && added == 0)
        return;
    const size_t oldSize = buffer.size();
    const size_t tail = oldSize - position - removed;
    // The buffer grows before the move, so that the tail has room, and shrinks after it, so that
    // the tail is not cut off. With 12 bytes, position 6, removed 0 and added 6, the size becomes
    // 18, bytes 6 to 11 move to 12 to 17, and bytes 6 to 11 are zeroed.
    if (added > removed)
    {
        buffer.resize(oldSize + added - removed);
        // A failed growth returns before any byte has moved; SetIndices notices it by comparing
        // the buffer size.
        if (buffer.size() != oldSize + added - removed)
            return;
    }
    // Source and destination can overlap, which memmove allows and memcpy does not.
    std::memmove(buffer.data() + position + added, buffer.data() + position + removed, tail);
    std::memset(buffer.data() + position, 0, added);
    if (added < removed)
        buffer.resize(oldSize - (removed - added));
}
}  // namespace

const uint16_t* Mesh::GetSubMeshIndexData(int32_t subMesh) const
{
    if (subMesh < 0 || subMesh >= GetSubMeshCount())
        return nullptr;
    const SubMesh& range = GetSubMesh(subMesh);
    // The range check is done in 64 bits so that it cannot wrap: 2147483648 indices of 2 bytes
    // would come to 0 in 32 bits. An empty submesh at the buffer's very end starts at bufferSize,
    // so it gets null as well.
    const uint64_t bufferSize = m_SharedData->m_IndexBuffer.size();
    // Every reader walks the whole range: it must lie inside the buffer, on an index boundary.
    if (bufferSize == 0 || range.firstByte >= bufferSize || range.firstByte % sizeof(uint16_t) != 0 ||
        range.firstByte + uint64_t(range.indexCount) * sizeof(uint16_t) > bufferSize)
        return nullptr;
    // firstByte counts bytes while the pointer steps in 16-bit units, so byte 12 becomes element
    // 6.
    return m_SharedData->GetIndices() + range.firstByte / sizeof(uint16_t);
}

void Mesh::SetSubMeshCount(uint32_t count, bool recomputeBounds)
{
    UnshareMeshData();
    dynamic_array<SubMesh>& subMeshes = m_SharedData->m_SubMeshes;
    dynamic_array<uint8_t>& indexBuffer = m_SharedData->m_IndexBuffer;
    if (count == 0)
    {
        indexBuffer.clear();
        subMeshes.clear();
    }
    else if (count < subMeshes.size())
    {
        // Everything from the first dropped submesh onwards is cut: with ranges at bytes 0, 12 and
        // 24 and a count of 1, 12 bytes remain. The minimum keeps a stored offset past the end
        // from growing the buffer, and the offset must be read before the submesh list shrinks.
        indexBuffer.resize(std::min<size_t>(indexBuffer.size(), subMeshes[count].firstByte));
        subMeshes.resize(count);
    }
    else if (count > subMeshes.size())
    {
        SubMesh added;
        // New submeshes all start at the end of the buffer, so the existing ranges stay where they
        // are.
        added.firstByte = uint32_t(indexBuffer.size());
        while (subMeshes.size() < count)
            subMeshes.push_back(added);
        if (recomputeBounds)
            RecalculateBounds();
    }
}

// Checks its arguments before it touches the buffer, so a rejected call leaves the stored indices
// and ranges as they were. After that the order matters: resize the buffer, update the ranges,
// store the indices, then derive the vertex range and bounds from them.
bool Mesh::SetIndices(const void* indices, uint32_t count, uint32_t subMesh, int32_t topology, uint32_t flags)
{
    UnshareMeshData();
    // A size-only call sets the length of the range without reading the caller's indices, so null
    // is accepted with a nonzero count and the vertex check is skipped.
    const bool sizeOnly = (flags & kIndicesSizeOnly) != 0;
    if (indices == nullptr && count != 0 && !sizeOnly)
    {
        ErrorStringObject("failed setting triangles. triangles is NULL", GetInstanceID());
        return false;
    }
    if (subMesh >= uint32_t(GetSubMeshCount()))
    {
        ErrorStringObject("Failed setting triangles. Submesh index is out of bounds.", GetInstanceID());
        return false;
    }
    // Only plain triangle lists have their count checked; other topologies are stored with the
    // count they are given.
    if (topology == kTopologyTriangles && count % 3 != 0)
    {
        ErrorStringObject("Failed setting triangles. The number of supplied triangle indices must be a multiple of 3.",
                          GetInstanceID());
        return false;
    }
    const bool sixteenBit = (flags & kIndices16Bit) != 0;
    const uint32_t vertexCount = GetVertexCount();
    // The check's one walk also gives the submesh's vertex range.
    const bool measured = !sizeOnly && count != 0;
    uint32_t lowest = 0;
    uint32_t highest = 0;
    if (measured)
    {
        if (sixteenBit)
            MeasureIndices(static_cast<const uint16_t*>(indices), count, lowest, highest);
        else
            MeasureIndices(static_cast<const int32_t*>(indices), count, lowest, highest);
        // Testing the highest value covers the whole list. Negative 32-bit indices fail here too,
        // as -1 was read as 4294967295.
        if (highest >= vertexCount)
        {
            ErrorStringObject(FormatString("Failed setting triangles. Some indices are referencing out of "
                                           "bounds vertices. IndexCount: %d, VertexCount: %d",
                                           int(count), int(vertexCount)),
                              GetInstanceID());
            return false;
        }
    }

    dynamic_array<uint8_t>& indexBuffer = m_SharedData->m_IndexBuffer;
    dynamic_array<SubMesh>& subMeshes = m_SharedData->m_SubMeshes;
    SubMesh& range = subMeshes[subMesh];
    // Ranges of stored data are clamped to the buffer rather than trusted.
    const size_t start = std::min<size_t>(range.firstByte, indexBuffer.size());
    const size_t end = std::min<size_t>(start + size_t(range.indexCount) * sizeof(uint16_t), indexBuffer.size());
    // Example: two submeshes of 3 indices fill 12 bytes, and the first is given 6 indices. Its
    // range runs from 0 to 6 and newBytes is 12, so 6 zero bytes go in at byte 6 and the second
    // submesh moves from byte 6 to byte 12.
    const size_t newBytes = size_t(count) * sizeof(uint16_t);
    // Growing adds zero bytes at the end of the range, shrinking removes bytes from its start.
    if (newBytes >= end - start)
        ReplaceByteRange(indexBuffer, end, 0, newBytes - (end - start));
    else
        ReplaceByteRange(indexBuffer, start, (end - start) - newBytes, 0);
    if (indexBuffer.size() < start + newBytes)
        return false;  // the buffer could not grow; the allocator has reported it
    // The range is changed only after the size test, so a failed growth leaves the old offsets and
    // counts in place.
    range.firstByte = uint32_t(start);
    range.indexCount = count;
    range.topology = topology;
    // Each later offset is rebuilt from the submesh before it, which packs the ranges without
    // gaps. The loop needs the new count of this submesh, so it has to follow the assignments
    // above.
    for (size_t j = subMesh + 1; j < subMeshes.size(); ++j)
        subMeshes[j].firstByte = subMeshes[j - 1].firstByte + subMeshes[j - 1].indexCount * uint32_t(sizeof(uint16_t));
    if (measured)
    {
        // The pointer is fetched after the resize, since growing the buffer may have moved its
        // storage.
        uint16_t* destination = m_SharedData->GetIndices() + start / sizeof(uint16_t);
        if (sixteenBit)
            std::memcpy(destination, indices, size_t(count) * sizeof(uint16_t));
        else
            StoreIndices(static_cast<const int32_t*>(indices), count, destination);
    }

    if ((flags & kIndicesWholeVertexRange) != 0)
    {
        // This path takes the mesh's own bounds and full vertex count, so the indices are not used
        // to narrow either one.
        range.firstVertex = 0;
        range.vertexCount = vertexCount;
        range.localAABB = m_LocalAABB;
    }
    else
    {
        if (measured)
        {
            // Indices 4, 5 and 7 give a first vertex of 4 and a count of 4: the span includes
            // vertex 6 although no index names it.
            range.firstVertex = lowest;
            range.vertexCount = highest - lowest + 1;
        }
        else
        {
            // Nothing was measured for a size-only or empty call, so the range is taken from what
            // the buffer now holds.
            RecalculateSubMeshVertexRange(int32_t(subMesh));
        }
        if ((flags & kIndicesKeepBounds) == 0)
        {
            // This comes after the indices and the vertex range are stored, so that the bounds
            // describe the new content.
            subMeshes[subMesh].localAABB = ComputeSubMeshBounds(int32_t(subMesh));
            NotifyBoundsChanged();
        }
    }
    if ((flags & kIndicesMarkCollisionDirty) != 0)
        m_CollisionMesh.MarkDirty();
    SetChannelsDirty(0, true);
    return true;
}

bool Mesh::SetTriangles(const int32_t* indices, uint32_t count, uint32_t subMesh, int32_t topology)
{
    // Without the 16-bit flag the input is read as 32-bit values, and without the bounds flags the
    // submesh's vertex range and box are worked out anew.
    return SetIndices(indices, count, subMesh, topology, kIndicesMarkCollisionDirty);
}

void Mesh::RecalculateSubMeshVertexRange(int32_t subMesh)
{
    SubMesh& range = m_SharedData->m_SubMeshes[size_t(subMesh)];
    const uint16_t* indices = GetSubMeshIndexData(subMesh);
    // Both tests are needed: an empty submesh in the middle of the buffer has a valid pointer but
    // no element for the minimum and maximum below to refer to.
    if (indices == nullptr || range.indexCount == 0)
    {
        range.firstVertex = 0;
        range.vertexCount = 0;
        return;
    }
    const auto [lowest, highest] = std::minmax_element(indices, indices + range.indexCount);
    range.firstVertex = *lowest;
    range.vertexCount = uint32_t(*highest - *lowest) + 1;
}

void Mesh::GetIndices(int32_t subMesh, dynamic_array<int32_t>& out) const
{
    // The list is cleared before the checks, so a failed call gives an empty result and not the
    // caller's old content. Indices come back in their stored topology, with no conversion to
    // triangles.
    out.clear();
    if (subMesh < 0 || subMesh >= GetSubMeshCount())
    {
        ErrorStringObject("Failed getting indices. Submesh index is out of bounds.", GetInstanceID());
        return;
    }
    const uint16_t* indices = GetSubMeshIndexData(subMesh);
    if (indices == nullptr)
        return;
    const uint32_t count = GetSubMesh(subMesh).indexCount;
    out.reserve(count);
    for (uint32_t i = 0; i < count; ++i)
        out.push_back(indices[i]);
}

// Adds to the list without clearing it, which lets GetTriangles join several submeshes. The
// submesh number is not checked here, so callers must pass one that exists.
void Mesh::AppendSubMeshTriangles(int32_t subMesh, dynamic_array<int32_t>& out) const
{
    const SubMesh& range = GetSubMesh(subMesh);
    if (range.topology != kTopologyTriangles && range.topology != kTopologyStrip && range.topology != kTopologyQuads)
    {
        ErrorStringObject("Failed getting triangles. Submesh topology is lines or points.", GetInstanceID());
        return;
    }
    const uint16_t* indices = GetSubMeshIndexData(subMesh);
    if (indices == nullptr)
        return;
    const uint32_t count = range.indexCount;
    if (range.topology == kTopologyStrip)
    {
        AppendStripTriangles(indices, int32_t(count), out);
        return;
    }
    if (range.topology == kTopologyTriangles)
    {
        for (uint32_t i = 0; i < count; ++i)
            out.push_back(indices[i]);
        return;
    }
    // A quad 10, 11, 12, 13 becomes the triangles 10, 11, 12 and 10, 12, 13. The division rounds
    // down, so with 10 indices two quads are written and the last 2 indices are left out.
    for (uint32_t quad = 0; quad < count / 4; ++quad)
    {
        const uint16_t* q = indices + 4 * quad;
        for (uint16_t index : {q[0], q[1], q[2], q[0], q[2], q[3]})
            out.push_back(index);
    }
}

void Mesh::GetTriangles(dynamic_array<int32_t>& out) const
{
    out.clear();
    // A submesh of lines or points logs an error and adds nothing, and the loop carries on with
    // the next one.
    for (int32_t i = 0; i < GetSubMeshCount(); ++i)
        AppendSubMeshTriangles(i, out);
}

void Mesh::GetTriangles(int32_t subMesh, dynamic_array<int32_t>& out) const
{
    out.clear();
    if (subMesh < 0 || subMesh >= GetSubMeshCount())
    {
        ErrorStringObject("Failed getting triangles. Submesh index is out of bounds.", GetInstanceID());
        return;
    }
    AppendSubMeshTriangles(subMesh, out);
}

void Mesh::SwapIndexBytes()
{
    UnshareMeshData();
    dynamic_array<uint8_t>& buffer = m_SharedData->m_IndexBuffer;
    // Writing the bound as i + 1 avoids subtracting from a size of 0, which would wrap, and leaves
    // an odd last byte alone. Running the swap twice restores the original order.
    for (size_t i = 0; i + 1 < buffer.size(); i += 2)
        std::swap(buffer[i], buffer[i + 1]);
}

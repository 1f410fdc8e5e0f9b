/*
 * Converts a mesh to and from a record of bit-packed vectors that hold its vertex channels, skin
 * and indices. Compress reads the channels as floats, reduces normals and tangents to x, y and
 * signs, and turns skin weights into 31sts. Decompress first runs IsValid, which checks counts,
 * then storage sizes, then the decoded skin and indices; later checks rely on earlier ones, and
 * the mesh is written only when all pass. WalkStoredSkin serves both the check and the decoding,
 * so the two agree on where one vertex's weights end.
 */
#include "Runtime/MeshesRenderers/CompressedMesh.h"

#include <algorithm>
#include <cmath>

#include "Runtime/CoreServices/Color/ConvertColor.h"
#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/MeshesRenderers/Mesh.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

namespace
{
// The unit vector whose x and y were stored, z taken from its length and the stored sign.
// Outside the unit circle the nearest unit vector lies in the xy plane.
Vector3f UnitVectorFromXY(float x, float y, bool negativeZ)
{
    // For x 0.6 and y 0, zz is 0.64 and z becomes 0.8 or -0.8. Packed x and y are rounded, so zz
    // can fall below 0: 0.8 and 0.8 give -0.28, and dividing by the length 1.131 yields about
    // 0.707 and 0.707 with z 0. Without the branch the root of a negative number would put NaN
    // into the mesh.
    const float zz = 1.0f - x * x - y * y;
    float z = 0.0f;
    if (zz >= 0.0f)
    {
        z = std::sqrt(zz);
    }
    else
    {
        const float length = std::sqrt(x * x + y * y);
        x /= length;
        y /= length;
    }
    return Vector3f(x, y, negativeZ ? -z : z);
}

// One row per level. Level 0 holds -1 in every field; from level 1 to level 3 no field gains bits,
// so a higher level is never more precise.
const MeshCompressionSettings kCompressionLevels[] = {
    {-1, -1, -1, -1},
    {20, 8, 16, 8},
    {16, 8, 10, 6},
    {10, 6, 8, 4},
};
constexpr uint32_t kMaxCompressionLevel = 3;

constexpr int32_t kUvSetCount = 4;
constexpr uint32_t kMaxVertexCount = 65535;
// Every vertex of the largest mesh used by 256 triangle corners; a longer stored list comes from
// damaged data and must not drive the allocation of the index buffer.
constexpr uint32_t kMaxIndexCount = kMaxVertexCount * 256;
// A vertex's skin weights add up to 31 (in 31sts); at most three are stored and a fourth implied.
constexpr uint64_t kWeightTotal = 31;
constexpr uint32_t kMaxStoredWeights = 3;
constexpr uint32_t kMaxBonesPerVertex = 4;

template <class T>
dynamic_array<T> TempArray(size_t count)
{
    dynamic_array<T> array(kMemTempAlloc);
    array.resize(count);
    return array;
}

// truncate(w * 31) in single precision, kept defined for NaN, negative and huge weights.
uint32_t WeightIn31sts(float weight)
{
    // Truncation loses fractions: 0.5 gives 15, so two halves add up to 30. Compress hands the
    // missing part to the last weight.
    const float scaled = weight * 31.0f;
    if (!(scaled >= 0.0f))
        return 0;
    if (scaled >= 4294967296.0f)
        return 0xFFFFFFFFu;
    return uint32_t(scaled);
}

// The stored skin as a walk: fn(vertex, slot, weight, bone) for each stored weight, and fn with
// slot 3 for an implied fourth weight. Returns false when the bones run out or the weights
// reach past `vertexCount` vertices; `finished` tells whether the last vertex was completed.
template <class Visit>
bool WalkStoredSkin(const dynamic_array<uint32_t>& weights, const dynamic_array<uint32_t>& bones, uint32_t vertexCount,
                    Visit visit, uint32_t& verticesDone, bool& finished)
{
    // Vertices have no stored weight count; the running total marks their ends. The weights 15,
    // 16, 31 make two vertices: 15 and 16 reach 31 and close the first, 31 alone closes the
    // second. 12, 9, 6 stop at 27 after three slots, so the fourth slot gets 4/31 and takes a bone
    // of its own.
    uint32_t vertex = 0;
    uint32_t slot = 0;
    uint64_t total = 0;
    size_t bone = 0;
    finished = true;
    for (uint32_t weight : weights)
    {
        // Checked before the visit, so a visitor can index an array of vertexCount records without
        // a check of its own.
        if (vertex >= vertexCount || bone >= bones.size())
            return false;
        visit(vertex, slot, double(weight) / 31.0, bones[bone]);
        ++bone;
        // The total is 64 bits wide, so very large stored weights cannot wrap it back below 31.
        total += weight;
        finished = false;
        if (total >= kWeightTotal)
        {
            ++vertex;
            slot = 0;
            total = 0;
            finished = true;
        }
        else if (slot == kMaxStoredWeights - 1)
        {
            if (bone >= bones.size())
                return false;
            visit(vertex, kMaxStoredWeights, double(kWeightTotal - total) / 31.0, bones[bone]);
            ++bone;
            ++vertex;
            slot = 0;
            total = 0;
            finished = true;
        }
        else
        {
            ++slot;
        }
    }
    // Written only on success; after a false return the caller's value is unchanged.
    verticesDone = vertex;
    return true;
}
}  // namespace

const MeshCompressionSettings& GetMeshCompressionSettings(uint32_t level)
{
    return kCompressionLevels[std::min(level, kMaxCompressionLevel)];
}

CompressedMesh::CompressedMesh()
    : m_Vertices(kMemTempAlloc),
      m_UV(kMemTempAlloc),
      m_Normals(kMemTempAlloc),
      m_NormalSigns(kMemTempAlloc),
      m_Tangents(kMemTempAlloc),
      m_TangentSigns(kMemTempAlloc),
      m_FloatColors(kMemTempAlloc),
      m_Weights(kMemTempAlloc),
      m_BoneIndices(kMemTempAlloc),
      m_Triangles(kMemTempAlloc)
{
}

// Vectors for absent channels are left as they are, so leftovers of an earlier call would be taken
// for this mesh's data: use a new record for each mesh.
void CompressedMesh::Compress(const Mesh& mesh, const MeshCompressionSettings& settings)
{
    const VertexData& data = mesh.GetVertexData();
    const SharedMeshData& shared = mesh.GetSharedMeshData();
    const uint32_t vertexCount = data.GetVertexCount();
    const int32_t chunks = int32_t(vertexCount);

    // Channels in another format are read converted to floats.
    dynamic_array<Vector3f> positions = TempArray<Vector3f>(vertexCount);
    mesh.GetVertices(positions.data());
    m_Vertices.PackFloats(reinterpret_cast<const float*>(positions.data()), 3, sizeof(Vector3f), chunks,
                          settings.positionBits, false);

    m_Triangles.PackInts(shared.GetIndices(), shared.GetIndexCount());

    // Four bits per set: the low two hold the dimension minus 1, the third marks the set as
    // present. Set 0 with two coordinates gives 5 and set 1 with four gives 7, together 0x75. The
    // mark keeps a one-coordinate set, whose dimension bits are 0, apart from an absent one.
    m_UVInfo = 0;
    uint32_t uvDimensionSum = 0;
    uint8_t uvDimensions[kUvSetCount] = {};
    for (int32_t set = 0; set < kUvSetCount; ++set)
    {
        const int channel = kVertexChannelTexCoord0 + set;
        if (!data.HasChannel(channel))
            continue;
        uvDimensions[set] = std::clamp<uint8_t>(data.GetChannel(channel).dimension, 1, 4);
        m_UVInfo |= (uint32_t(uvDimensions[set] - 1) | 4u) << (4 * set);
        uvDimensionSum += uvDimensions[set];
    }
    if (uvDimensionSum != 0)
    {
        // Sets lie one after another, not interleaved per vertex. With 100 vertices and sets of 2
        // and 3 coordinates, set 1 starts at float 200 of 500. Decompress steps through in the
        // same order, so both loops must change together.
        dynamic_array<float> uvs = TempArray<float>(size_t(vertexCount) * uvDimensionSum);
        size_t first = 0;
        for (int32_t set = 0; set < kUvSetCount; ++set)
        {
            if (uvDimensions[set] == 0)
                continue;
            mesh.GetUvs(set, uvs.data() + first, uvDimensions[set]);
            first += size_t(vertexCount) * uvDimensions[set];
        }
        m_UV.PackFloats(uvs.data(), int32_t(vertexCount * uvDimensionSum), sizeof(float), 1, settings.uvBits, true);
    }

    if (data.HasChannel(kVertexChannelNormal))
    {
        dynamic_array<Vector3f> normals = TempArray<Vector3f>(vertexCount);
        mesh.CopyChannelOut(kVertexChannelNormal, kVertexFormatFloat, 3, normals.data());
        dynamic_array<float> xy = TempArray<float>(size_t(vertexCount) * 2);
        dynamic_array<uint32_t> signs = TempArray<uint32_t>(vertexCount);
        for (uint32_t v = 0; v < vertexCount; ++v)
        {
            xy[2 * v] = normals[v].x;
            xy[2 * v + 1] = normals[v].y;
            // Only the side of z is kept, as its size follows from x and y. A z of exactly 0
            // stores 0 and is read back as the negative side.
            signs[v] = normals[v].z > 0.0f ? 1 : 0;
        }
        m_Normals.PackFloats(xy.data(), 2, 2 * sizeof(float), chunks, settings.normalBits, false);
        m_NormalSigns.PackInts(signs.data(), vertexCount);
    }

    if (data.HasChannel(kVertexChannelTangent))
    {
        dynamic_array<Vector4f> tangents = TempArray<Vector4f>(vertexCount);
        mesh.CopyChannelOut(kVertexChannelTangent, kVertexFormatFloat, 4, tangents.data());
        dynamic_array<float> xy = TempArray<float>(size_t(vertexCount) * 2);
        dynamic_array<uint32_t> signs = TempArray<uint32_t>(size_t(vertexCount) * 2);
        for (uint32_t v = 0; v < vertexCount; ++v)
        {
            xy[2 * v] = tangents[v].x;
            xy[2 * v + 1] = tangents[v].y;
            signs[2 * v] = tangents[v].z > 0.0f ? 1 : 0;
            // The w of a tangent is reduced to its sign and comes back as exactly 1 or -1; the
            // array holds the signs of z and w alternately.
            signs[2 * v + 1] = tangents[v].w > 0.0f ? 1 : 0;
        }
        m_Tangents.PackFloats(xy.data(), 2, 2 * sizeof(float), chunks, settings.normalBits, false);
        m_TangentSigns.PackInts(signs.data(), vertexCount * 2);
    }

    if (data.HasChannel(kVertexChannelColor))
    {
        dynamic_array<ColorRGBAf> colors = TempArray<ColorRGBAf>(vertexCount);
        mesh.GetColors(colors.data());
        m_FloatColors.PackFloats(reinterpret_cast<const float*>(colors.data()), 4, sizeof(ColorRGBAf), chunks,
                                 settings.colorBits, false);
    }

    // A skin that does not give every vertex one record cannot be decoded into one; it is left out.
    if (!shared.m_Skin.empty() && shared.m_Skin.size() == vertexCount)
    {
        dynamic_array<uint32_t> weights(kMemTempAlloc);
        dynamic_array<uint32_t> bones(kMemTempAlloc);
        weights.reserve(size_t(vertexCount) * kMaxStoredWeights);
        bones.reserve(size_t(vertexCount) * kMaxBonesPerVertex);
        for (const BoneInfluence& influence : shared.m_Skin)
        {
            // Slot 0 is always stored; a NaN weight counts as present.
            int last = 0;
            // Searched from the back, because a zero weight between used slots must still be
            // stored to keep the later ones in place: 0.5, 0, 0.5 gives last 2 and is stored as
            // 15, 0, 16.
            for (int slot = 3; slot >= 1; --slot)
            {
                if (influence.weight[slot] != 0.0f)
                {
                    last = slot;
                    break;
                }
            }
            uint64_t total = 0;
            // Stops once 31 is reached, since the decoder moves to the next vertex at that point
            // and would take further entries for that vertex's data.
            for (int slot = 0; slot < int(kMaxStoredWeights) && slot <= last && total <= kWeightTotal - 1; ++slot)
            {
                const uint32_t q = WeightIn31sts(influence.weight[slot]);
                weights.push_back(q);
                bones.push_back(uint32_t(influence.boneIndex[slot]));
                total += q;
            }
            // The weights already close the vertex; a fourth bone would shift the bone indices of
            // later vertices by one.
            if (total > kWeightTotal - 1)
                continue;
            // With 0.4, 0.3, 0.2, 0.1 the stored weights are 12, 9, 6 and the fourth bone follows
            // without a weight. With fewer slots the last weight is topped up to reach 31: 0.5 and
            // 0.5 become 15 and 16. A vertex whose weights are all 0 ends up with 31 on slot 0.
            if (last == 3)
                bones.push_back(uint32_t(influence.boneIndex[3]));
            else
                weights.back() += uint32_t(kWeightTotal - total);
        }
        m_Weights.PackInts(weights.data(), uint32_t(weights.size()));
        m_BoneIndices.PackInts(bones.data(), uint32_t(bones.size()));
    }
}

// Fills all four entries of dimensions, 0 for an absent set, and returns a mask with one bit per
// present set. For m_UVInfo 0x75 that is 2, 4, 0, 0 and mask 3.
uint32_t CompressedMesh::GetUvSets(uint8_t* dimensions) const
{
    uint32_t sets = 0;
    for (int32_t set = 0; set < kUvSetCount; ++set)
        dimensions[set] = 0;
    if (m_UVInfo != 0)
    {
        for (int32_t set = 0; set < kUvSetCount; ++set)
        {
            const uint32_t info = m_UVInfo >> (4 * set);
            if ((info & 4u) == 0)
                continue;
            dimensions[set] = uint8_t((info & 3u) + 1);
            sets |= 1u << set;
        }
        return sets;
    }
    // Data from before the field: one set of two, or two when there are enough coordinates.
    if (m_UV.m_NumItems != 0)
    {
        dimensions[0] = 2;
        sets |= 1u;
        // With 100 vertices, 400 coordinates mean two sets; any other nonzero count is read as one
        // set, and IsValid then rejects fewer than 200.
        if (uint64_t(m_UV.m_NumItems) == uint64_t(GetVertexCount()) * 4)
        {
            dimensions[1] = 2;
            sets |= 2u;
        }
    }
    return sets;
}

// An empty channel vector means the mesh has no such channel, so 0 is accepted beside the exact
// count. The sign vectors are checked along with their channel, because Decompress unpacks them
// into arrays sized by the vertex count.
bool CompressedMesh::CountsAreConsistent() const
{
    if (m_Vertices.m_NumItems % 3 != 0)
        return false;
    const uint64_t vertexCount = GetVertexCount();
    if (m_Normals.m_NumItems != 0 &&
        (m_Normals.m_NumItems != 2 * vertexCount || m_NormalSigns.m_NumItems != vertexCount))
        return false;
    if (m_Tangents.m_NumItems != 0 &&
        (m_Tangents.m_NumItems != 2 * vertexCount || m_TangentSigns.m_NumItems != 2 * vertexCount))
        return false;
    return m_FloatColors.m_NumItems == 0 || m_FloatColors.m_NumItems == 4 * vertexCount;
}

bool CompressedMesh::SkinCoversVertices(uint32_t vertexCount) const
{
    // Bounds every vertex has at most, checked before anything is unpacked.
    if (m_Weights.m_NumItems > uint64_t(vertexCount) * kMaxStoredWeights ||
        m_BoneIndices.m_NumItems > uint64_t(vertexCount) * kMaxBonesPerVertex)
        return false;
    dynamic_array<uint32_t> weights = TempArray<uint32_t>(m_Weights.m_NumItems);
    dynamic_array<uint32_t> bones = TempArray<uint32_t>(m_BoneIndices.m_NumItems);
    m_Weights.UnpackInts(weights.data());
    m_BoneIndices.UnpackInts(bones.data());
    uint32_t covered = 0;
    bool finished = true;
    // The visitor is empty, as only where the walk ends matters here. Decompress repeats this walk
    // with writes and relies on this result.
    const bool inside = WalkStoredSkin(weights, bones, vertexCount, [](uint32_t, uint32_t, double, uint32_t) {},
                                       covered, finished);
    return inside && finished && covered == vertexCount;
}

bool CompressedMesh::TrianglesAreInRange(uint32_t vertexCount) const
{
    if (m_Triangles.m_NumItems == 0)
        return true;
    if (m_Triangles.m_NumItems > kMaxIndexCount)
        return false;
    // Values of b bits are below 2^b: nothing to decode when that already fits.
    const uint64_t largestStorable = m_Triangles.m_BitSize >= 32 ? 0xFFFFFFFFull : (1ull << m_Triangles.m_BitSize) - 1;
    // With 200 vertices, 7-bit indices reach at most 127 and pass at once; 8-bit ones can reach
    // 255 and have to be decoded and compared.
    if (largestStorable < vertexCount)
        return true;
    dynamic_array<uint32_t> indices = TempArray<uint32_t>(m_Triangles.m_NumItems);
    m_Triangles.UnpackInts(indices.data());
    for (uint32_t index : indices)
    {
        if (index >= vertexCount)
            return false;
    }
    return true;
}

// The order matters: the vertex count is bounded before it sizes any array, and each vector must
// hold its items before SkinCoversVertices and TrianglesAreInRange unpack them.
bool CompressedMesh::IsValid() const
{
    if (!CountsAreConsistent())
        return false;
    const uint32_t vertexCount = GetVertexCount();
    if (vertexCount > kMaxVertexCount)
        return false;
    const bool allHoldTheirItems = m_Vertices.HoldsItsItems() && m_UV.HoldsItsItems() && m_Normals.HoldsItsItems() &&
                                   m_NormalSigns.HoldsItsItems() && m_Tangents.HoldsItsItems() &&
                                   m_TangentSigns.HoldsItsItems() && m_FloatColors.HoldsItsItems() &&
                                   m_Weights.HoldsItsItems() && m_BoneIndices.HoldsItsItems() &&
                                   m_Triangles.HoldsItsItems();
    if (!allHoldTheirItems)
        return false;
    uint8_t dimensions[kUvSetCount];
    GetUvSets(dimensions);
    uint64_t uvsNeeded = 0;
    for (uint8_t dimension : dimensions)
        uvsNeeded += uint64_t(dimension) * vertexCount;
    if (m_UV.m_NumItems < uvsNeeded)
        return false;
    if (m_Weights.m_NumItems != 0 && !SkinCoversVertices(vertexCount))
        return false;
    return TrianglesAreInRange(vertexCount);
}

bool CompressedMesh::Decompress(Mesh& mesh) const
{
    // Checked before the first write, so a refused record leaves the mesh's data as it was.
    if (!IsValid())
    {
        ErrorStringObject("Corrupt compressed mesh", mesh.GetInstanceID());
        return false;
    }
    mesh.UnshareMeshData();
    SharedMeshData& shared = *mesh.m_SharedData;

    // The buffer is sized in bytes, two per index. Narrowing to 16 bits loses nothing, as IsValid
    // has kept each index below the vertex count, which is at most 65535.
    shared.m_IndexBuffer.resize(size_t(m_Triangles.m_NumItems) * sizeof(uint16_t));
    m_Triangles.UnpackInts(shared.GetIndices());

    const uint32_t vertexCount = GetVertexCount();
    ChannelFormat formats[kVertexChannelCount];
    std::copy(kDefaultChannelFormats, kDefaultChannelFormats + kVertexChannelCount, formats);
    uint32_t channels = 0;
    if (m_Vertices.m_NumItems != 0)
        channels |= 1u << kVertexChannelPosition;
    if (m_Normals.m_NumItems != 0)
        channels |= 1u << kVertexChannelNormal;
    if (m_Tangents.m_NumItems != 0)
        channels |= 1u << kVertexChannelTangent;
    uint8_t uvDimensions[kUvSetCount];
    const uint32_t uvSets = GetUvSets(uvDimensions);
    for (int32_t set = 0; set < kUvSetCount; ++set)
    {
        if ((uvSets & (1u << set)) == 0)
            continue;
        channels |= 1u << (kVertexChannelTexCoord0 + set);
        formats[kVertexChannelTexCoord0 + set].dimension = uvDimensions[set];
    }
    bool byteColors = true;
    if (m_FloatColors.m_NumItems != 0)
    {
        channels |= 1u << kVertexChannelColor;
        // Colours are laid out as bytes only when the stored range lies within 0 to 1. A start of
        // 0 with a range of 2 can hold 2.0, which a byte colour cannot represent, so the channel
        // becomes four floats.
        if (m_FloatColors.m_Start < 0.0f || m_FloatColors.m_Start + m_FloatColors.m_Range > 1.0f)
        {
            byteColors = false;
            formats[kVertexChannelColor] = {kVertexFormatFloat, 4};
        }
    }
    if (vertexCount == 0 || channels == 0)
        mesh.WritableVertexData().Clear();
    else
        mesh.ResizeVertices(vertexCount, channels, channels, formats);
    // The device's colour order is not asked for here: decoded colours stay in memory order.
    mesh.m_StateBits &= uint8_t(~Mesh::kColorsPreparedForDevice);

    const VertexData& data = mesh.GetVertexData();
    const int32_t chunks = int32_t(vertexCount);
    if (StrideIterator<uint8_t> positions = data.GetChannelIterator(kVertexChannelPosition, 0); positions.GetPointer())
        m_Vertices.UnpackFloats(static_cast<float*>(positions.GetPointer()), 3, positions.GetStride(), 0, chunks);

    int32_t uvFirst = 0;
    for (int32_t set = 0; set < kUvSetCount; ++set)
    {
        if ((uvSets & (1u << set)) == 0)
            continue;
        StrideIterator<uint8_t> uvs = data.GetChannelIterator(kVertexChannelTexCoord0 + set, 0);
        if (uvs.GetPointer() != nullptr)
            m_UV.UnpackFloats(static_cast<float*>(uvs.GetPointer()), uvDimensions[set], uvs.GetStride(), uvFirst,
                              chunks);
        // Advanced even when the channel has no pointer, so the next set still starts at its own
        // floats.
        uvFirst += int32_t(uvDimensions[set]) * chunks;
    }

    if (m_Normals.m_NumItems != 0 && vertexCount >= 1)
    {
        dynamic_array<float> xy = TempArray<float>(size_t(vertexCount) * 2);
        dynamic_array<uint32_t> signs = TempArray<uint32_t>(vertexCount);
        m_Normals.UnpackFloats(xy.data(), 2, 2 * sizeof(float), 0, chunks);
        m_NormalSigns.UnpackInts(signs.data());
        StrideIterator<Vector3f> normal = data.GetVector3ChannelIterator(kVertexChannelNormal, 0);
        for (uint32_t v = 0; v < vertexCount && normal.GetPointer() != nullptr; ++v, ++normal)
            normal.Store(UnitVectorFromXY(xy[2 * v], xy[2 * v + 1], signs[v] == 0));
    }

    if (m_Tangents.m_NumItems != 0 && vertexCount >= 1)
    {
        dynamic_array<float> xy = TempArray<float>(size_t(vertexCount) * 2);
        dynamic_array<uint32_t> signs = TempArray<uint32_t>(size_t(vertexCount) * 2);
        m_Tangents.UnpackFloats(xy.data(), 2, 2 * sizeof(float), 0, chunks);
        m_TangentSigns.UnpackInts(signs.data());
        StrideIterator<Vector4f> tangent = data.GetVector4ChannelIterator(kVertexChannelTangent, 0);
        for (uint32_t v = 0; v < vertexCount && tangent.GetPointer() != nullptr; ++v, ++tangent)
        {
            const Vector3f direction = UnitVectorFromXY(xy[2 * v], xy[2 * v + 1], signs[2 * v] == 0);
            tangent.Store(Vector4f(direction.x, direction.y, direction.z, signs[2 * v + 1] == 1 ? 1.0f : -1.0f));
        }
    }

    if (m_FloatColors.m_NumItems != 0 && vertexCount >= 1)
    {
        dynamic_array<ColorRGBAf> colors = TempArray<ColorRGBAf>(vertexCount);
        m_FloatColors.UnpackFloats(reinterpret_cast<float*>(colors.data()), 4, sizeof(ColorRGBAf), 0, chunks);
        // The iterator type must match the format chosen before the resize: four bytes or four
        // floats per vertex.
        if (byteColors)
        {
            StrideIterator<ColorRGBA32> color = data.GetColorChannelIterator(kVertexChannelColor, 0);
            for (uint32_t v = 0; v < vertexCount && color.GetPointer() != nullptr; ++v, ++color)
            {
                const ColorRGBAf& c = colors[v];
                color.Store(ConvertColorToRGBA32(ColorRGBA(c.r, c.g, c.b, c.a)));
            }
        }
        else
        {
            StrideIterator<ColorRGBAf> color = data.GetFloatColorChannelIterator(kVertexChannelColor, 0);
            for (uint32_t v = 0; v < vertexCount && color.GetPointer() != nullptr; ++v, ++color)
                color.Store(colors[v]);
        }
    }

    // Done even without stored weights, so that a skin from the mesh's earlier contents does not
    // outlive its vertices.
    shared.m_Skin.clear();
    if (m_Weights.m_NumItems != 0)
    {
        dynamic_array<uint32_t> weights = TempArray<uint32_t>(m_Weights.m_NumItems);
        dynamic_array<uint32_t> bones = TempArray<uint32_t>(m_BoneIndices.m_NumItems);
        m_Weights.UnpackInts(weights.data());
        m_BoneIndices.UnpackInts(bones.data());
        // Slots a vertex's list does not reach hold weight 0 and bone 0.
        shared.m_Skin.resize(vertexCount);
        dynamic_array<BoneInfluence>& skin = shared.m_Skin;
        uint32_t covered = 0;
        bool finished = true;
        // The result is not tested: IsValid has walked the same weights and bones with the same
        // vertex count, so each write stays inside skin.
        WalkStoredSkin(
            weights, bones, vertexCount,
            [&skin](uint32_t vertex, uint32_t slot, double weight, uint32_t bone) {
                skin[vertex].weight[slot] = float(weight);
                skin[vertex].boneIndex[slot] = int32_t(bone);
            },
            covered, finished);
    }
    mesh.ClearSkinCache();
    mesh.m_StateBits |= Mesh::kVertexDataChanged | Mesh::kIndexDataChanged;
    return true;
}

// One list serves reading and writing. The calls give the order of the fields, which differs from
// the order in the constructor; after a change here the list would no longer match data stored in
// the old order.
template <class TransferFunction>
void CompressedMesh::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(m_Vertices, "m_Vertices");
    transfer.Transfer(m_UV, "m_UV");
    transfer.Transfer(m_Normals, "m_Normals");
    transfer.Transfer(m_Tangents, "m_Tangents");
    transfer.Transfer(m_Weights, "m_Weights");
    transfer.Transfer(m_NormalSigns, "m_NormalSigns");
    transfer.Transfer(m_TangentSigns, "m_TangentSigns");
    transfer.Transfer(m_FloatColors, "m_FloatColors");
    transfer.Transfer(m_BoneIndices, "m_BoneIndices");
    transfer.Transfer(m_Triangles, "m_Triangles");
    transfer.Transfer(m_UVInfo, "m_UVInfo");
}

// The template's body is visible in this source file only, so each transfer type used elsewhere
// needs its instantiation here or linking fails.
template void CompressedMesh::Transfer(StreamWriteTransfer& transfer);
template void CompressedMesh::Transfer(StreamReadTransfer& transfer);
template void CompressedMesh::Transfer(RemapTransfer& transfer);
template void CompressedMesh::Transfer(TypeTreeTransfer& transfer);
template void CompressedMesh::Transfer(SwappedStreamReadTransfer& transfer);
template void CompressedMesh::Transfer(CheckedReadTransfer& transfer);

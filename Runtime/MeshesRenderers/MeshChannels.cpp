/*
 * Writes, reshapes and reads the vertex channels of a mesh. Writers first make the shared geometry
 * unique, then bring the channel to the wanted format, fetch a walk over it, copy the caller's
 * packed array in and report the channel as dirty. SetVertices decides the vertex count and the
 * other channel setters must match it, so positions go in first. Layout changes all end in
 * VertexData::Resize, told which channels to add, keep or drop and which stream each belongs to.
 * Readers take the opposite way through CopyChannelOut and leave the mesh as it is.
 */
#include <cstring>

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Strings/FormatString.h"
#include "Runtime/MeshesRenderers/Mesh.h"

namespace
{
// Indices are 16-bit.
constexpr uint32_t kMaxVertexCount = 65535;
constexpr int32_t kTexCoordSetCount = 4;
const char* const kUvNames[kTexCoordSetCount] = {"uv", "uv2", "uv3", "uv4"};

// Copies `count` packed elements of `size` bytes into a channel walked by `destination`. A
// packed channel takes one block copy; other strides move fixed-size elements, which the
// compiler keeps in registers, where a copy of a size known only at run time costs a string
// move per vertex.
template <uint32_t kSize>
void CopyFixedElements(uint8_t* destination, int32_t stride, const uint8_t* source, uint32_t count)
{
    for (uint32_t v = 0; v < count; ++v, destination += stride, source += kSize)
        std::memcpy(destination, source, kSize);
}

// `size` is both the packed source step and the bytes written per vertex. With 12-byte positions
// in a 32-byte stride, each step writes 12 bytes and leaves the other 20, which belong to
// neighbouring channels, untouched.
void CopyIntoChannel(const StrideIterator<uint8_t>& destination, const void* data, uint32_t size, uint32_t count)
{
    auto* out = static_cast<uint8_t*>(destination.GetPointer());
    const int32_t stride = destination.GetStride();
    const auto* in = static_cast<const uint8_t*>(data);
    if (uint32_t(stride) == size)
    {
        std::memcpy(out, in, size_t(size) * count);
        return;
    }
    // One to four floats give 4, 8, 12 or 16 bytes and a 32-bit colour gives 4; any other size
    // takes the slower general loop.
    switch (size)
    {
    case 4: return CopyFixedElements<4>(out, stride, in, count);
    case 8: return CopyFixedElements<8>(out, stride, in, count);
    case 12: return CopyFixedElements<12>(out, stride, in, count);
    case 16: return CopyFixedElements<16>(out, stride, in, count);
    default:
        for (uint32_t v = 0; v < count; ++v, out += stride, in += size)
            std::memcpy(out, in, size);
    }
}

// Stores the positions and measures their extent in the same pass, so the caller needs no second
// walk over the vertices for the bounds.
PositionExtent CopyMeasuredPositions(const StrideIterator<uint8_t>& destination, const Vector3f* positions,
                                     uint32_t count)
{
    if (count == 0)
        return PositionExtent();
    auto* out = static_cast<uint8_t*>(destination.GetPointer());
    const int32_t stride = destination.GetStride();
    PositionExtent walk;
    // The first position seeds the extent and later ones only widen it: x values 2, -1, 5 end as
    // -1 to 5. Seeding from zero would wrongly pull the origin into the bounds.
    walk.Take(LoadPosition(&positions[0]));
    std::memcpy(out, &positions[0], sizeof(Vector3f));
    for (uint32_t v = 1; v < count; ++v)
    {
        out += stride;
        const Vector3f p = LoadPosition(&positions[v]);
        std::memcpy(out, &p, sizeof(Vector3f));
        walk.Widen(p);
    }
    return PositionExtent(walk);
}

// Looks through the whole index buffer, whichever submesh an index belongs to. Without indices the
// answer is false, so such a mesh may shrink freely.
bool AnyIndexAtOrAbove(const SharedMeshData& data, uint32_t count)
{
    const uint16_t* indices = data.GetIndices();
    for (uint32_t i = 0; i < data.GetIndexCount(); ++i)
        if (indices[i] >= count)
            return true;
    return false;
}
}  // namespace

// Chooses the stream for each channel in a coming resize. Meshes with skin weights or blend shapes
// take the fixed split; others keep the streams they have, and a channel not yet in streams 1-3
// falls to stream 0.
void Mesh::GetNewChannelStreamMasks(uint32_t* streamMasks) const
{
    if (!m_SharedData->m_Skin.empty() || !m_Shapes.channels.empty())
    {
        std::memcpy(streamMasks, kSplitStreamMasks, sizeof(kSplitStreamMasks));
        return;
    }
    GetVertexData().GetStreamMasks(streamMasks);
    // New channels go to stream 0.
    streamMasks[0] |= kAllVertexChannelsMask & ~(streamMasks[1] | streamMasks[2] | streamMasks[3]);
}

// `channels` is the full set wanted afterwards, not a list of additions. With current mask 0b0011
// and `channels` 0b0110, bit 2 is added, bit 0 dropped and bit 1 carried over. Channels in
// `reformatChannels` are laid out anew from `formats` even when already present.
void Mesh::ResizeVertices(uint32_t count, uint32_t channels, uint32_t reformatChannels, const ChannelFormat* formats)
{
    const uint32_t current = GetChannelMask();
    if (count == GetVertexCount() && channels == current && reformatChannels == 0)
        return;
    UnshareMeshData();
    uint32_t streamMasks[kMaxVertexDataStreams];
    GetNewChannelStreamMasks(streamMasks);
    WritableVertexData().Resize(count, reformatChannels | (channels & ~current), current & ~channels, streamMasks,
                                formats);
    // Skin weights are stored one per vertex beside the channels, so their count has to follow.
    if (!m_SharedData->m_Skin.empty())
        m_SharedData->m_Skin.resize(count);
    m_StateBits |= kVertexDataChanged;
}

// Starts from the present formats and replaces one entry, so the other channels keep theirs. It
// sets no state bit; the setters here call SetChannelsDirty afterwards.
void Mesh::FormatChannel(int channel, uint8_t format, uint8_t dimension)
{
    UnshareMeshData();
    uint32_t streamMasks[kMaxVertexDataStreams];
    GetNewChannelStreamMasks(streamMasks);
    ChannelFormat formats[kVertexChannelCount];
    GetVertexData().GetChannelFormats(formats);
    formats[channel] = {format, dimension};
    WritableVertexData().Resize(GetVertexCount(), 1u << channel, 0, streamMasks, formats);
}

// Passes the present stream masks unchanged, so the remaining channels stay in their streams.
void Mesh::RemoveChannel(int channel)
{
    UnshareMeshData();
    uint32_t streamMasks[kMaxVertexDataStreams];
    GetVertexData().GetStreamMasks(streamMasks);
    WritableVertexData().Resize(GetVertexCount(), 0, 1u << channel, streamMasks, kDefaultChannelFormats);
}

void Mesh::EnsureChannelFormat(int channel, uint8_t format, uint8_t dimension)
{
    const ChannelInfo& info = GetVertexData().GetChannel(channel);
    if (info.format != format || info.dimension != dimension)
        FormatChannel(channel, format, dimension);
}

void Mesh::SetVertices(const Vector3f* positions, uint32_t count)
{
    // Exactly 65535 vertices still pass. This and the next check come before any change, so a
    // refused call leaves the mesh as it was.
    if (count > kMaxVertexCount)
    {
        ErrorStringObject("Mesh.vertices is too large. A mesh may not have more than 65000 vertices.",
                          GetInstanceID());
        return;
    }
    const uint32_t oldCount = GetVertexCount();
    // Shrinking from 4 vertices to 3 is refused while some index is 3, as that triangle would
    // point past the end.
    if (count < oldCount && AnyIndexAtOrAbove(*m_SharedData, count))
    {
        ErrorStringObject("Mesh.vertices is too small. The supplied vertex array has less vertices than are "
                          "referenced by the triangles array.",
                          GetInstanceID());
        return;
    }
    UnshareMeshData();
    if (count != oldCount)
    {
        // Adding the position bit gives a mesh without positions that channel in the same resize.
        ResizeVertices(count, GetChannelMask() | (1u << kVertexChannelPosition));
        const uint32_t others = GetChannelMask() & ~(1u << kVertexChannelPosition);
        // Only the tail is filled: growing from 4 to 6 sets vertices 4 and 5 to defaults in the
        // other channels, while 0 to 3 keep their values.
        if (oldCount != 0 && oldCount < count && others != 0)
            InitChannelsToDefault(WritableVertexData(), oldCount, count - oldCount, others);
    }
    EnsureChannelFormat(kVertexChannelPosition, kVertexFormatFloat, 3);
    // Fetched only now, because unsharing, resizing and reformatting can each replace the storage
    // it points into.
    const StrideIterator<uint8_t> destination = GetVertexData().GetChannelIterator(kVertexChannelPosition, 0);
    const bool copied = positions != nullptr && destination.GetPointer() != nullptr;
    // Bounds follow only a change of vertex count. Moving vertices with the count unchanged leaves
    // the old bounds until RecalculateBounds is called.
    const bool measure = count != oldCount;
    // The new positions are the whole channel: when the bounds follow them, they are measured
    // in the copy's walk.
    PositionExtent extent;
    if (copied && measure)
        extent = CopyMeasuredPositions(destination, positions, count);
    else if (copied)
        CopyIntoChannel(destination, positions, sizeof(Vector3f), count);
    SetChannelsDirty(1u << kVertexChannelPosition, false);
    if (!measure)
        return;
    // Without a copy there is no measured extent, so the bounds come from what the mesh now holds.
    if (copied)
        ApplyPositionExtent(extent);
    else
        RecalculateBounds();
}

void Mesh::SetChannelData(int channel, uint8_t format, uint8_t dimension, const void* data, uint32_t count,
                          const char* name)
{
    // Tested before the length check, so an empty array removes the channel instead of being
    // reported as the wrong size.
    if (data == nullptr || count == 0)
    {
        RemoveChannel(channel);
        SetChannelsDirty(1u << channel, false);
        return;
    }
    if (count != GetVertexCount())
    {
        ErrorString(FormatString("Mesh.%s is out of bounds. The supplied array needs to be the same size as the "
                                 "Mesh.vertices array.",
                                 name));
        return;
    }
    // Needed even when the format already fits: EnsureChannelFormat then does nothing, and the
    // copy would write into geometry other holders still read.
    UnshareMeshData();
    EnsureChannelFormat(channel, format, dimension);
    const StrideIterator<uint8_t> destination = GetVertexData().GetChannelIterator(channel, 0);
    if (destination.GetPointer() != nullptr)
        CopyIntoChannel(destination, data, ChannelByteSize(format, dimension), count);
    SetChannelsDirty(1u << channel, false);
}

void Mesh::SetNormals(const Vector3f* normals, uint32_t count)
{
    SetChannelData(kVertexChannelNormal, kVertexFormatFloat, 3, normals, count, "normals");
}

void Mesh::SetTangents(const Vector4f* tangents, uint32_t count)
{
    SetChannelData(kVertexChannelTangent, kVertexFormatFloat, 4, tangents, count, "tangents");
}

void Mesh::SetUvs(int32_t set, const float* uvs, int32_t dimension, uint32_t count)
{
    // Also guards the lookup in kUvNames, which has one entry for each of the four sets.
    if (set < 0 || set >= kTexCoordSetCount || dimension < 1 || dimension > 4)
        return;
    SetChannelData(kVertexChannelTexCoord0 + set, kVertexFormatFloat, uint8_t(dimension), uvs, count,
                   kUvNames[set]);
}

void Mesh::SetUv(int32_t set, const Vector2f* uvs, uint32_t count)
{
    SetUvs(set, reinterpret_cast<const float*>(uvs), 2, count);
}

void Mesh::SetColors(const ColorRGBAf* colors, uint32_t count)
{
    SetChannelData(kVertexChannelColor, kVertexFormatFloat, 4, colors, count, "colors");
}

// Writes the same channel as SetColors, but as 4 bytes per vertex instead of 16; the later call
// decides the stored format.
void Mesh::SetColors32(const ColorRGBA32* colors, uint32_t count)
{
    SetChannelData(kVertexChannelColor, kVertexFormatColor, 4, colors, count, "colors");
}

void Mesh::CopyChannelOut(int channel, uint8_t format, uint8_t dimension, void* out) const
{
    const VertexData& data = GetVertexData();
    const uint32_t count = data.GetVertexCount();
    const uint32_t size = ChannelByteSize(format, dimension);
    // An empty mesh may be given an empty (null) array.
    if (count == 0)
        return;
    // A missing channel reads as zeros, so the caller's array is filled whenever the mesh has
    // vertices.
    if (!data.HasChannel(channel) || data.GetDataPtr() == nullptr)
    {
        std::memset(out, 0, size_t(size) * count);
        return;
    }
    // The caller's array seen as vertex data of one packed channel.
    ChannelInfo channels[kVertexChannelCount] = {};
    // Describes `out` as stream 0, offset 0, with the element size as stride (8 for two floats),
    // so CopyChannels can convert straight into it.
    channels[channel] = {0, 0, format, dimension};
    StreamInfo streams[kMaxVertexDataStreams];
    streams[0] = {1u << channel, 0, uint8_t(size)};
    CopyChannels(count, 1u << channel, data.GetChannelLayout().channels, &data.GetStream(0), data.GetDataPtr(),
                 streams, channels, static_cast<uint8_t*>(out));
}

void Mesh::GetVertices(Vector3f* out) const
{
    CopyChannelOut(kVertexChannelPosition, kVertexFormatFloat, 3, out);
}

void Mesh::GetColors32(ColorRGBA32* out) const
{
    CopyChannelOut(kVertexChannelColor, kVertexFormatColor, 4, out);
}

void Mesh::GetColors(ColorRGBAf* out) const
{
    CopyChannelOut(kVertexChannelColor, kVertexFormatFloat, 4, out);
}

// A set or dimension out of range returns with `out` untouched, not zeroed.
void Mesh::GetUvs(int32_t set, float* out, int32_t dimension) const
{
    if (set < 0 || set >= kTexCoordSetCount || dimension < 1 || dimension > 4)
        return;
    CopyChannelOut(kVertexChannelTexCoord0 + set, kVertexFormatFloat, uint8_t(dimension), out);
}

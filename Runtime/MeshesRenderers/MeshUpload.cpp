/*
 * Sends a mesh's CPU vertex streams and index list to device buffers and hands those buffers out
 * for draws. Changes are marked in m_StateBits; GetMeshBuffers uploads them lazily before a draw,
 * and UploadAndReleaseCpuData uploads them at once and may then drop the CPU copy. The device side
 * lives in a reference-counted SharedMeshRenderingData, which an upload first makes private to the
 * mesh where it can. Strips and quads also get a plain triangle list behind the original indices,
 * which GetSubMeshForDrawing can select. MeshDrawable exposes the same data through the drawable
 * interface by forwarding to its mesh.
 */
#include "Runtime/MeshesRenderers/MeshUpload.h"

#include <cstring>

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Strings/FormatString.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/DefaultVertexStreams.h"
#include "Runtime/GraphicsDevice/GfxDevice.h"
#include "Runtime/GraphicsDevice/Threaded/GfxCommandStream.h"
#include "Runtime/MeshesRenderers/Mesh.h"
#include "Runtime/MeshesRenderers/MeshRenderingData.h"
#include "Runtime/MeshesRenderers/MeshVertexFormat.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"

namespace
{
constexpr int32_t kTopologyTriangles = 0;
constexpr int32_t kTopologyStrip = 1;
constexpr int32_t kTopologyQuads = 2;
// Bit of appendFlags that leaves out both the default streams and the vertex declaration, so
// buffers.declaration keeps its earlier value.
constexpr uint32_t kAppendWithoutDefaults = 0x1;

// The submesh's indices when its whole range lies inside the index list, else null.
const uint16_t* RangeIndices(const uint16_t* indices, uint32_t indexCount, const SubMesh& subMesh)
{
    // An odd byte offset cannot start a 16-bit index, so such a range is refused rather than
    // rounded.
    if (subMesh.firstByte % sizeof(uint16_t) != 0)
        return nullptr;
    // The sum is done in 64 bits so that a huge indexCount cannot wrap past the check. For
    // example, firstByte 12 with 6 indices gives first 6 and needs a list of at least 12.
    const uint64_t first = subMesh.firstByte / sizeof(uint16_t);
    if (first + subMesh.indexCount > indexCount)
        return nullptr;
    return indices + first;
}

// Expands a strip into separate triangles: 0 1 2 3 becomes (0,1,2) and (2,1,3). Fewer than three
// indices append nothing.
void AppendStripTriangleList(const uint16_t* strip, uint32_t count, dynamic_array<uint16_t>& out)
{
    for (uint32_t i = 0; i + 2 < count; ++i)
    {
        const uint16_t a = strip[i];
        const uint16_t b = strip[i + 1];
        const uint16_t c = strip[i + 2];
        // Triangles with a repeated index have no area and only join strip pieces. They are
        // skipped in the output, but i still advances over them, so the winding of the triangles
        // that follow stays right.
        if (a == b || b == c || a == c)
            continue;
        // Every other triangle of a strip is wound the other way round.
        const uint16_t triangle[3] = {(i & 1) == 0 ? a : b, (i & 1) == 0 ? b : a, c};
        out.append(triangle, triangle + 3);
    }
}

// Splits each quad along its first and third corner: 0 1 2 3 becomes (0,1,2) and (0,2,3). Leftover
// indices that do not fill a quad are ignored, so 7 indices give one quad.
void AppendQuadTriangleList(const uint16_t* quads, uint32_t count, dynamic_array<uint16_t>& out)
{
    for (uint32_t q = 0; q + 3 < count; q += 4)
    {
        const uint16_t triangles[6] = {quads[q], quads[q + 1], quads[q + 2], quads[q], quads[q + 2], quads[q + 3]};
        out.append(triangles, triangles + 6);
    }
}

// False only when there are vertices but no bytes for them. An empty mesh counts as having its
// data, so it can still be uploaded and unshared.
bool HasCpuVertices(const VertexData& data)
{
    return data.GetVertexCount() == 0 || data.GetDataPtr() != nullptr;
}

// Mode and dynamic hint of every buffer update come from state bits 2 and 3.
int32_t BufferMode(uint8_t stateBits)
{
    return (stateBits & Mesh::kBufferModeFlag) != 0 ? 1 : 0;
}
int32_t DynamicHint(uint8_t stateBits)
{
    return (stateBits & Mesh::kDynamicHintFlag) != 0 ? 1 : 0;
}
}  // namespace

// Tells whether the index list must be rebuilt for upload. When it is false, the mesh's own index
// bytes can go to the device by reference, without a temporary list.
bool NeedsTriangleListCopies(const dynamic_array<SubMesh>& subMeshes)
{
    for (const SubMesh& subMesh : subMeshes)
    {
        if (subMesh.topology == kTopologyStrip || subMesh.topology == kTopologyQuads)
            return true;
    }
    return false;
}

// Writes the original indices first, so each submesh's firstByte stays valid, then appends one
// triangle list per strip or quad submesh and records its place in that submesh. With 8 indices, a
// strip of 4 followed by one quad, the strip's 6 indices start at byte 16 and the quad's 6 at byte
// 28, 20 indices in all. The submeshes are modified, so pass a copy that belongs to the upload.
void BuildUploadedIndexList(const uint16_t* indices, uint32_t indexCount, dynamic_array<SubMesh>& subMeshes,
                            dynamic_array<uint16_t>& uploaded)
{
    uploaded.clear();
    if (indexCount != 0)
        uploaded.append(indices, indices + indexCount);
    for (SubMesh& subMesh : subMeshes)
    {
        if (subMesh.topology != kTopologyStrip && subMesh.topology != kTopologyQuads)
            continue;
        const size_t before = uploaded.size();
        // A range that is misaligned or runs past the list comes back null and appends nothing.
        // The two fields below are still written, with a count of 0, so no stale triangle list
        // from an earlier build survives.
        const uint16_t* range = RangeIndices(indices, indexCount, subMesh);
        if (range != nullptr && subMesh.topology == kTopologyStrip && subMesh.indexCount > 2)
            AppendStripTriangleList(range, subMesh.indexCount, uploaded);
        else if (range != nullptr && subMesh.topology == kTopologyQuads && subMesh.indexCount > 3)
            AppendQuadTriangleList(range, subMesh.indexCount, uploaded);
        subMesh.triangleListFirstByte = uint32_t(before * sizeof(uint16_t));
        subMesh.triangleListIndexCount = uint32_t(uploaded.size() - before);
    }
}

// Gives this mesh a record of its own before buffers are written, so other holders of the old one
// keep drawing what they had. The shared record stays in place when the CPU vertices are gone or
// the allocation fails.
void Mesh::UnshareRenderingData()
{
    if (m_RenderingData == nullptr || m_RenderingData->GetRefCount() == 1)
        return;
    // Without the CPU copy nothing could refill new buffers, and nothing will write to the
    // shared ones either: keep drawing from them.
    if (!HasCpuVertices(GetVertexData()))
        return;
    // Allocated before the old record is released, so a failure leaves the mesh with a usable
    // record.
    SharedMeshRenderingData* fresh = NewLabeled<SharedMeshRenderingData>(kMemVertexData);
    if (fresh == nullptr)
        return;
    // The old record keeps its buffers for its other holders; the new one starts empty and is
    // filled by a whole upload, so no buffer ever belongs to two records.
    m_RenderingData->Release(kMemVertexData);
    m_RenderingData = fresh;
    // The new record has no buffers at all, so both kinds of data must be sent even if only one
    // had changed.
    m_StateBits |= kVertexDataChanged | kIndexDataChanged;
}

// Adds a reference that the caller must release; the result is null when the mesh has no record.
// While that reference is held the count is above 1, so the next upload tries to move this mesh to
// a fresh record.
SharedMeshRenderingData* Mesh::AcquireSharedRenderingData()
{
    if (m_RenderingData != nullptr)
        m_RenderingData->AddRef();
    return m_RenderingData;
}

// Sends what the state bits mark as changed, then clears both bits. Vertex bytes go by reference,
// so the shared data is held from before the first update until the release queued at the end.
void Mesh::UploadMeshData()
{
    GfxDevice* device = GetGfxDevice();
    MeshVertexFormatManager* formats = GetMeshVertexFormatManager();
    // Nothing to upload to: the bits stay set for when there is.
    if (device == nullptr || formats == nullptr || m_RenderingData == nullptr || m_SharedData == nullptr)
        return;
    const int32_t mode = BufferMode(m_StateBits);
    const int32_t hint = DynamicHint(m_StateBits);
    ReleaseSkinBuffers();
    // The device reads the vertex bytes in place, later on its own thread perhaps: it holds
    // the shared data until it has.
    SharedMeshData* deviceReference = AcquireSharedMeshData();
    // Must run before the state bits are tested, because it may set both of them, and before the
    // reference below is taken, because it may replace m_RenderingData.
    UnshareRenderingData();
    SharedMeshRenderingData& rendering = *m_RenderingData;
    const char* name = GetName();

    if ((m_StateBits & kVertexDataChanged) != 0)
    {
        const VertexData& vertices = GetVertexData();
        const uint32_t vertexCount = vertices.GetVertexCount();
        const uint8_t* data = vertices.GetDataPtr();
        for (int32_t s = 0; s < kMaxVertexDataStreams; ++s)
        {
            const StreamInfo& stream = vertices.GetStream(s);
            // A stream without channels, vertices or bytes gives up its buffer in the else branch,
            // so a layout that now uses fewer streams leaves no old buffer to be bound.
            if (stream.channelMask != 0 && vertexCount > 0 && data != nullptr)
            {
                rendering.CreateVertexStream(s);
                VertexBuffer* buffer = rendering.m_Streams[s].buffer;
                if (buffer == nullptr)
                    continue;
                // Each stream is one contiguous block starting at its own offset: a stride of 32
                // with 100 vertices sends 3200 bytes.
                device->UpdateBuffer(buffer, mode, hint, uint32_t(stream.stride) * vertexCount, data + stream.offset,
                                     kGfxDataByReference);
                device->SetBufferName(buffer, name);
                rendering.m_Streams[s].stride = stream.stride;
            }
            else
            {
                rendering.ReleaseVertexStream(s);
            }
        }
        // Draws read the format and count from the record, not from the mesh, so they are updated
        // together with the streams. A count of 0 makes PrepareRenderingDataBuffers refuse the
        // draw.
        rendering.m_VertexFormat = formats->GetVertexFormat(vertices.GetChannelLayout());
        rendering.m_VertexCount = vertexCount;
    }

    const dynamic_array<SubMesh>& subMeshes = m_SharedData->m_SubMeshes;
    // A differing submesh count also forces this block, so the record's list does not keep the
    // wrong number of entries when the index bit is clear.
    if ((m_StateBits & kIndexDataChanged) != 0 || rendering.m_SubMeshes.size() != subMeshes.size())
    {
        // The record keeps its own copy because BuildUploadedIndexList writes triangle list
        // positions into it; the mesh's shared submeshes stay as they were.
        rendering.m_SubMeshes.clear();
        rendering.m_SubMeshes.append(subMeshes.begin(), subMeshes.end());
        const uint32_t indexCount = m_SharedData->GetIndexCount();
        if (indexCount == 0)
        {
            rendering.ReleaseIndexBuffer();
        }
        else
        {
            rendering.CreateIndexBuffer();
            if (IndexBuffer* buffer = rendering.m_IndexBuffer)
            {
                // Declared outside the branch that fills it, because bytes may point into it until
                // UpdateBuffer has copied the list.
                dynamic_array<uint16_t> uploaded(kMemTempAlloc);
                const void* bytes = m_SharedData->m_IndexBuffer.data();
                size_t size = m_SharedData->m_IndexBuffer.size();
                uint32_t flags = kGfxDataByReference;
                if (NeedsTriangleListCopies(rendering.m_SubMeshes))
                {
                    // A temporary list: the device copies it rather than reading it in place.
                    BuildUploadedIndexList(m_SharedData->GetIndices(), indexCount, rendering.m_SubMeshes, uploaded);
                    bytes = uploaded.data();
                    size = uploaded.size() * sizeof(uint16_t);
                    flags = 0;
                }
                // Triangles set again unchanged (a mesh cleared and rebuilt every frame) are not
                // sent again.
                if (!rendering.IndexBufferHolds(bytes, size, mode, hint))
                {
                    device->UpdateBuffer(buffer, mode, hint, uint32_t(size), bytes, flags);
                    rendering.NoteIndexUpload(bytes, size, mode, hint);
                }
                device->SetBufferName(buffer, name);
            }
        }
    }

    // Pairs with AcquireSharedMeshData above and must follow the last update that passes data by
    // reference; released earlier, the bytes could be freed before the device has read them.
    device->ReleaseSharedVertexData(deviceReference);
    m_StateBits &= uint8_t(~(kVertexDataChanged | kIndexDataChanged));
}

// Rewrites the CPU vertices so that byte and half-float channels the device cannot read become
// full floats. It does nothing once the vertex bytes are gone, as there is nothing left to
// convert.
void Mesh::MakeVertexFormatsDeviceCompatible()
{
    if (m_SharedData == nullptr || !HasCpuVertices(GetVertexData()))
        return;
    // Comes before the vertex data is referenced or resized, so that the conversion works on this
    // mesh's own copy and does not change vertices that others share.
    UnshareMeshData();
    const GraphicsCaps& caps = GetGraphicsCaps();
    const VertexData& data = GetVertexData();
    ChannelFormat formats[kVertexChannelCount];
    data.GetChannelFormats(formats);
    uint32_t converted = 0;
    for (int channel = 0; channel < kVertexChannelCount; ++channel)
    {
        if (!data.HasChannel(channel))
            continue;
        const uint8_t format = formats[channel].format;
        if ((format == kVertexFormatByte && !caps.hasByteVertexFormat) ||
            (format == kVertexFormatFloat16 && !caps.hasHalfVertexFormat))
        {
            // One bit per channel tells Resize what to convert: channels 0 and 2 give 0x5. A
            // converted normal gets three components whatever it had before, while other channels
            // keep their dimension.
            converted |= 1u << channel;
            formats[channel].format = kVertexFormatFloat;
            if (channel == kVertexChannelNormal)
                formats[channel].dimension = 3;
        }
    }
    uint32_t streamMasks[kMaxVertexDataStreams];
    GetNewChannelStreamMasks(streamMasks);
    // Also run with nothing converted: it lays the streams out as new channels would be.
    WritableVertexData().Resize(data.GetVertexCount(), converted, 0, streamMasks, formats);
    if (converted != 0)
        m_StateBits |= kVertexDataChanged;
    if (GetVertexData().HasChannel(kVertexChannelColor))
        m_StateBits |= kColorsPreparedForDevice;
}

// Converts first, then uploads, so that the device receives formats it can read, and only then
// considers freeing memory. The readable flag is cleared even when there is no device and the rest
// is skipped.
void Mesh::UploadAndReleaseCpuData(bool treatAsNotReadable)
{
    if (treatAsNotReadable)
        m_IsReadable = false;
    // Giving up the CPU copy before an upload would lose the mesh.
    if (GetGfxDevice() == nullptr || GetMeshVertexFormatManager() == nullptr || m_SharedData == nullptr)
        return;
    ClearSkinCache();
    MakeVertexFormatsDeviceCompatible();
    if ((m_StateBits & (kVertexDataChanged | kIndexDataChanged)) != 0)
        UploadMeshData();
    // Tested after the upload, so readable and skinned meshes are still sent to the device; they
    // just keep their CPU copy.
    if (m_IsReadable || !m_SharedData->m_Skin.empty())
        return;
    // The upload may not have happened (no buffers could be made): keep what it needs.
    if ((m_StateBits & (kVertexDataChanged | kIndexDataChanged)) != 0)
        return;
    // Other holders, the device among them, may still be reading the shared bytes, so the mesh
    // separates from them before it deallocates. m_KeepVertices and m_KeepIndices each hold back
    // one half independently.
    UnshareMeshData();
    if (!m_KeepVertices)
        WritableVertexData().Deallocate();
    if (!m_KeepIndices)
        m_SharedData->m_IndexBuffer = dynamic_array<uint8_t>(kMemVertexData);
}

// Collects the streams for one draw in a fixed order: the record's own, then those of the
// additional record, then defaults. Returns whether there is anything to draw. On failure the
// whole result is reset, including streams gathered by earlier appending calls.
bool PrepareRenderingDataBuffers(GfxDevice& device, const SharedMeshRenderingData& rendering,
                                 const SharedMeshRenderingData* additional, VertexBuffer* stream0, uint32_t channels,
                                 uint32_t appendFlags, PreparedMeshBuffers& buffers, bool& tooManyStreams)
{
    tooManyStreams = false;
    if (rendering.m_VertexFormat == nullptr || rendering.m_VertexCount == 0)
    {
        buffers = PreparedMeshBuffers();
        return false;
    }
    // Zero flags start a new set. With any other value the index buffer and streams already in
    // buffers stay, and the new streams go in behind them.
    if (appendFlags == 0)
    {
        buffers.indexBuffer = rendering.m_IndexBuffer;
        buffers.streamCount = 0;
        buffers.declaration = nullptr;
    }
    bool fits = true;
    // Packs streams without gaps: if only streams 0 and 2 have buffers, they take the next two
    // slots. Returns how many were added, and clears fits when a stream finds no slot left.
    auto appendStreams = [&](const SharedMeshRenderingData& from) {
        int32_t appended = 0;
        for (const SharedMeshRenderingData::Stream& stream : from.m_Streams)
        {
            if (stream.buffer == nullptr)
                continue;
            if (buffers.streamCount >= kMaxVertexStreams)
            {
                fits = false;
                return appended;
            }
            buffers.streams[buffers.streamCount++] = VertexStreamSource{stream.buffer, stream.stride, 0};
            ++appended;
        }
        return appended;
    };
    // Marks where this record's streams begin, since an appending call may find other streams in
    // front of them.
    const int32_t firstStream = buffers.streamCount;
    appendStreams(rendering);
    if (stream0 != nullptr)
    {
        // When the record bound streams, stream0 takes the place of the first one and inherits its
        // stride, so its vertices must have the same layout. When it bound none, stream0 gets a
        // slot of its own with the stride recorded for stream 0.
        if (buffers.streamCount == firstStream && buffers.streamCount < kMaxVertexStreams)
            buffers.streams[buffers.streamCount++] = VertexStreamSource{stream0, rendering.m_Streams[0].stride, 0};
        else if (buffers.streamCount > firstStream)
            buffers.streams[firstStream].buffer = stream0;
        else
            fits = false;
    }
    uint32_t available = rendering.m_VertexFormat->GetChannelMask();
    const MeshVertexFormat* second = nullptr;
    // Passing the same record twice would bind its streams a second time, so that case is left
    // out.
    if (additional != nullptr && additional != &rendering)
    {
        // The extra channels count as available only if at least one stream was really bound.
        // Otherwise the declaration would describe data that no slot supplies.
        if (appendStreams(*additional) > 0 && additional->m_VertexFormat != nullptr)
        {
            available |= additional->m_VertexFormat->GetChannelMask();
            second = additional->m_VertexFormat;
        }
    }
    if (fits && (appendFlags & kAppendWithoutDefaults) == 0)
    {
        fits = AddDefaultVertexStreams(device, buffers.streams, buffers.streamCount, kMaxVertexStreams,
                                       rendering.m_VertexCount, channels, available);
        if (fits)
            buffers.declaration = rendering.m_VertexFormat->GetVertexDeclaration(channels, second);
    }
    if (!fits)
    {
        // A draw from some of the streams would read the wrong data: draw nothing.
        tooManyStreams = true;
        buffers = PreparedMeshBuffers();
        return false;
    }
    return buffers.indexBuffer != nullptr || buffers.streamCount > 0;
}

// Brings the device copy up to date if changes are pending, then gathers the buffers. False means
// nothing should be drawn, and buffers is then empty.
bool Mesh::GetMeshBuffers(PreparedMeshBuffers& buffers, uint32_t channels, const Mesh* additionalStreams,
                          uint32_t appendFlags)
{
    // Without CPU vertices an upload is not attempted, because a pending vertex change would then
    // release the streams the mesh still draws from.
    if ((m_StateBits & (kVertexDataChanged | kIndexDataChanged)) != 0 && m_SharedData != nullptr &&
        HasCpuVertices(GetVertexData()))
        UploadMeshData();
    GfxDevice* device = GetGfxDevice();
    if (device == nullptr || m_RenderingData == nullptr || GetVertexCount() == 0)
    {
        buffers = PreparedMeshBuffers();
        return false;
    }
    // The other mesh is not uploaded here; it contributes the streams its record already holds.
    // Passing this mesh itself counts as passing none.
    const SharedMeshRenderingData* additional =
        additionalStreams != nullptr && additionalStreams != this ? additionalStreams->m_RenderingData : nullptr;
    bool tooManyStreams = false;
    const bool drawable = PrepareRenderingDataBuffers(*device, *m_RenderingData, additional, nullptr, channels,
                                                      appendFlags, buffers, tooManyStreams);
    if (tooManyStreams)
        ErrorStringObject(FormatString("Mesh '%s' needs more than %d vertex streams for this draw; it is not drawn.",
                                       GetName(), kMaxVertexStreams),
                          GetInstanceID());
    return drawable;
}

// Prefers the uploaded submeshes, since the triangle list positions are filled in there. Before
// the first upload it falls back to m_SharedData, which must then exist.
DrawBuffersRange Mesh::GetSubMeshForDrawing(int32_t subMesh, bool replaceStrips) const
{
    const dynamic_array<SubMesh>& uploaded =
        m_RenderingData != nullptr && !m_RenderingData->m_SubMeshes.empty() ? m_RenderingData->m_SubMeshes
                                                                             : m_SharedData->m_SubMeshes;
    if (uploaded.empty())
        return DrawBuffersRange{};
    // An index out of range picks the last submesh: with three submeshes, both -1 and 7 give
    // submesh 2. The list is known not to be empty here.
    const SubMesh& source = uploaded[subMesh < 0 || size_t(subMesh) >= uploaded.size() ? uploaded.size() - 1
                                                                                         : size_t(subMesh)];
    DrawBuffersRange range;
    // Relies on DrawBuffersRange matching the leading bytes of SubMesh. A field added, moved or
    // resized in one must be changed in the other too.
    std::memcpy(&range, &source, sizeof(range));
    if (source.topology == (replaceStrips ? kTopologyStrip : kTopologyQuads))
    {
        // The triangle list sits in the same index buffer and repeats the source's index values,
        // so only topology, start and count change; the other copied fields still apply.
        range.topology = kTopologyTriangles;
        range.firstByte = source.triangleListFirstByte;
        range.indexCount = source.triangleListIndexCount;
    }
    return range;
}

// ---- MeshDrawable ----

const dynamic_array<SubMesh>& MeshDrawable::DrawnSubMeshes() const
{
    // Follows the same preference as GetSubMeshForDrawing. The reference points into the record or
    // the shared data, and an upload can refill or replace that list, so do not keep it across
    // one.
    const SharedMeshRenderingData* rendering = m_Mesh.GetRenderingData();
    if (rendering != nullptr && !rendering->m_SubMeshes.empty())
        return rendering->m_SubMeshes;
    return m_Mesh.GetSharedMeshData().m_SubMeshes;
}

int32_t MeshDrawable::GetSubMeshCount() const
{
    return int32_t(DrawnSubMeshes().size());
}

const SubMesh& MeshDrawable::GetSubMesh(int32_t index) const
{
    // Not range checked, unlike GetSubMeshForDrawing: index must be at least 0 and below
    // GetSubMeshCount().
    return DrawnSubMeshes()[size_t(index)];
}

bool MeshDrawable::PrepareDrawBuffers(PreparedMeshBuffers& buffers, uint32_t channelMask,
                                      const DrawableMesh* extraStreams)
{
    // Extra streams that are null or not a MeshDrawable give null here, and the draw goes ahead
    // with this mesh's streams alone.
    const MeshDrawable* extra = dynamic_cast<const MeshDrawable*>(extraStreams);
    return m_Mesh.GetMeshBuffers(buffers, channelMask, extra != nullptr ? &extra->GetMesh() : nullptr, 0);
}

void MeshDrawable::GetVertexSourceDescription(VertexSourceDescription& description) const
{
    const VertexData& data = m_Mesh.GetVertexData();
    description = VertexSourceDescription();
    description.channels = data.GetChannelLayout();
    for (int32_t s = 0; s < kMaxVertexStreams; ++s)
        description.streamStrides[s] = data.GetStream(s).stride;
    // The base of the whole vertex block, with no stream offset applied. It is null when the CPU
    // copy has been released, so check it before relying on vertexCount.
    description.data = data.GetDataPtr();
    description.vertexCount = data.GetVertexCount();
}

const VertexChannelLayout& MeshDrawable::GetChannelLayout() const
{
    return m_Mesh.GetVertexData().GetChannelLayout();
}

uint32_t MeshDrawable::GetVertexCount() const
{
    return m_Mesh.GetVertexCount();
}

bool MeshDrawable::HasVertexData() const
{
    return m_Mesh.GetVertexData().GetDataPtr() != nullptr;
}

const uint16_t* MeshDrawable::GetIndexData() const
{
    const SharedMeshData& shared = m_Mesh.GetSharedMeshData();
    return shared.m_IndexBuffer.empty() ? nullptr : shared.GetIndices();
}

// Counts bytes, not indices: six 16-bit indices give 12.
uint32_t MeshDrawable::GetIndexByteCount() const
{
    return uint32_t(m_Mesh.GetSharedMeshData().m_IndexBuffer.size());
}

const uint16_t* MeshDrawable::GetSubMeshIndexData(int32_t index) const
{
    return m_Mesh.GetSubMeshIndexData(index);
}

// Fills both the device buffers and a description of the CPU data. The pointers in data are
// borrowed from the mesh and its record, so they hold only until either changes. When it returns
// false, data is left untouched.
bool MeshDrawable::PrepareBatchDraw(PreparedMeshBuffers& buffers, uint32_t channelMask, MeshBatchData& data)
{
    if (!m_Mesh.GetMeshBuffers(buffers, channelMask, nullptr, 0))
        return false;
    // Fetched after GetMeshBuffers, which may upload and so replace the list that DrawnSubMeshes
    // returns.
    const dynamic_array<SubMesh>& subMeshes = DrawnSubMeshes();
    const SharedMeshData& shared = m_Mesh.GetSharedMeshData();
    const VertexData& vertices = shared.m_VertexData;
    data = MeshBatchData();
    data.subMeshes = subMeshes.data();
    data.subMeshCount = int32_t(subMeshes.size());
    data.indices = shared.m_IndexBuffer.empty() ? nullptr : shared.GetIndices();
    data.indexCount = shared.GetIndexCount();
    // Points at the first vertex of stream 0, to go with the stride below. The null test avoids
    // adding an offset to a missing CPU copy.
    data.vertices = vertices.GetDataPtr() != nullptr ? vertices.GetDataPtr() + vertices.GetStream(0).offset : nullptr;
    data.vertexStride = vertices.GetStream(0).stride;
    data.vertexCount = vertices.GetVertexCount();
    data.channels = &vertices.GetChannelLayout();
    data.hasVertexData = vertices.GetDataPtr() != nullptr;
    return true;
}

ThreadSharedObject* MeshDrawable::AcquireSharedMeshData()
{
    return m_Mesh.AcquireSharedMeshData();
}

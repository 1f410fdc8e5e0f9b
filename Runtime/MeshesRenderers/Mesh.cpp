/*
 * Owns a mesh's vertex, index and skin data, edits it, measures its bounds and tells dependants
 * what changed. The data sits in a reference-counted SharedMeshData block that others may hold
 * too, so the editing methods here call UnshareMeshData before they write. After an edit, state
 * bits record what is out of date and messages go to the mesh's users; changed bounds also go to
 * its listeners. Readers reach vertices through checked channel iterators, whose pointer is null
 * when the channel does not have the requested form.
 */
#include "Runtime/MeshesRenderers/Mesh.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "Runtime/CoreServices/Math/Matrix3x3.h"
#include "Runtime/CoreServices/Utilities/HandlePool.h"
#include "Runtime/MeshesRenderers/MeshRenderingData.h"
#include "Runtime/MeshesRenderers/VertexNormals.h"
#include "Runtime/ObjectModel/Component.h"
#include "Runtime/ObjectModel/MessageData.h"
#include "Runtime/ObjectModel/MessageIdentifiers.h"

namespace
{
// Render nodes carry a mesh's ID; a mesh takes one on its first load completion.
HandlePool& GetMeshIDPool()
{
    static HandlePool pool(kMemResource);
    return pool;
}

// A zero vector comes back as zero instead of being divided by its length. A magnitude that is not
// a number also fails the comparison and gives zero.
Vector3f NormalizeOrZero(const Vector3f& v)
{
    const float magnitude = Magnitude(v);
    return magnitude > 0.0f ? v / magnitude : Vector3f(0, 0, 0);
}
}  // namespace

Mesh::Mesh(MemoryLabel label, ObjectCreationMode mode)
    : NamedObject(label, mode), m_BoneNameHashes(label)
{
    m_SharedData = NewLabeled<SharedMeshData>(kMemVertexData, label);
    // A new mesh starts with one empty submesh, the same state that Clear leaves behind.
    if (m_SharedData != nullptr)
        m_SharedData->m_SubMeshes.push_back(SubMesh());
    m_RenderingData = NewLabeled<SharedMeshRenderingData>(kMemVertexData);
}

Mesh::~Mesh()
{
    ReleaseSkinBuffers();
    m_CollisionMesh.Release();
    // Both pointers are already null if CleanupBeforeDestroy ran; otherwise this gives up the
    // mesh's own reference.
    if (m_SharedData != nullptr)
        m_SharedData->Release(kMemVertexData);
    if (m_RenderingData != nullptr)
        m_RenderingData->Release(kMemVertexData);
}

// The field routine and the six transfers are in MeshTransfer.cpp.
ORVEX_IMPLEMENT_OBJECT_FACTORY(Mesh)

void Mesh::CleanupBeforeDestroy()
{
    // Users are told while the mesh still has its data, and only then unlinked, since an unlinked
    // user would no longer get the message.
    SendToUsers(kOnDidModifyMeshDelete);
    m_Users.UnlinkAll();
    m_Listeners.UnlinkEach([this](MeshListener& listener) { listener.OnMeshDeleted(*this); });
    m_CollisionMesh.Release();
    ReleaseSkinBuffers();
    m_StateBits |= kVertexDataChanged | kIndexDataChanged;
    if (m_SharedData != nullptr)
    {
        m_SharedData->Release(kMemVertexData);
        // Set to null so that the destructor does not release the same reference twice.
        m_SharedData = nullptr;
    }
    // Render nodes that still hold the record keep its buffers until they let go.
    if (m_RenderingData != nullptr)
    {
        m_RenderingData->Release(kMemVertexData);
        m_RenderingData = nullptr;
    }
    // Returning the ID lets another mesh take it, so the field is zeroed at once to keep it from
    // being returned again.
    if (m_MeshID != 0)
    {
        GetMeshIDPool().ReleaseIndex(m_MeshID);
        m_MeshID = 0;
    }
    Super::CleanupBeforeDestroy();
}

void Mesh::AfterLoad(int mode)
{
    Super::AfterLoad(mode);
    UploadAndReleaseCpuData(!m_IsReadable);
    // A mesh that is loaded again keeps the ID it has.
    if (m_MeshID == 0)
        m_MeshID = GetMeshIDPool().AllocateIndex();
}

void Mesh::AfterLoadPrepare()
{
    Super::AfterLoadPrepare();
    m_CollisionMesh.CreateRequested(*this);
}

// Gives this mesh a block of its own before a write. With a reference count of 1 it already has
// one; otherwise the block is copied and the old one is left to its other holders. Pointers and
// iterators taken earlier may still point into the old block, so call this first and fetch them
// afterwards.
void Mesh::UnshareMeshData()
{
    if (m_SharedData->GetRefCount() == 1)
        return;
    SharedMeshData* copy = NewLabeled<SharedMeshData>(kMemVertexData, *m_SharedData, kMemVertexData);
    if (copy == nullptr)
        return;
    m_SharedData->Release(kMemVertexData);
    m_SharedData = copy;
}

// The caller owns the added reference and must release it. While it is held, the next edit of the
// mesh works on a copy, so the caller's data does not change under it.
SharedMeshData* Mesh::AcquireSharedMeshData()
{
    m_SharedData->AddRef();
    return m_SharedData;
}

// The message carries this mesh as its parameter, so a user can tell which mesh changed.
void Mesh::SendToUsers(const MessageIdentifier& message)
{
    MessageData data = MessageData::With(message.parameterClassID, static_cast<Object*>(this));
    m_Users.ForEach([&](Component& user) { SendMessageToComponent(user, message, data); });
}

// Users get a message and listeners a direct call; the two lists are separate, so both have to be
// served.
void Mesh::NotifyBoundsChanged()
{
    SendToUsers(kOnDidModifyMeshBounds);
    m_Listeners.ForEach([this](MeshListener& listener) { listener.OnMeshBoundsChanged(*this); });
}

// Records which buffers are out of date and tells the users, who are messaged even when the mask
// is 0 and no indices changed.
void Mesh::SetChannelsDirty(uint32_t channelMask, bool indicesChanged)
{
    if (channelMask != 0)
        m_StateBits |= kVertexDataChanged;
    if (indicesChanged)
        m_StateBits |= kIndexDataChanged;
    // Collision depends on positions and triangles alone. A change to colours only, for example,
    // leaves the collision mesh as it is.
    if ((channelMask & (1u << kVertexChannelPosition)) != 0 || indicesChanged)
        m_CollisionMesh.MarkDirty();
    SendToUsers(kOnDidModifyMesh);
}

// Measures just the vertices this submesh's indices name. Without indices, or without positions of
// at least three floats, the result is a default box.
AABB Mesh::ComputeSubMeshBounds(int32_t subMeshIndex) const
{
    const SubMesh& subMesh = GetSubMesh(subMeshIndex);
    const uint16_t* indices = GetSubMeshIndexData(subMeshIndex);
    StrideIterator<Vector3f> positions = GetVector3ChannelIterator(kVertexChannelPosition, kVertexFormatFloat, 3);
    if (indices == nullptr || positions.GetPointer() == nullptr)
        return AABB();
    return MeasureIndexedPositions(positions, GetVertexCount(), indices, subMesh.indexCount).Box();
}

// The first position sets the extent and the others widen it. With no vertices or no positions,
// the result has any unset, which ApplyPositionExtent checks.
PositionExtent Mesh::MeasurePositions(const StrideIterator<Vector3f>& positions, uint32_t count)
{
    if (count == 0 || positions.GetPointer() == nullptr)
        return PositionExtent();
    const auto* at = static_cast<const uint8_t*>(positions.GetPointer());
    const int32_t stride = positions.GetStride();
    PositionExtent walk;
    walk.Take(LoadPosition(at));
    for (uint32_t v = 1; v < count; ++v)
        walk.Widen(LoadPosition(at + size_t(v) * size_t(stride)));
    return PositionExtent(walk);
}

// Measures the vertices named by 16-bit indices and ignores indices at or beyond vertexCount. The
// positions must not be null, which ComputeSubMeshBounds checks. If no index is valid, the result
// has any unset.
PositionExtent Mesh::MeasureIndexedPositions(const StrideIterator<Vector3f>& positions, uint32_t vertexCount,
                                             const uint16_t* indices, uint32_t indexCount)
{
    const auto* at = static_cast<const uint8_t*>(positions.GetPointer());
    const size_t stride = size_t(positions.GetStride());
    PositionExtent walk;
    uint32_t i = 0;
    // Looks for the first valid index, since Widen needs an extent to start from; i then stays
    // just past it for the loops below.
    for (; i < indexCount && !walk.any; ++i)
        if (indices[i] < vertexCount)
            walk.Take(LoadPosition(at + indices[i] * stride));
    // A triangle list names most of its vertices several times: past a few dozen indices, the
    // vertices named are marked first and each is measured once, in vertex order. The extent does
    // not depend on the order once the first position is taken.
    constexpr uint32_t kMarkedFrom = 64;
    if (indexCount - i < kMarkedFrom)
    {
        for (; i < indexCount; ++i)
            if (indices[i] < vertexCount)
                walk.Widen(LoadPosition(at + indices[i] * stride));
        return PositionExtent(walk);
    }
    constexpr uint32_t kMaxIndexable = 65536;
    // One bit per possible 16-bit index, 8 KB on the stack.
    uint64_t named[kMaxIndexable / 64];
    // Only the words that can be used are cleared and scanned: 100 vertices need (100 + 63) / 64 =
    // 2 words. The check against vertexCount below keeps marks inside them.
    const uint32_t words = (std::min(vertexCount, kMaxIndexable) + 63) / 64;
    std::memset(named, 0, words * sizeof(uint64_t));
    // Index 70 sets bit 6 of word 1; naming it again changes nothing.
    for (; i < indexCount; ++i)
        if (indices[i] < vertexCount)
            named[indices[i] / 64] |= uint64_t(1) << (indices[i] % 64);
    for (uint32_t word = 0; word < words; ++word)
    {
        // Each pass takes the lowest set bit, and bits & (bits - 1) then clears it, so unmarked
        // vertices cost nothing.
        for (uint64_t bits = named[word]; bits != 0; bits &= bits - 1)
        {
            const uint32_t vertex = word * 64 + uint32_t(std::countr_zero(bits));
            walk.Widen(LoadPosition(at + vertex * stride));
        }
    }
    return PositionExtent(walk);
}

void Mesh::RecalculateBounds()
{
    // Needed although no vertex changes, because the submesh boxes written by ApplyPositionExtent
    // are in the shared block.
    UnshareMeshData();
    ApplyPositionExtent(MeasurePositions(GetVector3ChannelIterator(kVertexChannelPosition, kVertexFormatFloat, 3),
                                         GetVertexCount()));
}

// Sets the mesh box from an extent already measured, then the submesh boxes, and reports the
// change. The caller must have unshared the data. The extent has to come from this mesh's
// positions, since they are read again for blend shapes.
void Mesh::ApplyPositionExtent(const PositionExtent& positionExtent)
{
    if (!positionExtent.any)
    {
        m_LocalAABB = AABB();
    }
    else
    {
        PositionExtent extent = positionExtent;
        StrideIterator<Vector3f> positions = GetVector3ChannelIterator(kVertexChannelPosition, kVertexFormatFloat, 3);
        const uint32_t vertexCount = GetVertexCount();
        for (const BlendShapeVertex& moved : m_Shapes.vertices)
        {
            // Each blend shape vertex counts at its full offset: a base x of 1 moved by 2 widens
            // the box to x = 3. Entries beyond the vertex count are skipped.
            if (moved.index < vertexCount)
                extent.Widen(positions.Load(int32_t(moved.index)) + moved.vertex);
        }
        m_LocalAABB = extent.Box();
    }
    // Submesh boxes are measured from the base vertices only, without the blend shape offsets.
    for (int32_t i = 0; i < GetSubMeshCount(); ++i)
        m_SharedData->m_SubMeshes[size_t(i)].localAABB = ComputeSubMeshBounds(i);
    NotifyBoundsChanged();
}

void Mesh::RecalculateNormals()
{
    UnshareMeshData();
    const uint32_t vertexCount = GetVertexCount();
    if (vertexCount > 0)
    {
        // ComputeVertexNormals reads and writes plain Vector3f, so both channels must be three
        // floats before their iterators are taken below.
        EnsureChannelFormat(kVertexChannelPosition, kVertexFormatFloat, 3);
        EnsureChannelFormat(kVertexChannelNormal, kVertexFormatFloat, 3);
        dynamic_array<int32_t> triangles(kMemTempAlloc);
        GetTriangles(triangles);
        // Stored indices are not trusted to lie inside the vertices.
        dynamic_array<uint32_t> valid(kMemTempAlloc);
        valid.reserve(triangles.size());
        // Goes by whole triangles, so one or two leftover indices are ignored. One bad corner
        // drops the whole triangle, and a negative index turns into a huge unsigned one and fails
        // the same test.
        for (size_t t = 0; t + 2 < triangles.size(); t += 3)
        {
            if (uint32_t(triangles[t]) < vertexCount && uint32_t(triangles[t + 1]) < vertexCount &&
                uint32_t(triangles[t + 2]) < vertexCount)
            {
                for (size_t c = 0; c < 3; ++c)
                    valid.push_back(uint32_t(triangles[t + c]));
            }
        }
        const VertexData& data = GetVertexData();
        ComputeVertexNormals(data.GetVector3ChannelIterator(kVertexChannelPosition, 0), valid.data(), vertexCount,
                             uint32_t(valid.size() / 3), data.GetVector3ChannelIterator(kVertexChannelNormal, 0));
    }
    // Sets the bit directly instead of calling SetChannelsDirty, so the collision mesh is not
    // marked dirty.
    m_StateBits |= kVertexDataChanged;
    SendToUsers(kOnDidModifyMesh);
}

// Empties the mesh down to one empty submesh. The vertex layout survives only if keepVertexLayout
// is set and there are vertices to resize away.
void Mesh::Clear(bool keepVertexLayout)
{
    UnshareMeshData();
    // Read before the vertex data goes, since the mask may be empty afterwards and
    // SetChannelsDirty needs to know what was lost.
    const uint32_t channelsBefore = GetChannelMask();
    m_SharedData->m_SubMeshes.clear();
    m_SharedData->m_SubMeshes.push_back(SubMesh());
    m_Shapes.Clear();
    m_SharedData->m_IndexBuffer.clear();
    if (keepVertexLayout && GetVertexCount() > 0)
    {
        ResizeVertices(0, channelsBefore);
    }
    else
    {
        WritableVertexData().Clear();
        // Set here because a mesh that had no channels passes a mask of 0 below, which would leave
        // the bit unset.
        m_StateBits |= kVertexDataChanged;
    }
    m_SharedData->m_Skin.clear();
    m_StateBits &= uint8_t(~kColorsPreparedForDevice);
    ClearSkinCache();
    SetChannelsDirty(channelsBefore, true);
}

// Drops the skin buffers and the m_Skin2 and m_Skin1 lists, but not m_Skin. It must follow a
// change to m_Skin, and it writes to the shared block, so the caller unshares first.
void Mesh::ClearSkinCache()
{
    ReleaseSkinBuffers();
    m_SharedData->m_Skin2.clear();
    m_SharedData->m_Skin1.clear();
    m_MaxBoneIndex = -1;
}

// Makes this mesh a copy of source with its vertices transformed by matrix. The source may be this
// mesh itself; the copying is then skipped and the vertices are transformed in place.
void Mesh::CopyTransformed(const Mesh& source, const Matrix4x4f& matrix)
{
    UnshareMeshData();
    const VertexData& from = source.GetVertexData();
    const uint32_t channels = from.GetChannelMask();
    uint32_t streamMasks[kMaxVertexDataStreams];
    ChannelFormat formats[kVertexChannelCount];
    from.GetStreamMasks(streamMasks);
    from.GetChannelFormats(formats);
    VertexData& to = WritableVertexData();
    if (&source != this)
    {
        // The destination takes the source's streams and formats before CopyChannels fills it.
        // Channels that are not transformed below arrive unchanged.
        to.Resize(from.GetVertexCount(), channels, ~channels, streamMasks, formats);
        if (from.GetDataPtr() != nullptr && to.GetDataPtr() != nullptr)
            CopyChannels(from.GetVertexCount(), channels, from.GetChannelLayout().channels, &from.GetStream(0),
                         from.GetDataPtr(), &to.GetStream(0), to.GetChannelLayout().channels, to.GetDataPtr());
        m_SharedData->m_IndexBuffer.clear();
        m_SharedData->m_IndexBuffer.append(source.m_SharedData->m_IndexBuffer.begin(),
                                           source.m_SharedData->m_IndexBuffer.end());
        m_SharedData->m_SubMeshes.clear();
        m_SharedData->m_SubMeshes.append(source.m_SharedData->m_SubMeshes.begin(),
                                         source.m_SharedData->m_SubMeshes.end());
        m_SharedData->m_Skin.clear();
        m_SharedData->m_Skin.append(source.m_SharedData->m_Skin.begin(), source.m_SharedData->m_Skin.end());
    }

    const uint32_t count = to.GetVertexCount();
    StrideIterator<Vector3f> positions = GetVector3ChannelIterator(kVertexChannelPosition, kVertexFormatFloat, 3);
    if (positions.GetPointer() != nullptr)
        for (uint32_t v = 0; v < count; ++v, ++positions)
            positions.Store(matrix.MultiplyPoint3(positions.Load()));
    StrideIterator<Vector3f> normals = GetVector3ChannelIterator(kVertexChannelNormal, kVertexFormatFloat, 3);
    if (normals.GetPointer() != nullptr)
    {
        Matrix3x3f normalMatrix(matrix);
        // The inverse transpose keeps normals at right angles to the surface under uneven scaling:
        // scaling x by 2 turns the direction (1, 1, 0) into (0.5, 1, 0) before it is normalized.
        normalMatrix.InvertTranspose();
        for (uint32_t v = 0; v < count; ++v, ++normals)
            normals.Store(NormalizeOrZero(normalMatrix.MultiplyVector3(normals.Load())));
    }
    StrideIterator<Vector4f> tangents = GetVector4ChannelIterator(kVertexChannelTangent, kVertexFormatFloat, 4);
    if (tangents.GetPointer() != nullptr)
    {
        // Tangents lie along the surface, so they take the matrix itself, without its translation.
        // Their w is carried over as it was.
        const Matrix3x3f tangentMatrix(matrix);
        for (uint32_t v = 0; v < count; ++v, ++tangents)
        {
            const Vector4f tangent = tangents.Load();
            const Vector3f xyz = NormalizeOrZero(tangentMatrix.MultiplyVector3(Vector3f(tangent.x, tangent.y, tangent.z)));
            tangents.Store(Vector4f(xyz.x, xyz.y, xyz.z, tangent.w));
        }
    }
    // Only the colour bit comes from the source, as it describes the copied colours; the other
    // bits stay this mesh's own.
    m_StateBits = uint8_t((m_StateBits & ~kColorsPreparedForDevice) | (source.m_StateBits & kColorsPreparedForDevice));
    m_LocalAABB = source.m_LocalAABB;
    m_CollisionMesh.MarkDirty();
    SetChannelsDirty(channels, true);
    ClearSkinCache();
}

// A dimension of 0 means the channel is absent. The format must match exactly while the dimension
// may be larger, so four floats satisfy a request for three.
bool Mesh::IsChannelUsable(int channel, uint8_t format, uint8_t minimumDimension) const
{
    if (channel < 0 || channel >= kVertexChannelCount)
        return false;
    const ChannelInfo& info = GetVertexData().GetChannel(channel);
    return info.dimension != 0 && info.format == format && info.dimension >= minimumDimension;
}

// Checks the channel and then views its bytes as Element. Nothing compares Element's size with the
// request, so callers must ask for a format and dimension that cover it. The iterator also allows
// writing, even from this const method, so unshare the data before storing through it.
template <class Element>
StrideIterator<Element> Mesh::GetCheckedChannelIterator(int channel, uint8_t format, uint8_t minimumDimension) const
{
    if (!IsChannelUsable(channel, format, minimumDimension))
        return StrideIterator<Element>(nullptr, 0);
    const StrideIterator<uint8_t> untyped = GetVertexData().GetChannelIterator(channel, 0);
    return StrideIterator<Element>(untyped.GetPointer(), untyped.GetStride());
}

// This getter and the four below differ only in the element type they fix.
StrideIterator<Vector2f> Mesh::GetVector2ChannelIterator(int channel, uint8_t format, uint8_t minimumDimension) const
{
    return GetCheckedChannelIterator<Vector2f>(channel, format, minimumDimension);
}

StrideIterator<Vector3f> Mesh::GetVector3ChannelIterator(int channel, uint8_t format, uint8_t minimumDimension) const
{
    return GetCheckedChannelIterator<Vector3f>(channel, format, minimumDimension);
}

StrideIterator<Vector4f> Mesh::GetVector4ChannelIterator(int channel, uint8_t format, uint8_t minimumDimension) const
{
    return GetCheckedChannelIterator<Vector4f>(channel, format, minimumDimension);
}

StrideIterator<ColorRGBA32> Mesh::GetColorChannelIterator(int channel, uint8_t format, uint8_t minimumDimension) const
{
    return GetCheckedChannelIterator<ColorRGBA32>(channel, format, minimumDimension);
}

// ColorRGBAf is made of floats, so the format asked for must be a float one; byte colours go
// through GetColorChannelIterator.
StrideIterator<ColorRGBAf> Mesh::GetFloatColorChannelIterator(int channel, uint8_t format,
                                                              uint8_t minimumDimension) const
{
    return GetCheckedChannelIterator<ColorRGBAf>(channel, format, minimumDimension);
}

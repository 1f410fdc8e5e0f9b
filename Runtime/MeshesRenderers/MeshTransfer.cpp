// The stored layout of a mesh: one field routine for the six transfer visitors, the choice
// between raw and compressed geometry, older stored layouts, byte order, baked collision data
// and the check of what was read.
#include <type_traits>
#include <vector>

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Modules/IPhysics.h"
#include "Runtime/CoreServices/Modules/ModuleInterfaces.h"
#include "Runtime/CoreServices/Strings/FormatString.h"
#include "Runtime/MeshesRenderers/CompressedMesh.h"
#include "Runtime/MeshesRenderers/Mesh.h"
#include "Runtime/MeshesRenderers/MeshTransferArrays.h"
#include "Runtime/MeshesRenderers/MeshValidation.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

namespace
{
constexpr int kMeshDataVersion = 8;
constexpr int kSubMeshDataVersion = 2;
// Stored meshes up to this version kept one array per vertex attribute.
constexpr int kLastPerAttributeVersion = 5;
constexpr int32_t kTopologyTriangles = 0;
constexpr int32_t kTopologyStrip = 1;

template <class T>
constexpr bool kIsCheckedRead = std::is_same_v<T, CheckedReadTransfer>;
template <class T>
constexpr bool kIsStreamedRead = std::is_same_v<T, StreamReadTransfer> || std::is_same_v<T, SwappedStreamReadTransfer>;

// Whether the values just read are in the other byte order.
template <class TransferFunction>
bool ReadsOtherByteOrder(const TransferFunction& transfer)
{
    if constexpr (std::is_same_v<TransferFunction, SwappedStreamReadTransfer>)
        return true;
    else if constexpr (kIsCheckedRead<TransferFunction>)
        return transfer.ConvertEndianess();
    else
        return false;
}

// The stored part of a submesh record (its draw-range extras are not stored).
struct StoredSubMesh
{
    uint32_t firstByte = 0;
    uint32_t indexCount = 0;
    int32_t topology = 0;
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;
    AABB localAABB;

    static const char* GetTypeString() { return "SubMesh"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(kSubMeshDataVersion);
        transfer.Transfer(firstByte, "firstByte");
        transfer.Transfer(indexCount, "indexCount");
        transfer.Transfer(topology, "topology");
        transfer.Transfer(firstVertex, "firstVertex");
        transfer.Transfer(vertexCount, "vertexCount");
        transfer.Transfer(localAABB, "localAABB");
        if constexpr (kIsCheckedRead<TransferFunction>)
        {
            if (transfer.IsOldVersion(1))
                ReadTriStripFlag(transfer);
        }
    }

    // Version 1 told strips by a flag; without the flag the stored topology stays.
    void ReadTriStripFlag(CheckedReadTransfer& transfer)
    {
        ConversionFunction converter = nullptr;
        const int found = transfer.BeginTransfer("isTriStrip", "unsigned int", &converter, false);
        if (found == CheckedReadTransfer::kNotStored)
            return;
        uint32_t isTriStrip = 0;
        bool read = true;
        if (found > 0)
            transfer.ReadScalarAt(isTriStrip, transfer.GetCurrentPosition());
        else if (converter != nullptr)
            converter(&isTriStrip, transfer);
        else
            read = false;
        transfer.EndTransfer();
        if (read)
            topology = isTriStrip != 0 ? kTopologyStrip : kTopologyTriangles;
    }
};

template <class TransferFunction>
void TransferSubMeshes(TransferFunction& transfer, dynamic_array<SubMesh>& subMeshes)
{
    std::vector<StoredSubMesh> stored(subMeshes.size());
    for (size_t i = 0; i < subMeshes.size(); ++i)
    {
        const SubMesh& s = subMeshes[i];
        stored[i] = {s.firstByte, s.indexCount, s.topology, s.firstVertex, s.vertexCount, s.localAABB};
    }
    transfer.Transfer(stored, "m_SubMeshes", kMetaFlagHidden);
    if constexpr (!TransferFunction::IsReading())
        return;
    subMeshes.resize(stored.size());
    for (size_t i = 0; i < stored.size(); ++i)
    {
        SubMesh& s = subMeshes[i];
        s = SubMesh();
        s.firstByte = stored[i].firstByte;
        s.indexCount = stored[i].indexCount;
        s.topology = stored[i].topology;
        s.firstVertex = stored[i].firstVertex;
        s.vertexCount = stored[i].vertexCount;
        s.localAABB = stored[i].localAABB;
    }
}

// The streamed readers take the skin records as one block after their count.
template <class TransferFunction>
void TransferSkin(TransferFunction& transfer, dynamic_array<BoneInfluence>& skin)
{
    if constexpr (kIsStreamedRead<TransferFunction>)
    {
        uint32_t count = 0;
        transfer.Transfer(count, "size");
        CacheStreamReader& stream = transfer.GetStream();
        skin.clear();
        if (!stream.CheckBytesLeft(uint64_t(count) * sizeof(BoneInfluence)))
            return;
        skin.resize(count);
        if (skin.size() != count)
        {
            skin.clear();
            return;
        }
        stream.ReadLarge(skin.data(), size_t(count) * sizeof(BoneInfluence));
        if constexpr (std::is_same_v<TransferFunction, SwappedStreamReadTransfer>)
        {
            for (BoneInfluence& influence : skin)
            {
                for (int slot = 0; slot < 4; ++slot)
                {
                    SwapEndianBytes(influence.weight[slot]);
                    SwapEndianBytes(influence.boneIndex[slot]);
                }
            }
        }
    }
    else
    {
        transfer.Transfer(skin, "m_Skin", kMetaFlagHidden);
    }
}

// The per-attribute arrays of stored meshes up to version 5, in their stored order.
struct PerAttributeVertices
{
    dynamic_array<Vector3f> vertices{kMemTempAlloc};
    dynamic_array<Vector2f> uv{kMemTempAlloc};
    dynamic_array<Vector2f> uv1{kMemTempAlloc};
    dynamic_array<Vector4f> tangents{kMemTempAlloc};
    dynamic_array<Vector3f> normals{kMemTempAlloc};
    dynamic_array<ColorRGBA32> colors{kMemTempAlloc};

    void Read(CheckedReadTransfer& transfer)
    {
        transfer.Transfer(vertices, "m_Vertices", kMetaFlagHidden);
        transfer.Transfer(uv, "m_UV", kMetaFlagHidden);
        transfer.Transfer(uv1, "m_UV1", kMetaFlagHidden);
        transfer.Transfer(tangents, "m_Tangents", kMetaFlagHidden);
        transfer.Transfer(normals, "m_Normals", kMetaFlagHidden);
        transfer.Transfer(colors, "m_Colors", kMetaFlagHidden);
    }

    uint32_t ChannelMask() const
    {
        uint32_t channels = 0;
        if (!vertices.empty())
            channels |= 1u << kVertexChannelPosition;
        if (!normals.empty())
            channels |= 1u << kVertexChannelNormal;
        if (!tangents.empty())
            channels |= 1u << kVertexChannelTangent;
        if (!uv.empty())
            channels |= 1u << kVertexChannelTexCoord0;
        if (!uv1.empty())
            channels |= 1u << kVertexChannelTexCoord1;
        if (!colors.empty())
            channels |= 1u << kVertexChannelColor;
        return channels;
    }
};

// Copies min(vertex count, array length) values; a channel the mesh keeps in another format is
// left as it is, since the arrays only know floats (and byte colours).
template <class Element, class Iterator>
void CopyIntoChannel(const dynamic_array<Element>& values, Iterator destination, uint32_t vertexCount)
{
    if (destination.GetPointer() == nullptr)
        return;
    const size_t count = std::min<size_t>(vertexCount, values.size());
    for (size_t v = 0; v < count; ++v, ++destination)
        *destination = values[v];
}

void ApplyPerAttributeVertices(Mesh& mesh, const PerAttributeVertices& arrays)
{
    const uint32_t vertexCount = uint32_t(arrays.vertices.size());
    mesh.ResizeVertices(vertexCount, arrays.ChannelMask());
    CopyIntoChannel(arrays.vertices, mesh.GetVector3ChannelIterator(kVertexChannelPosition, kVertexFormatFloat, 3),
                    vertexCount);
    CopyIntoChannel(arrays.normals, mesh.GetVector3ChannelIterator(kVertexChannelNormal, kVertexFormatFloat, 3),
                    vertexCount);
    CopyIntoChannel(arrays.uv, mesh.GetVector2ChannelIterator(kVertexChannelTexCoord0, kVertexFormatFloat, 2),
                    vertexCount);
    CopyIntoChannel(arrays.uv1, mesh.GetVector2ChannelIterator(kVertexChannelTexCoord1, kVertexFormatFloat, 2),
                    vertexCount);
    CopyIntoChannel(arrays.tangents, mesh.GetVector4ChannelIterator(kVertexChannelTangent, kVertexFormatFloat, 4),
                    vertexCount);
    CopyIntoChannel(arrays.colors, mesh.GetColorChannelIterator(kVertexChannelColor, kVertexFormatColor, 4),
                    vertexCount);
}

// The checked read decodes the record only when the stored tree has it.
template <class TransferFunction>
bool TransferCompressedRecord(TransferFunction& transfer, CompressedMesh& compressed)
{
    if constexpr (kIsCheckedRead<TransferFunction>)
    {
        const int found = transfer.BeginTransfer("m_CompressedMesh", CompressedMesh::GetTypeString(), nullptr, false);
        if (found == CheckedReadTransfer::kNotStored)
            return false;
        if (found > 0)
            compressed.Transfer(transfer);
        transfer.EndTransfer();
        return found > 0;
    }
    else
    {
        transfer.Transfer(compressed, "m_CompressedMesh", kMetaFlagHidden);
        return true;
    }
}

void AdoptBakedCollisionMeshes(MeshCollisionCache& collision, const dynamic_array<uint8_t>& convex,
                               const dynamic_array<uint8_t>& triangles)
{
    // Without a physics module the bytes are of no use; the mesh cooks what it needs after loading.
    IPhysics* physics = GetPhysicsInterface();
    if (physics == nullptr)
        return;
    if (!convex.empty())
    {
        if (CollisionMesh* made = physics->CreateCollisionMeshFromData(true, convex.data(), convex.size()))
            collision.AdoptConvexMesh(made);
    }
    if (!triangles.empty())
    {
        if (CollisionMesh* made = physics->CreateCollisionMeshFromData(false, triangles.data(), triangles.size()))
            collision.AdoptTriangleMesh(made);
    }
}
}  // namespace

template <class TransferFunction>
void Mesh::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(kMeshDataVersion);

    // Nothing the transfer does may reach a mesh that shares this data. Preparing colours for the
    // device leaves their bytes as they are, so undoing it is clearing the bit.
    UnshareMeshData();
    const bool colorsWerePrepared = (m_StateBits & kColorsPreparedForDevice) != 0;
    m_StateBits &= uint8_t(~kColorsPreparedForDevice);
    SharedMeshData& shared = *m_SharedData;

    TransferSubMeshes(transfer, shared.m_SubMeshes);
    transfer.Transfer(m_Shapes, "m_Shapes", kMetaFlagHidden);
    transfer.Transfer(shared.m_BindPose, "m_BindPose", kMetaFlagHidden);
    transfer.Transfer(m_BoneNameHashes, "m_BoneNameHashes", kMetaFlagHidden);
    transfer.Transfer(m_RootBoneNameHash, "m_RootBoneNameHash", kMetaFlagHidden);
    transfer.Transfer(m_MeshCompression, "m_MeshCompression", kMetaFlagHidden);
    transfer.Transfer(m_IsReadable, "m_IsReadable", kMetaFlagHidden);
    transfer.Transfer(m_KeepVertices, "m_KeepVertices", kMetaFlagHidden);
    transfer.Transfer(m_KeepIndices, "m_KeepIndices", kMetaFlagHidden | kMetaFlagAlignBytes);

    // A clone (option 0x4000) carries the exact geometry; a read decides by the level just read.
    const bool raw = m_MeshCompression == 0 || (transfer.GetFlags() & kTransferOptionSkipHierarchyReferences) != 0;
    // Set once the geometry was replaced by one whose colours were not prepared.
    bool geometryReplaced = false;
    if (raw)
    {
        TransferAlignedArray(transfer, shared.m_IndexBuffer, "m_IndexBuffer", kMetaFlagHidden);
        if (TransferFunction::IsReading() && ReadsOtherByteOrder(transfer))
            SwapIndexBytes();
        TransferSkin(transfer, shared.m_Skin);
        bool perAttribute = false;
        if constexpr (kIsCheckedRead<TransferFunction>)
        {
            if (transfer.IsVersionSmallerOrEqual(kLastPerAttributeVersion))
            {
                PerAttributeVertices arrays;
                arrays.Read(transfer);
                ApplyPerAttributeVertices(*this, arrays);
                perAttribute = true;
            }
        }
        if (!perAttribute)
        {
            transfer.Transfer(shared.m_VertexData, "m_VertexData", kMetaFlagHidden | kMetaFlagAlignBytes);
            if (TransferFunction::IsReading() && ReadsOtherByteOrder(transfer))
                shared.m_VertexData.SwapEndianness();
        }
        // Still in the stream, always empty: read and dropped.
        CompressedMesh empty;
        TransferCompressedRecord(transfer, empty);
    }
    else
    {
        dynamic_array<uint8_t> noIndices(kMemTempAlloc);
        dynamic_array<BoneInfluence> noSkin(kMemTempAlloc);
        VertexData noVertices;
        TransferAlignedArray(transfer, noIndices, "m_IndexBuffer", kMetaFlagHidden);
        TransferSkin(transfer, noSkin);
        transfer.Transfer(noVertices, "m_VertexData", kMetaFlagHidden | kMetaFlagAlignBytes);
        CompressedMesh compressed;
        if constexpr (TransferFunction::IsWriting())
            compressed.Compress(*this, GetMeshCompressionSettings(m_MeshCompression));
        const bool stored = TransferCompressedRecord(transfer, compressed);
        if (TransferFunction::IsReading() && stored)
            geometryReplaced = compressed.Decompress(*this);
    }

    transfer.Transfer(m_LocalAABB, "m_LocalAABB", kMetaFlagHidden);
    transfer.Transfer(m_MeshUsageFlags, "m_MeshUsageFlags", kMetaFlagHidden);
    // Baked collision data never leaves the mesh: written empty, handed to physics when read.
    dynamic_array<uint8_t> bakedConvex(kMemTempAlloc);
    dynamic_array<uint8_t> bakedTriangles(kMemTempAlloc);
    TransferAlignedArray(transfer, bakedConvex, "m_BakedConvexCollisionMesh", kMetaFlagHidden);
    TransferAlignedArray(transfer, bakedTriangles, "m_BakedTriangleCollisionMesh", kMetaFlagHidden);

    if constexpr (TransferFunction::IsReading())
    {
        AdoptBakedCollisionMeshes(m_CollisionMesh, bakedConvex, bakedTriangles);
        m_StateBits |= kVertexDataChanged | kIndexDataChanged;
        ClearSkinCache();
        const std::string fault = FindStoredMeshFault(*this);
        if (!fault.empty())
        {
            ErrorStringObject(FormatString("Mesh '%s' has damaged geometry (%s) and is loaded without it.", GetName(),
                                           fault.c_str()),
                              GetInstanceID());
            shared.m_SubMeshes.clear();
            shared.m_SubMeshes.push_back(SubMesh());
            shared.m_IndexBuffer.clear();
            shared.m_VertexData.Clear();
            shared.m_Skin.clear();
            m_Shapes.Clear();
            // No colours are left to be prepared.
            geometryReplaced = true;
        }
    }

    // Decoding prepares its own colours; everything else leaves the bit as it found it.
    if (colorsWerePrepared && !geometryReplaced)
        m_StateBits |= kColorsPreparedForDevice;
}

ORVEX_IMPLEMENT_OBJECT_TRANSFERS(Mesh)

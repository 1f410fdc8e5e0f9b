#pragma once

#include <cstdint>

#include "Runtime/CoreServices/Math/AABB.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/MeshesRenderers/BlendShapeData.h"
#include "Runtime/MeshesRenderers/MeshCollisionCache.h"
#include "Runtime/MeshesRenderers/MeshUpload.h"
#include "Runtime/MeshesRenderers/MeshUserList.h"
#include "Runtime/MeshesRenderers/PositionExtent.h"
#include "Runtime/MeshesRenderers/SharedMeshData.h"
#include "Runtime/ObjectModel/NamedObject.h"

struct MessageIdentifier;
class SharedMeshRenderingData;

// The engine's triangle-geometry asset. Its geometry lives in a reference-counted SharedMeshData
// that render nodes and jobs may keep alive on other threads; every edit first makes the mesh's
// reference unique (copy on write). Users (components linked into the user list) are told of
// changes by "OnDidModifyMesh", "OnDidModifyMeshBounds" and "OnDidModifyMeshDelete" with the
// mesh as argument; transient renderers on the listener list get the bounds and deletion
// notifications. Indices are 16-bit, so a mesh holds at most 65535 vertices. Main thread only.
class Mesh : public NamedObject
{
    ORVEX_DECLARE_OBJECT_CLASS(Mesh, NamedObject, 43)
public:
    // State bits.
    static constexpr uint8_t kVertexDataChanged = 0x1;
    static constexpr uint8_t kIndexDataChanged = 0x2;
    static constexpr uint8_t kBufferModeFlag = 0x4;
    static constexpr uint8_t kDynamicHintFlag = 0x8;
    static constexpr uint8_t kColorsPreparedForDevice = 0x10;

    // Flags of SetIndices.
    static constexpr uint32_t kIndices16Bit = 0x1;
    static constexpr uint32_t kIndicesMarkCollisionDirty = 0x4;
    static constexpr uint32_t kIndicesSizeOnly = 0x8;
    static constexpr uint32_t kIndicesWholeVertexRange = 0x10;
    static constexpr uint32_t kIndicesKeepBounds = 0x20;

    Mesh(MemoryLabel label, ObjectCreationMode mode);
    ~Mesh() override;

    void CleanupBeforeDestroy() override;
    void AfterLoad(int mode) override;
    void AfterLoadPrepare() override;
    bool IsDependencyLeafClass() const override { return true; }

    // The stored layout (MeshTransfer.cpp); every read ends with a check of the geometry.
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    // Sharing.
    void UnshareMeshData();
    // One more reference for a reader on any thread; it releases with Release(kMemVertexData).
    SharedMeshData* AcquireSharedMeshData();
    const SharedMeshData& GetSharedMeshData() const { return *m_SharedData; }
    const VertexData& GetVertexData() const { return m_SharedData->m_VertexData; }

    // Queries.
    uint32_t GetVertexCount() const { return GetVertexData().GetVertexCount(); }
    uint32_t GetChannelMask() const { return GetVertexData().GetChannelMask(); }
    int32_t GetSubMeshCount() const { return int32_t(m_SharedData->m_SubMeshes.size()); }
    const SubMesh& GetSubMesh(int32_t index) const { return m_SharedData->m_SubMeshes[size_t(index)]; }
    // The submesh's first index; null when it has no whole index range inside the index buffer.
    const uint16_t* GetSubMeshIndexData(int32_t subMesh) const;
    // 0 stores raw geometry, 1-3 the compressed record of that level.
    uint8_t GetMeshCompression() const { return m_MeshCompression; }
    void SetMeshCompression(uint8_t level) { m_MeshCompression = level; }
    bool GetIsReadable() const { return m_IsReadable; }
    void SetIsReadable(bool readable) { m_IsReadable = readable; }
    const AABB& GetLocalAABB() const { return m_LocalAABB; }
    // Bounds known to the caller (laid-out text), kept until the next recalculation.
    void SetLocalAABB(const AABB& bounds) { m_LocalAABB = bounds; }
    // Hints the device that this mesh's buffers change often.
    void MarkDynamic() { m_StateBits |= kDynamicHintFlag; }
    uint8_t GetStateBits() const { return m_StateBits; }
    uint32_t GetMeshID() const { return m_MeshID; }
    int32_t GetMeshUsageFlags() const { return m_MeshUsageFlags; }
    void SetMeshUsageFlags(int32_t flags) { m_MeshUsageFlags = flags; }
    const MeshCollisionCache& GetCollisionCache() const { return m_CollisionMesh; }
    BlendShapeData& GetBlendShapeData() { return m_Shapes; }
    const BlendShapeData& GetBlendShapeData() const { return m_Shapes; }
    int32_t GetOwnerID() const { return m_OwnerID; }
    void SetOwnerID(int32_t ownerID) { m_OwnerID = ownerID; }

    // Reading channels into caller arrays of vertex-count elements, converted as needed.
    void GetVertices(Vector3f* out) const;
    void GetColors32(ColorRGBA32* out) const;
    void GetColors(ColorRGBAf* out) const;
    // `dimension` floats per vertex of texture-coordinate set 0-3.
    void GetUvs(int32_t set, float* out, int32_t dimension) const;

    // Writing channels. A count other than the vertex count logs the out-of-bounds message and
    // changes nothing; null data or count 0 removes the channel.
    void SetVertices(const Vector3f* positions, uint32_t count);
    void SetNormals(const Vector3f* normals, uint32_t count);
    void SetTangents(const Vector4f* tangents, uint32_t count);
    // Set 0-3, dimension 1-4; anything else does nothing.
    void SetUvs(int32_t set, const float* uvs, int32_t dimension, uint32_t count);
    void SetUv(int32_t set, const Vector2f* uvs, uint32_t count);
    void SetColors(const ColorRGBAf* colors, uint32_t count);
    void SetColors32(const ColorRGBA32* colors, uint32_t count);

    // Layout.
    void ResizeVertices(uint32_t count, uint32_t channels, uint32_t reformatChannels = 0,
                        const ChannelFormat* formats = kDefaultChannelFormats);
    void FormatChannel(int channel, uint8_t format, uint8_t dimension);
    void RemoveChannel(int channel);

    // Indices and submeshes.
    void SetSubMeshCount(uint32_t count, bool recomputeBounds);
    bool SetIndices(const void* indices, uint32_t count, uint32_t subMesh, int32_t topology, uint32_t flags);
    bool SetTriangles(const int32_t* indices, uint32_t count, uint32_t subMesh, int32_t topology);
    void GetIndices(int32_t subMesh, dynamic_array<int32_t>& out) const;
    // Every submesh as triangles: quads split, strips without their degenerate triangles.
    void GetTriangles(dynamic_array<int32_t>& out) const;
    void GetTriangles(int32_t subMesh, dynamic_array<int32_t>& out) const;
    void RecalculateSubMeshVertexRange(int32_t subMesh);
    void SwapIndexBytes();

    // Whole mesh.
    void Clear(bool keepVertexLayout);
    void RecalculateBounds();
    void RecalculateNormals();
    void SetChannelsDirty(uint32_t channelMask, bool indicesChanged);
    void CopyTransformed(const Mesh& source, const Matrix4x4f& matrix);
    // Frees the derived weight variants, forgets the bone check and destroys the device skin
    // buffers.
    void ClearSkinCache();

    // Skinning (MeshSkinning.cpp). True when every stored bone index is below `boneCount`; a
    // negative index keeps the answer false until the skin cache is cleared.
    bool VerifyBoneIndices(int32_t boneCount);
    // 4: BoneInfluence per vertex; 2: BoneInfluence2 with the first two weights renormalised;
    // 1: the first bone index. Null for other counts and for a mesh without skin weights.
    const void* GetBoneWeights(int32_t bonesPerVertex);
    // The device copy of that weight variant for device skinning (GPUSkinBoneDataSize bytes a
    // vertex), made on first use once the mesh's draw buffers are ready. Null without the
    // variant, without a device, without an index buffer or with fewer weights than vertices.
    VertexBuffer* GetSkinBuffer(int32_t bonesPerVertex);
    const dynamic_array<Matrix4x4f>& GetBindPoses() const { return m_SharedData->m_BindPose; }
    const dynamic_array<BoneInfluence>& GetSkinWeights() const { return m_SharedData->m_Skin; }
    const dynamic_array<uint32_t>& GetBoneNameHashes() const { return m_BoneNameHashes; }
    uint32_t GetRootBoneNameHash() const { return m_RootBoneNameHash; }
    // For code that builds skinned meshes (the importer side and tests); counts are not checked
    // against the vertices here, VerifyBoneIndices does that for the bones.
    void SetBindPoses(const Matrix4x4f* poses, uint32_t count);
    void SetSkinWeights(const BoneInfluence* weights, uint32_t count);
    void SetBoneNameHashes(const uint32_t* hashes, uint32_t count, uint32_t rootBoneNameHash);

    // Channel walks that check the format and the least dimension; (null, 0) otherwise and for
    // channels outside 0-7.
    StrideIterator<Vector2f> GetVector2ChannelIterator(int channel, uint8_t format, uint8_t minimumDimension) const;
    StrideIterator<Vector3f> GetVector3ChannelIterator(int channel, uint8_t format, uint8_t minimumDimension) const;
    StrideIterator<Vector4f> GetVector4ChannelIterator(int channel, uint8_t format, uint8_t minimumDimension) const;
    StrideIterator<ColorRGBA32> GetColorChannelIterator(int channel, uint8_t format, uint8_t minimumDimension) const;
    StrideIterator<ColorRGBAf> GetFloatColorChannelIterator(int channel, uint8_t format,
                                                            uint8_t minimumDimension) const;

    // Device buffers (MeshUpload.cpp). Uploads send what the state bits mark as changed; a mesh
    // that gave up its CPU copy is not uploaded again.
    void UploadMeshData();
    // After loading: device-compatible formats, the upload, then the CPU copy goes unless the
    // mesh is readable, skinned or told to keep it. Without a device nothing is uploaded and
    // nothing given up.
    void UploadAndReleaseCpuData(bool treatAsNotReadable);
    void MakeVertexFormatsDeviceCompatible();
    // Fills `buffers` for a draw of `channels` (bit 0 of `appendFlags`: no default streams and no
    // declaration; any bit: keep what `buffers` holds and append); false when nothing is bound,
    // and when the streams would not fit the record (with an error).
    bool GetMeshBuffers(PreparedMeshBuffers& buffers, uint32_t channels, const Mesh* additionalStreams,
                        uint32_t appendFlags);
    // The submesh's range as uploaded; the replaced topology (strips when `replaceStrips`,
    // quads otherwise) comes as triangles from its triangle-list copy.
    DrawBuffersRange GetSubMeshForDrawing(int32_t subMesh, bool replaceStrips) const;
    // One more reference for a render node; it releases with Release(kMemVertexData).
    SharedMeshRenderingData* AcquireSharedRenderingData();
    const SharedMeshRenderingData* GetRenderingData() const { return m_RenderingData; }
    // Another holder keeps the old record and its buffers; the mesh goes on with new ones.
    void UnshareRenderingData();
    bool GetKeepVertices() const { return m_KeepVertices; }
    bool GetKeepIndices() const { return m_KeepIndices; }
    void SetKeepVertices(bool keep) { m_KeepVertices = keep; }
    void SetKeepIndices(bool keep) { m_KeepIndices = keep; }
    // What the device's drawing routines take.
    DrawableMesh& GetDrawableMesh() { return m_Drawable; }

    // The users and transient renderers; each owns its node.
    void AddUser(MeshUserNode& node) { m_Users.PushBack(node); }
    void AddListener(MeshListener& listener) { m_Listeners.PushBack(listener.GetMeshListNode()); }

private:
    // Decoding replaces the geometry wholesale, below the setters' checks and messages.
    friend class CompressedMesh;

    bool IsChannelUsable(int channel, uint8_t format, uint8_t minimumDimension) const;
    template <class Element>
    StrideIterator<Element> GetCheckedChannelIterator(int channel, uint8_t format, uint8_t minimumDimension) const;
    VertexData& WritableVertexData() { return m_SharedData->m_VertexData; }
    void GetNewChannelStreamMasks(uint32_t* streamMasks) const;
    void EnsureChannelFormat(int channel, uint8_t format, uint8_t dimension);
    // The common path of the channel setters: removal, the length check, then the copy.
    void SetChannelData(int channel, uint8_t format, uint8_t dimension, const void* data, uint32_t count,
                        const char* name);
    // Copies one channel, converted, into `out` (vertex-count elements of that format).
    void CopyChannelOut(int channel, uint8_t format, uint8_t dimension, void* out) const;
    void SendToUsers(const MessageIdentifier& message);
    void NotifyBoundsChanged();
    AABB ComputeSubMeshBounds(int32_t subMesh) const;
    static PositionExtent MeasurePositions(const StrideIterator<Vector3f>& positions, uint32_t count);
    // The extent of the positions the indices name, in index order; indices at or past
    // `vertexCount` are passed over.
    static PositionExtent MeasureIndexedPositions(const StrideIterator<Vector3f>& positions, uint32_t vertexCount,
                                                  const uint16_t* indices, uint32_t indexCount);
    // The mesh's bounds from the extent of its positions (and its blend shapes' offsets), then
    // every submesh's; users and listeners are told.
    void ApplyPositionExtent(const PositionExtent& positionExtent);
    // Every upload and every change of the weights makes the device skin buffers stale.
    void ReleaseSkinBuffers();
    void AppendSubMeshTriangles(int32_t subMesh, dynamic_array<int32_t>& out) const;

    SharedMeshData* m_SharedData = nullptr;
    uint8_t m_MeshCompression = 0;
    bool m_IsReadable = true;
    bool m_KeepVertices = false;
    bool m_KeepIndices = false;
    uint8_t m_StateBits = kVertexDataChanged | kIndexDataChanged;
    AABB m_LocalAABB;
    BlendShapeData m_Shapes;
    dynamic_array<uint32_t> m_BoneNameHashes;
    uint32_t m_RootBoneNameHash = 0;
    // -1 not computed, -2 some bone index is negative, else the largest bone index.
    int32_t m_MaxBoneIndex = -1;
    MeshCollisionCache m_CollisionMesh;
    int32_t m_MeshUsageFlags = 0;
    uint32_t m_MeshID = 0;
    MeshUserList m_Users;
    MeshListenerList m_Listeners;
    int32_t m_OwnerID = 0;
    SharedMeshRenderingData* m_RenderingData = nullptr;
    // Four-, two- and one-bone weights on the device.
    VertexBuffer* m_SkinBuffers[3] = {};
    MeshDrawable m_Drawable{*this};
};

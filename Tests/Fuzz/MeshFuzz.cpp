// Links: MeshesRenderers GraphicsDevice ObjectModel AssetLoading CoreServices
// A stored mesh (its object bytes) read by one of the mesh's readers, then used as the engine
// uses a loaded mesh: its geometry walked (bounds, triangles, normals, channels), compressed and
// decoded again, and written. The first byte picks the reader (bits 0-1: streamed, byte-
// swapping, type-tree, type-tree of the other byte order) and bit 2 reads as an in-memory clone
// does (raw geometry whatever the compression level); the rest is the mesh's data.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/MeshesRenderers/CompressedMesh.h"
#include "Runtime/MeshesRenderers/Mesh.h"
#include "Runtime/MeshesRenderers/MeshClasses.h"
#include "Runtime/ObjectModel/ClassTable.h"
#include "Runtime/ObjectModel/MessageHandler.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/GenerateTypeTree.h"
#include "Runtime/ObjectModel/Serialize/MemoryCacheReader.h"
#include "Runtime/ObjectModel/Serialize/MemoryCacheWriter.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTree.h"
#include "Tests/Fuzz/FuzzSupport.h"

namespace
{
Mesh* NewMesh()
{
    auto* mesh = static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    if (mesh != nullptr)
    {
        mesh->Reset();
        mesh->AfterLoad(4);
    }
    return mesh;
}

const TypeTree& MeshTypeTree()
{
    static TypeTree tree;
    static const bool generated = [] {
        Mesh* layout = NewMesh();
        GenerateTypeTree(*layout, "Mesh", tree, 0);
        DeleteObject(layout);
        return true;
    }();
    (void)generated;
    return tree;
}

void Read(Mesh& mesh, const dynamic_array<uint8_t>& bytes, uint32_t reader, uint32_t options)
{
    MemoryCacheReader source(bytes);
    if (reader == 0)
    {
        StreamReadTransfer transfer(options);
        transfer.GetStream().Init(source, 0, bytes.size());
        mesh.TransferRead(transfer);
    }
    else if (reader == 1)
    {
        SwappedStreamReadTransfer transfer(options | kTransferOptionSwapEndianess);
        transfer.GetStream().Init(source, 0, bytes.size());
        mesh.TransferSwappedRead(transfer);
    }
    else
    {
        CheckedReadTransfer transfer(MeshTypeTree().Root(), options | (reader == 3 ? kTransferOptionSwapEndianess : 0));
        transfer.Init(source, 0, bytes.size());
        transfer.TransferRoot(mesh, "Mesh");
    }
}

// What users of a loaded mesh do with it: each step walks the geometry the read left.
void Use(Mesh& mesh)
{
    std::vector<Vector3f> positions(mesh.GetVertexCount());
    mesh.GetVertices(positions.data());
    std::vector<float> uvs(size_t(mesh.GetVertexCount()) * 4);
    mesh.GetUvs(1, uvs.data(), 4);
    dynamic_array<int32_t> triangles(kMemTempAlloc);
    mesh.GetTriangles(triangles);
    for (int32_t subMesh = 0; subMesh < mesh.GetSubMeshCount(); ++subMesh)
        mesh.GetSubMeshIndexData(subMesh);
    mesh.RecalculateBounds();
    mesh.RecalculateNormals();

    CompressedMesh record;
    record.Compress(mesh, GetMeshCompressionSettings(3));
    Mesh* decoded = NewMesh();
    if (decoded != nullptr)
    {
        record.Decompress(*decoded);
        DeleteObject(decoded);
    }

    dynamic_array<uint8_t> written(kMemTempAlloc);
    MemoryCacheWriter sink(written);
    StreamWriteTransfer transfer(0);
    transfer.GetStream().Init(sink);
    mesh.TransferWrite(transfer);
    transfer.GetStream().Finish();
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartQuietRuntimeForFuzzing();
    RegisterMeshClasses();
    RegisterAllClasses();
    Object::InitializeAllClasses();
    CreateMessageHandler();
    Object::CallInitializeClass();
    Object::CallPostInitializeClass();
    GetMessageHandler().BuildHandlerTables();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const uint32_t reader = data[0] & 3u;
    const uint32_t options = (data[0] & 4u) != 0 ? kTransferOptionSkipHierarchyReferences : 0;
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    bytes.append(data + 1, data + size);
    Mesh* mesh = NewMesh();
    if (mesh == nullptr)
        return 0;
    Read(*mesh, bytes, reader, options);
    Use(*mesh);
    DeleteObject(mesh);
    return 0;
}

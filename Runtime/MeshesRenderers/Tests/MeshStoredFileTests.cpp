#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/AssetLoading/FileSystem/FileSystem.h"
#include "Runtime/AssetLoading/Files/FileUtilities.h"
#include "Runtime/MeshesRenderers/Mesh.h"
#include "Runtime/MeshesRenderers/Tests/MeshTestSupport.h"
#include "Runtime/MeshesRenderers/Tests/MeshTransferFixtures.h"
#include "Runtime/ObjectModel/PersistentManager.h"
#include "Runtime/ObjectModel/SerializedFile.h"
#include "Runtime/ObjectModel/Serialize/GenerateTypeTree.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/TemporaryFolder.h"
#include "Tools/DataBuilder/SerializedFileBuilder.h"
#include "Tools/DataBuilder/StoredByteOrder.h"

namespace
{
// Serialized files are opened through the file system, which the runtime start-up of this test
// binary then creates as the player's does.
struct MeshTestFileSystemHooks
{
    MeshTestFileSystemHooks() { InstallRuntimeFileSystemHooks(); }
};
MeshTestFileSystemHooks gMeshTestFileSystemHooks;

std::vector<Vector3f> VerticesOf(const Mesh& mesh)
{
    std::vector<Vector3f> out(mesh.GetVertexCount());
    mesh.GetVertices(out.data());
    return out;
}

std::vector<uint8_t> IndexBytesOf(const Mesh& mesh)
{
    const dynamic_array<uint8_t>& buffer = mesh.GetSharedMeshData().m_IndexBuffer;
    return std::vector<uint8_t>(buffer.begin(), buffer.end());
}

TypeTree MeshTypeTree()
{
    Mesh* layout = NewTestMesh();
    TypeTree tree;
    GenerateTypeTree(*layout, "Mesh", tree, 0);
    DestroyTestObject(layout);
    return tree;
}
}  // namespace

// The data builder turns bytes around by walking the type tree over them: it agrees with the
// big-endian table only if the tree describes exactly the bytes the table lays out.
TEST(MeshStoredFile, TypeTreeWalksTheTableBytes)
{
    StoredMeshFixture fixture = FullMeshFixture();
    // The builder takes the index bytes and the vertex block as plain bytes; zeros read the same
    // in both orders.
    for (float& value : fixture.vertexFloats)
        value = 0.0f;
    for (uint8_t& byte : fixture.indexBytes)
        byte = 0;
    std::vector<uint8_t> swapped = StoredMeshBytes(fixture);
    SwapStoredBytesToBigEndian(MeshTypeTree(), swapped);
    EXPECT_EQ(swapped, StoredMeshBytes(fixture, true));
}

TEST(MeshStoredFile, SerializedFilesCarryRawAndCompressedMeshes)
{
    struct Case
    {
        uint8_t level;
        bool bigEndian;
        double tolerance;
    };
    // A raw mesh's vertex block is not turned around by the builder, so it is written only in
    // this machine's order; a compressed mesh has no vertex block.
    const Case cases[] = {{0, false, 0.0}, {2, false, 1.0 / 65535}, {2, true, 1.0 / 65535}, {1, true, 1.0 / 1048575}};
    // Files are read through the asynchronous reads the persistent manager starts.
    CreatePersistentManager();
    TemporaryFolder folder;
    SetCurrentDirectory(folder.Path());
    for (const Case& c : cases)
    {
        Mesh* mesh = ReadStoredMesh(FullMeshFixture(), "streamed");
        mesh->SetMeshCompression(c.level);
        SerializedFileBuildOptions options;
        options.bigEndian = c.bigEndian;
        SerializedFileBuilder builder(options);
        builder.AddObject(7, *mesh);
        const std::string path = folder.Child("mesh" + std::to_string(c.level) + (c.bigEndian ? "b" : "l") + ".asset");
        ASSERT_TRUE(builder.WriteFile(path));

        SerializedFile* file = NewLabeled<SerializedFile>(kMemSerialization);
        ASSERT_EQ(file->InitializeRead(path, nullptr, kSerializedFileCacheBlockSize, 0, 0, -1), kSerializedFileOpened);
        Mesh* read = NewTestMesh();
        LogCapture log;
        file->ReadObject(7, false, false, nullptr, nullptr, *read);
        file->Release();
        EXPECT_EQ(log.Count(), 0u) << int(c.level) << c.bigEndian;
        EXPECT_STREQ(read->GetName(), "crate");
        EXPECT_EQ(read->GetMeshCompression(), c.level);
        ASSERT_EQ(read->GetVertexCount(), 4u) << int(c.level) << c.bigEndian;
        EXPECT_EQ(IndexBytesOf(*read), IndexBytesOf(*mesh));
        EXPECT_EQ(read->GetSharedMeshData().m_Skin.size(), 4u);
        for (uint32_t v = 0; v < 4; ++v)
            for (int axis = 0; axis < 3; ++axis)
                EXPECT_NEAR(VerticesOf(*read)[v][axis], VerticesOf(*mesh)[v][axis], c.tolerance) << v;
        DestroyTestObject(read);
        DestroyTestObject(mesh);
    }
    ResetCurrentDirectory();
    DestroyPersistentManager();
}

/*
 * Tests the stored form of a Shader: what the readers take in, what loading does with it, and what
 * is written back. StoredShader lays out bytes by hand around an LZ4-compressed blob, and
 * NewUnparsed supplies an empty object to read them into. Reading decodes the blob into records
 * that GetSubProgramData can return, and the two AfterLoad steps then parse the text. Further
 * tests cover wrong sizes, a write and read round trip, the type tree, and the baked flag.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/GraphicsDevice/Tests/SubProgramBlobWriter.h"
#include "Runtime/ObjectModel/Tests/TransferTestSupport.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Tests/ShaderTestFixture.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Tests/StoredBytesWriter.h"
#include "Tests/Support/LogCapture.h"

using namespace ShaderAssetTest;

namespace
{
std::vector<uint8_t> FixtureBlob()
{
    // The records differ in length and fill, 16 bytes of 0x11 and 8 bytes of 0x22, so a mix-up of
    // indices shows.
    return MakeSubProgramBlob({std::vector<uint8_t>(16, 0x11), std::vector<uint8_t>(8, 0x22)});
}

std::vector<uint8_t> StoredShader(bool bigEndian, uint32_t decompressedSize, const std::vector<uint8_t>& stored,
                                  int32_t dependency)
{
    // The name stored first differs from the one in the text, which lets tests tell whether the
    // text has been parsed yet. The 1 after the blob is the dependency count, followed by that
    // single reference.
    StoredBytesWriter writer(bigEndian);
    writer.Text("asset name").Text(OneSubShader("Test/Stored", DrawablePass("P"))).Text("");
    writer.U32(decompressedSize).Bytes(stored).U32(1).Reference(dependency).Flag(true);
    return writer.Result();
}

class ShaderTransferTest : public ShaderAssetFixture
{
protected:
    Shader* NewUnparsed()
    {
        // SetScript is not called, so whatever the shader holds comes from the transfer. The
        // fixture still destroys it.
        auto* shader = static_cast<Shader*>(Object::Produce(Shader::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        m_Shaders.push_back(shader);
        return shader;
    }
    static void ExpectNoRecord(const Shader& shader, uint32_t index)
    {
        // Both outputs start non-zero, so the checks prove that a failed lookup resets them.
        const uint8_t* data = reinterpret_cast<const uint8_t*>(1);
        size_t length = 1;
        EXPECT_FALSE(shader.GetSubProgramData(index, data, length));
        EXPECT_EQ(data, nullptr);
        EXPECT_EQ(length, 0u);
    }
};
}  // namespace

TEST_F(ShaderTransferTest, EveryReaderDecodesTheBlobAndTheParseUsesThenFreesIt)
{
    const std::vector<uint8_t> blob = FixtureBlob();
    const std::vector<uint8_t> stored = CompressLZ4(blob);
    for (int reader = 0; reader < 3; ++reader)
    {
        Shader* shader = NewUnparsed();
        const bool swapped = reader == 1;
        // The size stored is the decoded one, while the bytes are the compressed block. Only
        // reader 1 gets them in big-endian order.
        const std::vector<uint8_t> bytes = StoredShader(swapped, static_cast<uint32_t>(blob.size()), stored, 77);
        if (reader == 0)
            EXPECT_EQ(ReadTransferBytes<StreamReadTransfer>(*shader, bytes), bytes.size());
        else if (reader == 1)
            ReadTransferBytes<SwappedStreamReadTransfer>(*shader, bytes, kTransferOptionSwapEndianess);
        else
        {
            // The checked reader takes the same stored form with the type tree written by the class.
            TypeTree tree;
            GenerateTypeTree(*shader, "Shader", tree, 0);
            dynamic_array<uint8_t> storedBytes = TransferTestByteArray(bytes);
            MemoryCacheReader source(storedBytes);
            CheckedReadTransfer transfer(tree.Root(), 0);
            transfer.Init(source, 0, bytes.size());
            transfer.TransferRoot(*shader, "Shader");
        }
        const uint8_t* data = nullptr;
        size_t length = 0;
        ASSERT_TRUE(shader->GetSubProgramData(1, data, length)) << reader;
        EXPECT_EQ(length, 8u);
        EXPECT_EQ(data[0], 0x22);
        // The blob has records 0 and 1, so 2 is the first index past the end.
        ExpectNoRecord(*shader, 2);
        EXPECT_EQ(shader->GetDependencies(), ShaderDependencyList{77});
        EXPECT_TRUE(shader->IsBaked());

        // Records are readable up to here; after the load even index 0 is gone, so callers must
        // fetch them before these calls.
        shader->AfterLoadPrepare();
        shader->AfterLoad(kAfterLoadFromFile);
        EXPECT_STREQ(shader->GetName(), "Test/Stored");
        EXPECT_TRUE(shader->IsSupported());
        ExpectNoRecord(*shader, 0);
    }
}

TEST_F(ShaderTransferTest, ABlobThatDoesNotDecodeToItsSizeIsEmptiedWithOneError)
{
    const std::vector<uint8_t> blob = FixtureBlob();
    const std::vector<uint8_t> stored = CompressLZ4(blob);
    struct Case
    {
        const char* what;
        uint32_t decompressedSize;
        size_t errors;
    };
    // A size of zero counts as having no blob and logs nothing. Four bytes too few, or a size far
    // above LZ4's limit of roughly 255 to 1, is an error. All three leave the shader without
    // records.
    const Case cases[] = {
        {"size zero", 0, 0},
        {"short", static_cast<uint32_t>(blob.size() - 4), 1},
        {"beyond what LZ4 can make", 0x7FFFFFFFu, 1},
    };
    for (const Case& c : cases)
    {
        LogCapture log;
        Shader* shader = NewUnparsed();
        // The read replaces this name with the stored one before the blob is decoded, which is why
        // the error quotes 'asset name'.
        shader->SetName("Damaged");
        ReadTransferBytes<StreamReadTransfer>(*shader, StoredShader(false, c.decompressedSize, stored, 0));
        ExpectNoRecord(*shader, 0);
        EXPECT_EQ(log.Count(), c.errors) << c.what;
        if (c.errors != 0)
        {
            EXPECT_TRUE(log.ContainsSubstring("shader 'asset name'")) << c.what;
        }
    }
}

TEST_F(ShaderTransferTest, AWrittenShaderKeepsItsCompiledProgramsWhenReadAgain)
{
    const std::vector<uint8_t> blob = FixtureBlob();
    const std::vector<uint8_t> stored = CompressLZ4(blob);
    Shader* original = NewUnparsed();
    ReadTransferBytes<StreamReadTransfer>(*original, StoredShader(false, static_cast<uint32_t>(blob.size()), stored, 5));
    // Cleared between the read and the load, so the checks below cover a shader that is not baked
    // when it is written.
    original->SetBaked(false);
    original->AfterLoadPrepare();
    original->AfterLoad(kAfterLoadFromFile);

    const std::vector<uint8_t> written = WriteTransferBytes(*original);
    Shader* clone = NewUnparsed();
    // The reader must use up exactly what the writer made, so a field added to only one side shows
    // up here.
    EXPECT_EQ(ReadTransferBytes<StreamReadTransfer>(*clone, written), written.size());
    const uint8_t* data = nullptr;
    size_t length = 0;
    ASSERT_TRUE(clone->GetSubProgramData(0, data, length));
    // Record 0 is the 16-byte one, so the compiled data came through the load and the write.
    EXPECT_EQ(length, 16u);
    EXPECT_EQ(clone->GetDependencies(), original->GetDependencies());
    // The copy reads as baked although the original's flag was set to false.
    EXPECT_TRUE(clone->IsBaked());
}

TEST_F(ShaderTransferTest, TheTypeTreeListsTheStoredFields)
{
    Shader* shader = NewUnparsed();
    TypeTree tree;
    GenerateTypeTree(*shader, "Shader", tree, 0);
    std::string dump;
    for (uint32_t i = 0; i < tree.GetNodeCount(); ++i)
    {
        const TypeTreeIterator node(&tree, i);
        // One line per node, type then name, in tree order, so a search text of several lines also
        // checks that the fields are adjacent and in order.
        dump += std::string(node.GetType()) + " " + node.GetName() + "\n";
    }
    // The first two literals have no comma between them and join into one text, so the loop runs
    // twice: once for the nine lines from the size to the dependencies, and once for the flag.
    for (const char* expected : {"unsigned int decompressedSize\nvector m_SubProgramBlob\nArray Array\nint size\n"
                                 "UInt8 data\nvector m_Dependencies\nArray Array\nint size\nPPtr<Shader> data\n",
                                 "bool m_ShaderIsBaked\n"})
        EXPECT_NE(dump.find(expected), std::string::npos) << expected << "\n" << dump;
}

TEST_F(ShaderTransferTest, AnyNonZeroStoredBakedByteReadsAsBaked)
{
    for (uint32_t byte : {0u, 1u, 2u, 0xFFu})
    {
        StoredBytesWriter writer(false);
        // The zeros stand for the decoded size, the blob length and the dependency count. The flag
        // is written as a little-endian word, so its value lands in the first byte: 0xFF is stored
        // as FF 00 00 00.
        writer.Text("flag").Text(OneSubShader("Test/Flag", DrawablePass("P"))).Text("").U32(0).U32(0).U32(0).U32(byte);
        Shader* shader = NewUnparsed();
        ReadTransferBytes<StreamReadTransfer>(*shader, writer.Result());
        // The values 2 and 0xFF show that the flag is tested against zero, not compared with 1.
        EXPECT_EQ(shader->IsBaked(), byte != 0) << byte;
    }
}

/*
 * Checks the byte layout, type tree and reading of a stored renderer against a hand-built copy of
 * its bytes. NewStoredRenderer sets the fields through setters and ExpectedStoredBytes spells out
 * the same values by hand, so the two must be changed together. The writer test compares against
 * those bytes in little-endian order, and the reader test takes its big-endian input from them.
 * The fixture's Keep collects the renderers a test makes, and TearDown destroys them. The later
 * tests cover a value that changes on the way through and data from which most fields are absent.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "Runtime/MeshesRenderers/Tests/RendererTestSupport.h"
#include "Runtime/ObjectModel/Tests/TransferTestSupport.h"
#include "Runtime/SceneGraph/DestroyObject.h"

namespace
{
// Little-endian bytes assembled from the stored field table, trusting no project writer.
struct StoredBytes
{
    std::vector<uint8_t> bytes;
    bool bigEndian = false;
    // The bytes are copied in host order and turned round only for bigEndian, so the little-endian
    // form needs a little-endian host. With bigEndian the uint16_t 3 goes in as 00 03 instead of
    // 03 00.
    template <class T>
    void Put(T value)
    {
        uint8_t raw[sizeof(T)];
        std::memcpy(raw, &value, sizeof(T));
        if (bigEndian)
            std::reverse(raw, raw + sizeof(T));
        bytes.insert(bytes.end(), raw, raw + sizeof(T));
    }
    // Pads with zeros up to a multiple of 4, counted from the start of the buffer; an aligned
    // buffer gets nothing. After the 12-byte m_GameObject and one byte of m_Enabled the size is
    // 13, so three zeros bring it to 16.
    void Align()
    {
        while (bytes.size() % 4 != 0)
            bytes.push_back(0);
    }
    void Reference(int32_t fileID)
    {
        Put<int32_t>(fileID);
        Put<int64_t>(0);
    }
};

// A renderer with a value in every stored field, attached to nothing.
TestRenderer* NewStoredRenderer()
{
    auto* renderer = static_cast<TestRenderer*>(Object::Produce(TestRenderer::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    renderer->SetEnabled(false);
    renderer->SetCastShadows(2);
    renderer->SetReceiveShadows(false);
    renderer->SetLightmapIndex(3);
    renderer->SetRealtimeLightmapIndex(0xFFFE);
    renderer->SetLightmapST(Vector4f(0.5f, 0.25f, 0.125f, 2.0f));
    renderer->SetRealtimeLightmapST(Vector4f(1, 2, 3, 4));
    renderer->SetMaterialCount(2);
    // Only slot 1 is filled. Slot 0 keeps the empty reference that ExpectedStoredBytes writes
    // before 0x21.
    renderer->SetMaterial(0x21, 1);
    renderer->SetSubsetIndices({5, 6});
    renderer->SetStaticBatchRoot(PPtr<Transform>(0x31));
    renderer->SetUseLightProbes(1);
    renderer->SetReflectionProbeUsage(3);
    renderer->SetProbeAnchor(PPtr<Transform>(0x41));
    renderer->SetSortingLayerID(0x1234);
    renderer->SetSortingOrder(-2);
    return renderer;
}

// The layout comes to 136 bytes. Single bytes are padded out where an Align follows, whereas the
// two lightmap indices fill four bytes between them and need none.
std::vector<uint8_t> ExpectedStoredBytes(bool bigEndian = false)
{
    StoredBytes b;
    b.bigEndian = bigEndian;
    b.Reference(0);                 // m_GameObject
    b.Put<uint8_t>(0);              // m_Enabled
    b.Align();
    b.Put<uint8_t>(2);              // m_CastShadows
    b.Put<uint8_t>(0);              // m_ReceiveShadows
    b.Align();
    b.Put<uint16_t>(3);             // m_LightmapIndex
    b.Put<uint16_t>(0xFFFE);        // m_LightmapIndexDynamic
    for (float f : {0.5f, 0.25f, 0.125f, 2.0f, 1.0f, 2.0f, 3.0f, 4.0f})
        b.Put<float>(f);            // the two tiling offsets
    b.Put<int32_t>(2);              // m_Materials
    b.Reference(0);
    b.Reference(0x21);
    b.Put<int32_t>(2);              // m_SubsetIndices
    b.Put<uint32_t>(5);
    b.Put<uint32_t>(6);
    b.Reference(0x31);              // m_StaticBatchRoot
    b.Put<uint8_t>(1);              // m_UseLightProbes
    b.Align();
    b.Put<int32_t>(3);              // m_ReflectionProbeUsage
    b.Reference(0x41);              // m_ProbeAnchor
    b.Align();
    b.Put<int32_t>(0x1234);         // m_SortingLayerID
    b.Put<int16_t>(-2);             // m_SortingOrder
    b.Align();
    return b.bytes;
}

// Lists the direct children of the root as name:type in stored order; what lies inside a vector or
// a reference is not visited.
std::vector<std::string> ChildNames(const TypeTree& tree)
{
    std::vector<std::string> names;
    for (TypeTreeIterator child = tree.Root().FirstChild(); child; child = child.NextSibling())
        names.push_back(std::string(child.GetName()) + ":" + child.GetType());
    return names;
}

class RendererTransferTest : public testing::Test
{
protected:
    void TearDown() override
    {
        for (Object* object : m_Objects)
            DestroyObjectImmediate(object, true);
    }
    TestRenderer* Keep(TestRenderer* renderer)
    {
        m_Objects.push_back(renderer);
        return renderer;
    }
    TestRenderer* NewBlank()
    {
        return Keep(static_cast<TestRenderer*>(Object::Produce(TestRenderer::kClassID, 0, kMemBaseObject, kCreateObjectDefault)));
    }

private:
    std::vector<Object*> m_Objects;
};
}  // namespace

TEST_F(RendererTransferTest, WritesTheStoredLayout)
{
    TestRenderer* renderer = Keep(NewStoredRenderer());
    EXPECT_EQ(WriteTransferBytes(*renderer), ExpectedStoredBytes());
}

TEST_F(RendererTransferTest, TheTypeTreeNamesEveryFieldInOrder)
{
    TestRenderer* renderer = Keep(NewStoredRenderer());
    TypeTree tree;
    GenerateTypeTree(*renderer, "MeshRenderer", tree, 0);
    EXPECT_EQ(ChildNames(tree), (std::vector<std::string>{
                                    "m_GameObject:PPtr<GameObject>", "m_Enabled:bool", "m_CastShadows:UInt8",
                                    "m_ReceiveShadows:bool", "m_LightmapIndex:UInt16", "m_LightmapIndexDynamic:UInt16",
                                    "m_LightmapTilingOffset:Vector4f", "m_LightmapTilingOffsetDynamic:Vector4f",
                                    "m_Materials:vector", "m_SubsetIndices:vector", "m_StaticBatchRoot:PPtr<Transform>",
                                    "m_UseLightProbes:bool", "m_ReflectionProbeUsage:int", "m_ProbeAnchor:PPtr<Transform>",
                                    "m_SortingLayerID:int", "m_SortingOrder:SInt16"}));
    // Bit 0x4000 is masked out, so the flag passes with or without it, while the remaining bits
    // must be exactly 0x800001.
    for (TypeTreeIterator child = tree.Root().FirstChild(); child; child = child.NextSibling())
        if (std::string(child.GetName()) == "m_LightmapIndex")
            EXPECT_EQ(child.GetNode().m_MetaFlag & ~0x4000u, 0x800001u);
}

TEST_F(RendererTransferTest, ReadsBackWhatItWroteInBothByteOrders)
{
    TestRenderer* stored = Keep(NewStoredRenderer());
    const std::vector<uint8_t> bytes = WriteTransferBytes(*stored);
    TestRenderer* read = NewBlank();
    EXPECT_EQ(ReadTransferBytes<StreamReadTransfer>(*read, bytes), bytes.size());
    // Writing the read renderer again compares the whole layout at once, so a field the reader
    // drops shows up unless its default happens to equal the stored value.
    EXPECT_EQ(WriteTransferBytes(*read), bytes);
    EXPECT_EQ(read->GetSortingOrder(), -2);
    EXPECT_EQ(read->GetRealtimeLightmapIndex(), 0xFFFE);

    // The same data from a big-endian file.
    const std::vector<uint8_t> swapped = ExpectedStoredBytes(true);
    TestRenderer* swappedRead = NewBlank();
    EXPECT_EQ(ReadTransferBytes<SwappedStreamReadTransfer>(*swappedRead, swapped, kTransferOptionSwapEndianess),
              swapped.size());
    // Written back in the native order, the swapped input must give the same bytes as the first
    // renderer. A missed swap would turn the lightmap index 3 into 0x0300, which is 768.
    EXPECT_EQ(WriteTransferBytes(*swappedRead), bytes);
    EXPECT_EQ(swappedRead->GetLightmapIndex(), 3);
    EXPECT_EQ(swappedRead->GetRealtimeLightmapIndex(), 0xFFFE);
    EXPECT_FLOAT_EQ(swappedRead->GetLightmapST().w, 2.0f);
    EXPECT_FLOAT_EQ(swappedRead->GetRealtimeLightmapST().x, 1.0f);
}

TEST_F(RendererTransferTest, ALightProbeUsageOtherThanOneReadsBackAsZero)
{
    struct Case
    {
        uint32_t usage;
        uint32_t expected;
    };
    const Case kCases[] = {{0, 0}, {1, 1}, {2, 0}, {7, 0}};
    for (const Case& c : kCases)
    {
        TestRenderer* renderer = NewBlank();
        renderer->SetUseLightProbes(c.usage);
        // Writing comes before the getter check because that check is about what the write leaves
        // in the renderer: 2 and 7 must both have become 0 by then.
        const std::vector<uint8_t> bytes = WriteTransferBytes(*renderer);
        EXPECT_EQ(renderer->GetUseLightProbes(), c.expected) << c.usage;  // the writer normalises too
        TestRenderer* read = NewBlank();
        ReadTransferBytes<StreamReadTransfer>(*read, bytes);
        EXPECT_EQ(read->GetUseLightProbes(), c.expected) << c.usage;
    }
}

namespace
{
// Older stored data that lacks most fields, "m_UseLightProbes" among them.
struct OlderRendererData
{
    int32_t gameObject = 0;
    uint8_t enabled = 1;
    uint8_t castShadows = 0;

    // Names and alignment follow the start of the current layout, with m_ReceiveShadows and what
    // comes after it left out. As a template it can be run by different transfer classes.
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferTestReference reference;
        transfer.Transfer(reference, "m_GameObject");
        transfer.Transfer(enabled, "m_Enabled");
        transfer.Align();
        transfer.Transfer(castShadows, "m_CastShadows");
        transfer.Align();
    }
};
}  // namespace

TEST_F(RendererTransferTest, ACheckedReadKeepsMissingFieldsAndNormalisesTheProbeUsage)
{
    OlderRendererData older;
    TestRenderer* renderer = NewBlank();
    // Neither field exists in the older data. The sorting order 9 has to survive, but the usage 2
    // must still become 0, so the normalising cannot depend on the field having been read.
    renderer->SetUseLightProbes(2);
    renderer->SetSortingOrder(9);
    CheckedReadTransferBytes(older, *renderer, 0, "MeshRenderer");
    EXPECT_EQ(renderer->GetCastShadows(), 0);
    EXPECT_EQ(renderer->GetSortingOrder(), 9);
    EXPECT_EQ(renderer->GetUseLightProbes(), 0u);
}

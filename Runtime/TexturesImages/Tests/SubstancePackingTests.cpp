/*
 * Checks how ShuffleOutputs and the linker's UID collision callback give output records new UIDs,
 * and what pixels the packed outputs then hold. Each test builds a PackingKit, pushes the package
 * from DuoPackage and lets the packing code rewrite its records. In the first test LinkAndCompute
 * then selects the new UIDs, links them and starts the engine, whose output callback stores the
 * pixels by UID in gPackedTopLevels. That map is shared by the tests and emptied by each new kit.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <vector>

#include "Platform/Substance/SubstanceEngine.h"
#include "Platform/Substance/SubstanceLinker.h"
#include "Platform/Substance/SubstanceTesting.h"
#include "Runtime/TexturesImages/Procedural/SubstancePacking.h"
#include "Tools/DataBuilder/SubstancePackageWriter.h"

namespace
{
std::map<uint32_t, std::vector<uint8_t>> gPackedTopLevels;

void* AllocateForPacking(size_t bytes, size_t alignment)
{
    // aligned_alloc expects a size that is a multiple of the alignment, so 20 bytes at an
    // alignment of 16 become 32.
    return std::aligned_alloc(alignment, (bytes + alignment - 1) / alignment * alignment);
}

void KeepPackedTopLevel(SubstanceHandle*, uint32_t uid, const SubstanceTextureOutput& output)
{
    const uint8_t* pixels = static_cast<const uint8_t*>(output.pixels);
    // Copies width * height * 4 bytes, which is the top level of a format with four bytes per
    // texel; smaller levels would be left out.
    gPackedTopLevels[uid].assign(pixels, pixels + size_t(output.width) * output.height * 4);
    // The callback takes over the buffer, and free matches the aligned_alloc in
    // AllocateForPacking.
    std::free(output.pixels);
}

// Graph "Duo": output 201 is a gradient from (0.2, 0.9, 0.4, 0.6) to white along u, output 202
// a grey gradient along v; 16 x 16 texels.
std::vector<uint8_t> DuoPackage()
{
    SubstancePackageGraph graph;
    graph.prototypeName = "Duo";
    // The size input holds exponents: 4 and 4 mean 2^4 = 16 texels on each side.
    graph.inputs = {{101, "$outputsize", 8, {4, 4, 0, 0}}, {102, "unused", 0, {0, 0, 0, 0}}};
    SubstancePackageNode colour;
    colour.parameters[0] = 0.2f;
    colour.parameters[1] = 0.9f;
    colour.parameters[2] = 0.4f;
    colour.parameters[3] = 0.6f;
    SubstancePackageNode alongU;
    alongU.kind = 1;
    alongU.references[0] = SubstanceNodeReference(0);
    SubstancePackageNode alongV;
    alongV.kind = 1;
    alongV.parameters[0] = 1.0f;
    // References and outputs name nodes by their place in this list, so the order matters: 201 is
    // node 1, which takes its colour from node 0, and 202 is node 2.
    graph.nodes = {colour, alongU, alongV};
    graph.outputs = {{201, 1}, {202, 2}};
    return WriteSubstancePackage({7, {graph}});
}

SubstanceOutputRecord RecordOf(uint32_t packageUID, int32_t type)
{
    SubstanceOutputRecord record;
    record.outputKey = 1000 + type;
    record.Type = type;
    // Both halves start as the package's UID. Packing replaces the linked half and keeps the
    // package half, which is how the tests recognise a renamed output.
    record.m_SubstanceTextureUID = (uint64_t(packageUID) << 32) | packageUID;
    record.m_Mipmaps = 1;
    return record;
}

// Owns the linker, the engine and their contexts for one test. LinkAndCompute is for a single call
// per kit: it sets engine, and the destructor releases just the handle found there. A test that
// does not link leaves engine null.
struct PackingKit
{
    PackingKit()
    {
        gPackedTopLevels.clear();
        substanceLinkerContextInit(&linkerContext, kSubstanceLinkerVersion, kSubstanceLinkerPlatform);
        // Set before the first Push, because the linker reports renamed UIDs through it while a
        // package is being pushed.
        substanceLinkerContextSetCallback(linkerContext, kSubstanceCallbackUIDCollision, &OnLinkerUIDCollision);
        substanceLinkerHandleInit(&linker, linkerContext);
        SubstanceContextCallbacks callbacks;
        callbacks.allocate = AllocateForPacking;
        callbacks.outputCompleted = KeepPackedTopLevel;
        substanceContextInit(&context, callbacks);
    }
    ~PackingKit()
    {
        // The current block lives outside the kit and can point at a test's local data, so it is
        // cleared before another test could reach a block that is gone.
        SetCurrentPackingBlock(nullptr);
        // Handles go before the contexts they were made from.
        substanceHandleRelease(engine);
        substanceContextRelease(context);
        substanceLinkerHandleRelease(linker);
        substanceLinkerContextRelease(linkerContext);
    }
    void Push(const std::vector<uint8_t>& package)
    {
        // A failed ASSERT in a helper leaves the helper, not the test that called it.
        ASSERT_EQ(substanceLinkerHandlePushAssemblyMemory(linker, package.data(), package.size()), 0);
    }
    // Links the records' declared outputs and the plain output 201, and computes them all.
    void LinkAndCompute(const SubstanceVector<SubstanceOutputRecord>& records)
    {
        // Output 201 is computed unpacked as well, to give the packed pixels something to be
        // compared with.
        std::vector<uint32_t> uids = {201};
        for (const SubstanceOutputRecord& record : records)
            uids.push_back(SubstanceOutputRecord::LinkedHalf(record.m_SubstanceTextureUID));
        // The steps depend on each other: the selection decides what is linked, the linked bytes
        // make the engine handle, and the handle takes the outputs before it starts. ASSERT
        // therefore stops at the first one that fails.
        ASSERT_EQ(substanceLinkerHandleSelectOutputs(linker, kSubstanceSelectStart, 0), 0);
        for (uint32_t uid : uids)
            ASSERT_EQ(substanceLinkerHandleSelectOutputs(linker, kSubstanceSelectOne, uid), 0);
        const uint8_t* bytes = nullptr;
        size_t size = 0;
        ASSERT_EQ(substanceLinkerHandleLink(linker, &bytes, &size), 0);
        ASSERT_EQ(substanceHandleInit(&engine, context, bytes, size, 0), 0);
        ASSERT_EQ(substanceHandlePushOutputs(engine, kSubstancePushOutputs, uids.data(), uint32_t(uids.size()), 0), 0);
        ASSERT_EQ(substanceHandleStart(engine, 0), 0);
    }

    SubstanceLinkerContext* linkerContext = nullptr;
    SubstanceLinkerHandle* linker = nullptr;
    SubstanceContext* context = nullptr;
    SubstanceHandle* engine = nullptr;
};
}  // namespace

TEST(SubstancePacking, UsageModesAndFormatsShuffleTheGraphsChannels)
{
    PackingKit kit;
    kit.Push(DuoPackage());
    SubstanceVector<SubstanceOutputRecord> records;
    records.push_back(RecordOf(201, 1));
    // With mode 4 the texel loop below expects red unchanged and green inverted.
    records.back().previousUsageMode = 4;
    records.push_back(RecordOf(201, 2));
    // With mode 3 it expects inverted green in the first three channels and red in the alpha.
    records.back().previousUsageMode = 3;
    records.push_back(RecordOf(201, 3));
    records.back().outputTextureFormat = 5;
    records.back().AlphaSourceIsGrayscale = false;  // its own alpha, not its red
    records.push_back(RecordOf(201, 4));  // alpha from output 202's red
    records.back().AlphaSource = 6;
    records.back().m_AlphaSourceUID = (uint64_t(202) << 32) | 202;
    records.push_back(RecordOf(201, 5));  // the same, from its alpha, inverted
    records.back().AlphaSource = 6;
    records.back().m_AlphaSourceUID = (uint64_t(202) << 32) | 202;
    records.back().AlphaSourceIsGrayscale = false;
    records.back().m_AlphaSourceIsInverted = true;
    SubstanceVector<SubstanceInput> inputs(1);
    // The input starts out altering 202 alone. The last two records make 201 depend on 202 through
    // their alpha, so the shuffles have to add 201 to this set.
    inputs[0].alteredTexturesUID = {202};
    ASSERT_EQ(ShuffleOutputs(kit.linker, records, inputs), 0);

    for (const SubstanceOutputRecord& record : records)
    {
        EXPECT_EQ(record.linkedOutputIdentifier, 201u);
        EXPECT_EQ(SubstanceOutputRecord::PackageHalf(record.m_SubstanceTextureUID), 201u);
        // The pixels are stored by linked UID and the plain output already uses 201, so a record
        // that kept 201 would collide with it.
        EXPECT_NE(SubstanceOutputRecord::LinkedHalf(record.m_SubstanceTextureUID), 201u);
    }
    EXPECT_EQ(inputs[0].alteredTexturesUID, (std::set<uint32_t>{201, 202})) << "an alpha source's input alters the output";
    SubstanceDeclaredShuffle declared;
    ASSERT_TRUE(SubstanceTestingDeclaredShuffle(SubstanceOutputRecord::LinkedHalf(records[2].m_SubstanceTextureUID), &declared));
    EXPECT_EQ(declared.shuffle.channels[0].sourceChannel, 3u) << "format 5 puts alpha in slot 0";
    EXPECT_EQ(declared.shuffle.channels[1].sourceChannel, 0u);
    EXPECT_EQ(declared.mipLevels, 1u);
    ASSERT_TRUE(SubstanceTestingDeclaredShuffle(SubstanceOutputRecord::LinkedHalf(records[3].m_SubstanceTextureUID), &declared));
    EXPECT_EQ(declared.shuffle.channels[3].sourceUID, 202u);
    EXPECT_EQ(declared.shuffle.levelsUsed, 0u);

    kit.LinkAndCompute(records);
    const std::vector<uint8_t>& graph = gPackedTopLevels[201];
    ASSERT_EQ(graph.size(), 16u * 16 * 4);
    // The lookup with [] may add entries to the map, but std::map keeps its elements in place, so
    // the reference graph stays valid.
    auto outputOf = [&](size_t i) -> const std::vector<uint8_t>& {
        return gPackedTopLevels[SubstanceOutputRecord::LinkedHalf(records[i].m_SubstanceTextureUID)];
    };
    // A step of 17 walks the diagonal of the 16 x 16 image, from texel 0 through 17 and 34 to 255,
    // so both the u and the v gradient change from one sample to the next.
    for (size_t texel = 0; texel < 256; texel += 17)
    {
        const uint8_t* source = &graph[texel * 4];
        // The grey is taken at the texel's centre: row 0 gives 255 * 0.5 / 16, about 8, and row 15
        // gives about 247. A rounding difference of one is allowed when it is compared.
        int vGrey = int(std::lround(255.0f * ((texel / 16) + 0.5f) / 16.0f));
        EXPECT_NEAR(outputOf(0)[texel * 4 + 1], 255 - source[1], 1);
        EXPECT_EQ(outputOf(0)[texel * 4 + 0], source[0]);
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(outputOf(1)[texel * 4 + c], 255 - source[1], 1);
        EXPECT_EQ(outputOf(1)[texel * 4 + 3], source[0]);
        EXPECT_EQ(outputOf(2)[texel * 4 + 0], source[3]);
        EXPECT_EQ(outputOf(2)[texel * 4 + 1], source[0]);
        EXPECT_NEAR(outputOf(3)[texel * 4 + 3], vGrey, 1) << "alpha from the other output's red";
        EXPECT_EQ(outputOf(4)[texel * 4 + 3], 0) << "its alpha (1), inverted";
    }
}

TEST(SubstancePacking, CompressedDeviceFormatsTheKitCannotMakeEndTheShuffles)
{
    // Formats 4 and 5 share one engine format, as the different channel order of 5 is made by the
    // shuffle, which the first test checks.
    const std::pair<int32_t, uint32_t> formats[] = {{10, 1}, {12, 17}, {32, 7}, {33, 7}, {34, 11}, {4, 0}, {5, 0}};
    for (const auto& [texture, kit] : formats)
        EXPECT_EQ(SubstancePixelFormatForTextureFormat(texture), kit) << texture;

    PackingKit kit;
    kit.Push(DuoPackage());
    SubstanceVector<SubstanceOutputRecord> records;
    records.push_back(RecordOf(201, 1));
    records.push_back(RecordOf(202, 2));
    // The records are handled in order, so this one fails after record 0 has its new UID and
    // before record 2 is touched.
    records.back().outputTextureFormat = 32;
    records.push_back(RecordOf(201, 3));
    SubstanceVector<SubstanceInput> inputs;
    EXPECT_EQ(ShuffleOutputs(kit.linker, records, inputs), kSubstanceUnsupportedFormat);
    EXPECT_NE(SubstanceOutputRecord::LinkedHalf(records[0].m_SubstanceTextureUID), 201u);
    EXPECT_EQ(SubstanceOutputRecord::LinkedHalf(records[2].m_SubstanceTextureUID), 201u) << "records after the failure are left";
}

TEST(SubstancePacking, ASecondCopysUIDsReachTheCurrentBlock)
{
    PackingKit kit;
    kit.Push(DuoPackage());
    ProceduralMaterialData second;
    second.outputRecords.push_back(RecordOf(201, 1));
    second.outputRecords.back().m_AlphaSourceUID = (uint64_t(202) << 32) | 202;
    second.m_Inputs.resize(2);
    second.m_Inputs[0].internalIdentifier = 101;
    second.m_Inputs[1].internalIdentifier = 101;
    // Has to happen before the second push: that push makes the UIDs collide, and the callback
    // writes the replacements into whichever block is current.
    SetCurrentPackingBlock(&second);
    kit.Push(DuoPackage());

    const SubstanceOutputRecord& record = second.outputRecords[0];
    uint32_t outputUID = SubstanceOutputRecord::LinkedHalf(record.m_SubstanceTextureUID);
    EXPECT_NE(outputUID, 201u);
    EXPECT_EQ(SubstanceOutputRecord::PackageHalf(record.m_SubstanceTextureUID), 201u);
    EXPECT_NE(SubstanceOutputRecord::LinkedHalf(record.m_AlphaSourceUID), 202u);
    EXPECT_NE(second.m_Inputs[0].linkedIdentifier, 0u);
    EXPECT_NE(second.m_Inputs[0].linkedIdentifier, 101u);
    EXPECT_EQ(second.m_Inputs[1].linkedIdentifier, 0u) << "only the first input of that identifier";
    ASSERT_EQ(substanceLinkerHandleSelectOutputs(kit.linker, kSubstanceSelectStart, 0), 0);
    // The linker accepts the new UID in a selection, so the record holds one that the linker knows
    // and not merely a different number.
    EXPECT_EQ(substanceLinkerHandleSelectOutputs(kit.linker, kSubstanceSelectOne, outputUID), 0);

    std::vector<ProceduralMaterialData*> list = {&second};
    MarkAllFailed(list);
    EXPECT_TRUE(second.IsBroken());
}

/*
 * Drives the pushing of material inputs and texture outputs against an engine handle linked from a
 * small blend package. The fixture packs one block and clears its input flags, so a test decides
 * for itself which inputs count as altered. ApplyInputs runs in passes 0 and 1 and fills a set of
 * dirty output UIDs; ApplyTextureOutputs takes such a set and pushes what has to be computed.
 * Results come back through plain function callbacks, which is why the error reports and the
 * computed pixels are kept in globals.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "Platform/Substance/SubstanceEngine.h"
#include "Platform/Substance/SubstanceTesting.h"
#include "Runtime/TexturesImages/Procedural/PackSubstances.h"
#include "Runtime/TexturesImages/Procedural/SubstanceHandleRecord.h"
#include "Runtime/TexturesImages/Procedural/SubstancePackageData.h"
#include "Runtime/TexturesImages/Tests/ProceduralTestBlocks.h"

namespace
{
std::vector<std::string> gInputReports;
std::vector<uint8_t> gInputTestTopLevel;

void NoteInputReport(const char* message, int32_t materialID, uint32_t code)
{
    // Joined into one string so that a test can compare text, material ID and code together;
    // "Unsupported substance input type 5 0" is material 5 with code 0.
    gInputReports.push_back(std::string(message) + " " + std::to_string(materialID) + " " + std::to_string(code));
}

void* AllocateInputTestPixels(size_t bytes, size_t alignment)
{
    // Rounded up because aligned_alloc wants a multiple of the alignment: 20 bytes at 16 become
    // 32.
    return std::aligned_alloc(alignment, (bytes + alignment - 1) / alignment * alignment);
}

void KeepInputTestTopLevel(SubstanceHandle*, uint32_t, const SubstanceTextureOutput& output)
{
    const uint8_t* pixels = static_cast<const uint8_t*>(output.pixels);
    // Copies just the top level at four bytes per pixel and replaces the previous result. The
    // engine's buffer is handed over with the callback, so it is freed here.
    gInputTestTopLevel.assign(pixels, pixels + size_t(output.width) * output.height * 4);
    std::free(output.pixels);
}

class ApplyInputsTest : public testing::Test
{
protected:
    ApplyInputsTest()
    {
        // The list is global and would otherwise carry reports over from the test before.
        gInputReports.clear();
        SubstanceContextCallbacks callbacks;
        callbacks.allocate = AllocateInputTestPixels;
        callbacks.outputCompleted = KeepInputTestTopLevel;
        substanceContextInit(&context, callbacks);
        package = NewTestPackageData(BlendTestPackage());
        block = BlendTestBlock(package, 5);
        // Inputs 0 and 1 influence the blend output 201, and input 3 the noise output 202. These
        // lists decide which UIDs end up in the dirty set.
        block.m_Inputs[0].alteredTexturesUID = {201};
        block.m_Inputs[1].alteredTexturesUID = {201};
        block.m_Inputs[3].alteredTexturesUID = {202};
        PackSubstances({&block}, context);
        EXPECT_NE(block.GetHandleRecord(), nullptr);
        // Drops any flags present after packing, so that a later push is due to flags the test
        // itself sets.
        for (SubstanceInput& input : block.m_Inputs)
            input.flags = 0;
    }
    ~ApplyInputsTest() override
    {
        // The block goes first because its handle record holds an engine handle made in this
        // context; the context is released last.
        block.ReleaseLinks();
        package->Release(kMemSubstance);
        substanceContextRelease(context);
    }
    // The red channel of texel x of row 0 of the blend output.
    int BlendRed(uint32_t x)
    {
        // Outputs are pushed under the identifier that linking assigned. Starting the handle then
        // runs the callback that fills gInputTestTopLevel, so the pixels can be read straight
        // afterwards.
        uint32_t uid = block.outputRecords[0].linkedOutputIdentifier;
        SubstanceHandle* engine = block.GetHandleRecord()->engineHandle;
        EXPECT_EQ(substanceHandlePushOutputs(engine, kSubstancePushOutputs, &uid, 1, 0), 0);
        EXPECT_EQ(substanceHandleStart(engine, 0), 0);
        return gInputTestTopLevel.at(x * 4);
    }

    SubstanceContext* context = nullptr;
    SubstancePackageData* package = nullptr;
    ProceduralMaterialData block;
};
}  // namespace

TEST_F(ApplyInputsTest, PassZeroPushesChangedValuesAndPassOneTheirHints)
{
    // The hints are counted from here, leaving out anything done while the fixture was being set
    // up.
    SubstanceTestingResetCounters();
    block.m_Inputs[0].value.scalar[0] = 1.0f;  // tint red 1, mix 0.5: red = 0.5 + 0.5 u
    block.m_Inputs[0].flags = kSubstanceInputChanged;
    block.m_Inputs[1].value.scalar[0] = 0.5f;
    block.m_Inputs[1].flags = kSubstanceInputDirty;
    bool changed = false;
    std::set<uint32_t> dirty;
    block.ApplyInputs(changed, 0, dirty, NoteInputReport);
    EXPECT_TRUE(changed);
    EXPECT_EQ(dirty, (std::set<uint32_t>{201}));
    // The centre of texel 0 is at u = 0.5 / 16 = 0.03125, so red is 0.515625, and times 255 that
    // rounds to 131.
    EXPECT_EQ(BlendRed(0), int(std::lround(255 * (0.5f + 0.5f * 0.5f / 16))));
    EXPECT_TRUE(gInputReports.empty());

    changed = false;
    block.ApplyInputs(changed, 1, dirty, NoteInputReport);
    EXPECT_TRUE(changed);
    EXPECT_EQ(SubstanceTestingCounters().hints, 1u) << "only the changed input is hinted";
    // Pass 1 clears the flags, which is why the next pass 0 finds nothing to push.
    EXPECT_EQ(block.m_Inputs[0].flags, 0u);
    EXPECT_EQ(block.m_Inputs[1].flags, 0u);

    changed = false;
    dirty.clear();
    block.ApplyInputs(changed, 0, dirty, NoteInputReport);
    EXPECT_FALSE(changed) << "nothing changed since";
    EXPECT_TRUE(dirty.empty());
}

TEST_F(ApplyInputsTest, InputsThatCannotBePushedAreReportedAndTheOthersGoOn)
{
    SubstanceInput unsupported;
    unsupported.internalType = 7;
    unsupported.flags = kSubstanceInputDirty;
    SubstanceInput image;
    image.internalType = kSubstanceInternalTypeImage;
    // No flag is set, yet a report is still expected for this input, so an image input is tried
    // regardless of its flags.
    image.flags = 0;
    block.m_Inputs.push_back(unsupported);
    block.m_Inputs.push_back(image);
    block.m_Inputs[1].value.scalar[0] = 0.0f;
    block.m_Inputs[1].flags = kSubstanceInputChanged;
    bool changed = false;
    std::set<uint32_t> dirty;
    block.ApplyInputs(changed, 0, dirty, NoteInputReport);
    EXPECT_EQ(gInputReports, (std::vector<std::string>{"Unsupported substance input type 5 0", "Failed to apply substance input image 5 0"}));
    // With mix 0 the ramp has no share, so even the last column stays at 0.25: 63.75 rounds to 64.
    EXPECT_EQ(BlendRed(15), int(std::lround(255 * 0.25f))) << "mix 0 still reached the kit";
}

TEST_F(ApplyInputsTest, FixedBuiltInsAreNeverPushedButStillMarkTheirOutputs)
{
    block.SetFlag(kProceduralFixedBuiltIns);
    block.m_Inputs[3].value.scalar[0] = 99.0f;
    block.m_Inputs[3].flags = kSubstanceInputDirty;
    block.m_Inputs[3].internalIndex = 0xFFFFFFFFu;  // as a link with the seed fixed leaves it
    block.m_Inputs[2].flags = kSubstanceInputChanged;  // not dirty: skipped outright
    bool changed = false;
    std::set<uint32_t> dirty;
    block.ApplyInputs(changed, 0, dirty, NoteInputReport);
    EXPECT_TRUE(changed);
    // The value itself is not pushed, but the output listed for input 3 must still be computed
    // again.
    EXPECT_EQ(dirty, (std::set<uint32_t>{202}));
    EXPECT_TRUE(gInputReports.empty()) << "an absent engine index is never used";
}

TEST_F(ApplyInputsTest, DirtyOutputsNotServedFromTheCacheArePushedUnderTheirLinkedUIDs)
{
    block.outputRecords[0].hasUploadedSize = true;
    block.outputRecords[1].hasUploadedSize = true;
    // Starts with a stale entry, and changed starts as true, so the call has to reset both even
    // when it pushes nothing.
    std::map<uint32_t, SubstanceOutputRecord> computing = {{12345, SubstanceOutputRecord()}};
    bool changed = true;
    std::set<uint32_t> dirty;
    block.ApplyTextureOutputs(changed, 0, dirty, {}, computing, NoteInputReport);
    EXPECT_FALSE(changed) << "uploaded outputs with nothing dirty push nothing";
    EXPECT_TRUE(computing.empty());

    block.outputRecords[1].hasUploadedSize = false;  // the noise output was never uploaded
    // 201 is dirty but also listed as served from the cache, so it is left out. The noise output
    // is not dirty and is pushed because it has no uploaded size.
    dirty = {201};
    changed = false;
    block.ApplyTextureOutputs(changed, 0, dirty, {201}, computing, NoteInputReport);
    EXPECT_TRUE(changed);
    ASSERT_EQ(computing.size(), 1u) << "201 came from the cache";
    // The computing map is keyed by the linked half of the UID, while the dirty and cached sets
    // use the package half, such as 201.
    uint32_t noiseUID = SubstanceOutputRecord::LinkedHalf(block.outputRecords[1].m_SubstanceTextureUID);
    EXPECT_EQ(computing.begin()->first, noiseUID);
    EXPECT_EQ(computing.begin()->second.outputKey, block.outputRecords[1].outputKey);
    // Emptied first, so the 16 * 16 * 4 = 1024 bytes found below must come from this start.
    gInputTestTopLevel.clear();
    ASSERT_EQ(substanceHandleStart(block.GetHandleRecord()->engineHandle, 0), 0);
    EXPECT_EQ(gInputTestTopLevel.size(), 16u * 16 * 4) << "the pushed output was computed";
    EXPECT_TRUE(gInputReports.empty());

    // The package half stays 202 and only the linked half is replaced, so the output is still
    // selected and the failure comes from the push, reported with code 3 for material 5.
    block.outputRecords[1].m_SubstanceTextureUID = (uint64_t(202) << 32) | 999;  // a UID the handle does not know
    block.ApplyTextureOutputs(changed, 1, dirty, {}, computing, NoteInputReport);
    EXPECT_EQ(gInputReports, (std::vector<std::string>{"Failed to apply substance texture outputs 5 3"}));
}

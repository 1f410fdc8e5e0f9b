/*
 * Runs PackSubstances on small material blocks built from one "Blend" package and inspects what it
 * writes back into them. Successful blocks end up with a handle record, which may be shared, while
 * failed ones are marked broken and get none. The engine's test counters tell how many links were
 * made, and the captured log tells which step failed. Every test starts from a fresh context,
 * package and set of counters.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Platform/Substance/SubstanceEngine.h"
#include "Platform/Substance/SubstanceTesting.h"
#include "Runtime/TexturesImages/Procedural/PackSubstances.h"
#include "Runtime/TexturesImages/Procedural/SubstanceHandleRecord.h"
#include "Runtime/TexturesImages/Procedural/SubstancePackageData.h"
#include "Runtime/TexturesImages/Tests/ProceduralTestBlocks.h"
#include "Tests/Support/LogCapture.h"

namespace
{
class PackSubstancesTest : public testing::Test
{
protected:
    // The log member is constructed before this body runs, so messages from building the package
    // are captured too.
    PackSubstancesTest()
    {
        substanceContextInit(&context, SubstanceContextCallbacks());
        package = NewTestPackageData(BlendTestPackage());
        // Reset last, so the counters hold only what the test itself causes.
        SubstanceTestingResetCounters();
    }
    // The package is released before the context. The blocks are locals of the test body and are
    // already gone by then.
    ~PackSubstancesTest() override
    {
        package->Release(kMemSubstance);
        substanceContextRelease(context);
    }
    // Linked means three things at once: a handle record, the flag for a pending first
    // computation, and no broken mark.
    static bool IsLinked(const ProceduralMaterialData& block)
    {
        return block.GetHandleRecord() != nullptr && block.HasFlag(kProceduralFirstComputation) && !block.IsBroken();
    }

    SubstanceContext* context = nullptr;
    SubstancePackageData* package = nullptr;
    LogCapture log;
};
}  // namespace

TEST_F(PackSubstancesTest, TwoMaterialsOfOnePrototypeShareARecordAndTheSecondCopysUIDs)
{
    ProceduralMaterialData first = BlendTestBlock(package, 1);
    ProceduralMaterialData second = BlendTestBlock(package, 2);
    PackSubstances({&first, &second}, context);

    ASSERT_TRUE(IsLinked(first)) << (log.Count() ? log.Entries()[0].message : "");
    ASSERT_TRUE(IsLinked(second));
    SubstanceHandleRecord* record = first.GetHandleRecord();
    EXPECT_EQ(second.GetHandleRecord(), record);
    // One reference and one pending computation for each of the two blocks.
    EXPECT_EQ(record->referenceCount.load(), 2);
    EXPECT_EQ(record->pendingComputations.load(), 2);
    EXPECT_FALSE(record->packageOwned);
    // Both copies went through a single link, which is the point of passing them together.
    EXPECT_EQ(SubstanceTestingCounters().links, 1u);
    EXPECT_EQ(log.Count(), 0u);

    // The second push renamed the copy's inputs and outputs; the records and input indices
    // follow the copy.
    EXPECT_EQ(first.m_Inputs[0].linkedIdentifier, 101u);
    EXPECT_NE(second.m_Inputs[0].linkedIdentifier, 101u);
    EXPECT_NE(first.m_Inputs[0].internalIndex, second.m_Inputs[0].internalIndex);
    EXPECT_NE(first.outputRecords[0].linkedOutputIdentifier, second.outputRecords[0].linkedOutputIdentifier);
    // The upper 32 bits of the UID still name the package's output, so a renamed copy can be
    // traced back to output 201.
    EXPECT_EQ(SubstanceOutputRecord::PackageHalf(second.outputRecords[0].m_SubstanceTextureUID), 201u);
    SubstanceInputDesc desc;
    // Looks the input up by its stored index in the linked handle, proving that index and
    // identifier point to the same input.
    ASSERT_EQ(substanceHandleGetInputDesc(record->engineHandle, second.m_Inputs[1].internalIndex, &desc), 0);
    EXPECT_EQ(desc.uid, second.m_Inputs[1].linkedIdentifier);
    EXPECT_FALSE(package->IsPushed()) << "the package bookkeeping ends with the call";
}

TEST_F(PackSubstancesTest, InputsWithoutIdentifiersGetThemFromATrialLinkFirst)
{
    ProceduralMaterialData block = BlendTestBlock(package, 1);
    // With the identifiers cleared, position is all that is left to go by: index 0 must lead back
    // to 101 and index 3 to 104.
    for (uint32_t i = 0; i < block.m_Inputs.size(); ++i)
    {
        block.m_Inputs[i].internalIdentifier = 0;
        block.m_Inputs[i].internalIndex = i;
    }
    PackSubstances({&block}, context);
    ASSERT_TRUE(IsLinked(block));
    EXPECT_EQ(block.m_Inputs[0].internalIdentifier, 101u);
    EXPECT_EQ(block.m_Inputs[3].internalIdentifier, 104u);
    EXPECT_EQ(SubstanceTestingCounters().links, 2u) << "the trial link and the real one";
}

TEST_F(PackSubstancesTest, ASingleMaterialKeepingItsLinkInThePackageLinksOnce)
{
    ProceduralMaterialData block = BlendTestBlock(package, 1);
    // The flag makes the package store the linked bytes under the prototype's name, where a later
    // call can find them.
    block.SetFlag(kProceduralKeepLinkedInPackage);
    PackSubstances({&block}, context);
    ASSERT_TRUE(IsLinked(block));
    EXPECT_TRUE(package->HasLinkedSubstanceData("Blend"));
    EXPECT_TRUE(block.GetHandleRecord()->packageOwned);
    // The first block lets go of its links, so the second call depends on what the package has
    // stored.
    block.ReleaseLinks();
    block.SetPackageData(package);

    ProceduralMaterialData again = BlendTestBlock(package, 2);
    again.SetFlag(kProceduralKeepLinkedInPackage);
    PackSubstances({&again}, context);
    ASSERT_TRUE(IsLinked(again));
    EXPECT_EQ(SubstanceTestingCounters().links, 1u) << "the stored linked data is used";
    size_t size = 0;
    // Equal pointers, not just equal contents: the record uses the package's own buffer, which
    // therefore has to outlive it.
    EXPECT_EQ(again.GetHandleRecord()->linkedBytes, package->GetLinkedSubstanceData("Blend", &size));
}

TEST_F(PackSubstancesTest, FixedBuiltInsMayLeaveTheHandleButNoOtherInputMay)
{
    ProceduralMaterialData fixed = BlendTestBlock(package, 1);
    fixed.SetFlag(kProceduralFixedBuiltIns);
    PackSubstances({&fixed}, context);
    ASSERT_TRUE(IsLinked(fixed));
    // 0xFFFFFFFF marks an input that does not exist in the handle. For built-ins with the fixed
    // flag this is accepted and the block still counts as linked.
    EXPECT_EQ(fixed.m_Inputs[2].internalIndex, 0xFFFFFFFFu) << "\"$outputsize\" is baked";
    EXPECT_EQ(fixed.m_Inputs[3].internalIndex, 0xFFFFFFFFu);
    EXPECT_EQ(fixed.m_Inputs[1].internalIndex, 1u);

    ProceduralMaterialData missing = BlendTestBlock(package, 2);
    missing.SetFlag(kProceduralFixedBuiltIns);
    // The same flag does not excuse an ordinary input: one that cannot be found breaks the block.
    missing.m_Inputs[1].internalIdentifier = 999;  // "mix" names no input of the package
    PackSubstances({&missing}, context);
    EXPECT_TRUE(missing.IsBroken());
    EXPECT_EQ(missing.GetHandleRecord(), nullptr);
    EXPECT_TRUE(log.Contains("Failed to pack substances (SubstanceInputDesc)", kLogTypeError));
}

TEST_F(PackSubstancesTest, FailuresOfOneMaterialLeaveTheOthersLinked)
{
    // spoil damages one block just before packing, and message is the error that exactly this
    // damage must log.
    struct Case
    {
        const char* what;
        void (*spoil)(ProceduralMaterialData&);
        const char* message;
    };
    const Case cases[] = {
        {"an output the package lacks", [](ProceduralMaterialData& b) { b.outputRecords[1].m_SubstanceTextureUID = uint64_t(555) << 32; },
         "Failed to pack substance (ShuffleOutputs, 3)"},
        {"a PVRTC output", [](ProceduralMaterialData& b) { b.outputRecords[0].outputTextureFormat = 33; },
         "Failed to pack substance (ShuffleOutputs, 4)"},
    };
    for (const Case& c : cases)
    {
        // Cleared so that a message from the previous case cannot satisfy this one.
        log.Clear();
        ProceduralMaterialData good = BlendTestBlock(package, 1);
        ProceduralMaterialData spoilt = BlendTestBlock(package, 2);
        c.spoil(spoilt);
        PackSubstances({&good, &spoilt}, context);
        EXPECT_TRUE(IsLinked(good)) << c.what;
        EXPECT_TRUE(spoilt.IsBroken()) << c.what;
        EXPECT_EQ(spoilt.GetHandleRecord(), nullptr) << c.what;
        EXPECT_TRUE(log.Contains(c.message, kLogTypeError)) << c.what;
        // The failed block must not leave a reference behind on the record it would have shared.
        EXPECT_EQ(good.GetHandleRecord()->referenceCount.load(), 1) << c.what;
    }
}

TEST_F(PackSubstancesTest, ASelectionFailureRemovesOnlyThatMaterial)
{
    ProceduralMaterialData first = BlendTestBlock(package, 1);
    ProceduralMaterialData refused = BlendTestBlock(package, 2);
    ProceduralMaterialData last = BlendTestBlock(package, 3);
    // The second copy's output 202 gets the UID of its push; its selection is refused once.
    refused.outputRecords.resize(1);
    SubstanceTestingRefuseSelection(201);
    // The refused block stands first in the list, so the two good ones must still be linked after
    // a failure ahead of them.
    PackSubstances({&refused, &first, &last}, context);
    EXPECT_TRUE(refused.IsBroken());
    EXPECT_EQ(refused.GetHandleRecord(), nullptr);
    EXPECT_TRUE(log.Contains("Failed to pack substance (Substance_Linker_Select_Select, 3)", kLogTypeError));
    ASSERT_TRUE(IsLinked(first));
    ASSERT_TRUE(IsLinked(last));
    // The two remaining blocks share one record, and the removed one is not counted.
    EXPECT_EQ(first.GetHandleRecord()->referenceCount.load(), 2);
}

TEST_F(PackSubstancesTest, BrokenAndBakedMaterialsAreSkipped)
{
    ProceduralMaterialData broken = BlendTestBlock(package, 1);
    broken.SetFlag(kProceduralBroken);
    ProceduralMaterialData baked = BlendTestBlock(package, 2);
    // A block with this loading behaviour is left out without being marked broken, unlike one that
    // fails.
    baked.m_LoadingBehavior = 3;
    PackSubstances({&broken, &baked}, context);
    EXPECT_EQ(broken.GetHandleRecord(), nullptr);
    EXPECT_EQ(baked.GetHandleRecord(), nullptr);
    EXPECT_FALSE(baked.IsBroken());
    // With no block left to link, the linker is never run.
    EXPECT_EQ(SubstanceTestingCounters().links, 0u);
}

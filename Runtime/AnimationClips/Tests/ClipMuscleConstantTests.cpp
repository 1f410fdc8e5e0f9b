/*
 * Checks how a baked muscle clip is written, read and moved in memory. Expected bytes are put
 * together by the test support code and either compared with what the transfer writes or fed to a
 * plain, a byte-swapping and a type-tree-checked reader. MuscleClipUnderTest owns the allocator
 * and the constant in it, while MuscleClipRoot just borrows both and must not outlive it. The last
 * test copies the whole blob elsewhere to show that its inner links do not depend on the address.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "Runtime/AnimationStateMachines/Blob/ChainedAllocator.h"
#include "Runtime/AnimationClips/Tests/AnimationClipTestSupport.h"
#include "Runtime/AnimationStateMachines/Clips/ClipMuscleConstant.h"
#include "Runtime/ObjectModel/Tests/TransferTestSupport.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

using namespace kinetra;
using namespace kinetra::animation;

namespace
{
// A baked clip as the root of a transfer; older stored layouts give another data version.
struct MuscleClipRoot
{
    ClipMuscleConstant* constant;
    memory::ChainedAllocator* allocator;
    // Read just when a type tree is generated; the other transfers ignore it.
    int storedVersion = ClipMuscleConstant::kVersion;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        if constexpr (std::is_same_v<TransferFunction, TypeTreeTransfer>)
        {
            transfer.BeginTransfer("m_MuscleClip", ClipMuscleConstant::GetTypeString(), constant, 0);
            constant->Transfer(transfer, *allocator);
            // Set after the constant has described itself, so this version is the one that stands,
            // and before EndTransfer closes the node it applies to.
            transfer.SetVersion(storedVersion);
            transfer.EndTransfer();
        }
        else
        {
            TransferBlobRecord(transfer, *constant, "m_MuscleClip", *allocator);
        }
    }
};

struct MuscleClipUnderTest
{
    // Must stay above constant, whose initialiser already allocates from it.
    memory::ChainedAllocator allocator{4096};
    ClipMuscleConstant* constant = CreateClipMuscleConstant(allocator);
    MuscleClipRoot Root(int storedVersion = ClipMuscleConstant::kVersion)
    {
        return MuscleClipRoot{constant, &allocator, storedVersion};
    }
};

std::vector<uint8_t> StoredMuscleClip(const StoredMuscleClipOptions& options, bool bigEndian = false)
{
    StoredClipBytes bytes(bigEndian);
    WriteStoredMuscleClip(bytes, options);
    return bytes.Bytes();
}

// Reads stored bytes through the checked reader against the layout of the given version.
void CheckedReadMuscleClip(MuscleClipUnderTest& target, const std::vector<uint8_t>& bytes, int storedVersion)
{
    // A throwaway clip that serves to describe the stored layout; the values end up in target.
    MuscleClipUnderTest describer;
    MuscleClipRoot describedRoot = describer.Root(storedVersion);
    TypeTree tree;
    GenerateTypeTree(describedRoot, "TestData", tree, 0);
    dynamic_array<uint8_t> stored = TransferTestByteArray(bytes);
    MemoryCacheReader source(stored);
    CheckedReadTransfer transfer(tree.Root(), 0);
    transfer.Init(source, 0, bytes.size());
    // The target's root carries the current version. The stored version reaches the reader through
    // the tree alone.
    MuscleClipRoot root = target.Root();
    transfer.TransferRoot(root, "TestData");
}

// Gives 1, 4, 7 and so on. No value equals -1, so an entry that was read cannot be mistaken for
// one left at its default.
std::vector<int32_t> Sequence(int32_t count)
{
    std::vector<int32_t> values;
    for (int32_t i = 0; i < count; ++i)
        values.push_back(i * 3 + 1);
    return values;
}
}  // namespace

TEST(ClipMuscleConstant, ADefaultConstantHasItsDefaultsAndWritesTheStoredLayout)
{
    MuscleClipUnderTest clip;
    ASSERT_NE(clip.constant, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(clip.constant) % 16, 0u);
    EXPECT_FLOAT_EQ(clip.constant->GetLength(), 1.0f);
    EXPECT_TRUE(clip.constant->m_KeepOriginalPositionY);
    EXPECT_TRUE(clip.constant->m_Clip.IsNull());
    for (int32_t index : clip.constant->m_IndexArray)
        EXPECT_EQ(index, -1);
    EXPECT_EQ(clip.constant->m_DeltaPose.m_RootX.q.w, 1.0f);
    EXPECT_EQ(clip.constant->m_DeltaPose.m_GoalArray[3].m_X.s.x, 1.0f);

    MuscleClipRoot root = clip.Root();
    EXPECT_EQ(WriteTransferBytes(root), StoredMuscleClip({}));
}

TEST(ClipMuscleConstant, StoredIndexArrayCountsKeepAtMostTheCapacityAndTheStreamStaysInStep)
{
    struct Case
    {
        int32_t storedCount;
        int32_t keptCount;
    };
    // The capacity is 155: 160 and 200 entries are cut to it, while 3 entries leave the other 152
    // at -1.
    for (const Case& c : {Case{160, 155}, Case{3, 3}, Case{200, 155}})
    {
        StoredMuscleClipOptions options;
        options.indexArray = Sequence(c.storedCount);
        // This value and the flag below are stored behind the index array. They come out right
        // only if the reader also passes over the entries it drops, for example the last 5 of 160.
        options.valueDeltas = {{2.0f, 3.0f}};
        options.heightFromFeet = true;
        for (bool bigEndian : {false, true})
        {
            SCOPED_TRACE(testing::Message() << "stored " << c.storedCount << (bigEndian ? " big-endian" : ""));
            const std::vector<uint8_t> bytes = StoredMuscleClip(options, bigEndian);
            MuscleClipUnderTest clip;
            MuscleClipRoot root = clip.Root();
            const size_t end = bigEndian ? ReadTransferBytes<SwappedStreamReadTransfer>(root, bytes)
                                         : ReadTransferBytes<StreamReadTransfer>(root, bytes);
            EXPECT_EQ(end, bytes.size());
            for (int32_t i = 0; i < kClipMuscleIndexCount; ++i)
                ASSERT_EQ(clip.constant->m_IndexArray[i], i < c.keptCount ? i * 3 + 1 : -1) << i;
            ASSERT_EQ(clip.constant->m_ValueArrayDelta.size(), 1u);
            EXPECT_EQ(clip.constant->m_ValueArrayDelta[0].m_Stop, 3.0f);
            EXPECT_TRUE(clip.constant->m_HeightFromFeet);
        }
        SCOPED_TRACE(testing::Message() << "checked read of " << c.storedCount);
        // A new clip, so nothing left by the reads above can satisfy the checks.
        MuscleClipUnderTest checked;
        CheckedReadMuscleClip(checked, StoredMuscleClip(options), ClipMuscleConstant::kVersion);
        // The last kept entry: index 2 holds 7 when 3 are stored, index 154 holds 463 when the
        // array is full.
        EXPECT_EQ(checked.constant->m_IndexArray[c.keptCount - 1], (c.keptCount - 1) * 3 + 1);
        EXPECT_EQ(checked.constant->m_IndexArray[154], c.keptCount == 155 ? 154 * 3 + 1 : -1);
        ASSERT_EQ(checked.constant->m_ValueArrayDelta.size(), 1u);
        EXPECT_EQ(checked.constant->m_ValueArrayDelta[0].m_Start, 2.0f);
        EXPECT_TRUE(checked.constant->m_HeightFromFeet);
    }
}

TEST(ClipMuscleConstant, AnIndexArrayCountBeyondTheStoredBytesReadsNothing)
{
    StoredClipBytes bytes;
    WriteStoredMuscleClip(bytes, StoredMuscleClipOptions{});
    std::vector<uint8_t> stored = bytes.Bytes();
    // The count sits after the pose, three transforms, the speed, the clip record and six floats.
    const size_t countOffset = stored.size() - (4 + 155 * 4 + 4 + 4 + 12);
    // At four bytes an entry this count asks for 2^32 bytes, which wraps to 0 in 32-bit
    // arithmetic, so it also catches a size check made on a wrapped product.
    const uint32_t huge = 0x40000000u;
    std::memcpy(stored.data() + countOffset, &huge, 4);
    MuscleClipUnderTest clip;
    MuscleClipRoot root = clip.Root();
    ReadTransferBytes<StreamReadTransfer>(root, stored);
    for (int32_t index : clip.constant->m_IndexArray)
        ASSERT_EQ(index, -1);
}

TEST(ClipMuscleConstant, VersionOneDataTakesTheLoopTimeFromTheLoopBlend)
{
    StoredMuscleClipOptions options;
    options.loopBlend = true;
    options.loopTime = false;
    // The bytes are the same in both rounds and store a loop time of false. Under version 1 that
    // is overridden by the loop blend, giving true; under version 2 the stored false stands.
    for (int version : {1, 2})
    {
        MuscleClipUnderTest clip;
        CheckedReadMuscleClip(clip, StoredMuscleClip(options), version);
        EXPECT_TRUE(clip.constant->m_LoopBlend);
        EXPECT_EQ(clip.constant->m_LoopTime, version == 1) << version;
    }
}

TEST(ClipMuscleConstant, ABlobCopiedToAnotherAddressWalksToTheSameValues)
{
    StoredMuscleClipOptions options;
    options.values = {{11, 12, 6, 0}, {21, 22, 7, 1}};
    options.valueDeltas = {{0.5f, 1.5f}};
    const std::vector<uint8_t> bytes = StoredMuscleClip(options);

    MuscleClipUnderTest clip;
    // The copy below takes a single block, so everything has to fit in one. Reset gives up the
    // constant made by the initialiser, so a new one must be created before anything uses the
    // pointer.
    clip.allocator.Reset();
    clip.allocator.Reserve(bytes.size() * 2);
    clip.constant = CreateClipMuscleConstant(clip.allocator);
    MuscleClipRoot root = clip.Root();
    ReadTransferBytes<StreamReadTransfer>(root, bytes);
    ASSERT_EQ(clip.allocator.GetBlockCount(), 1u);

    const size_t blobSize = clip.allocator.GetBlockCapacity(0);
    // aligned_alloc wants a size that is a multiple of the alignment, so it is rounded up: 100
    // bytes would become 112.
    void* copy = std::aligned_alloc(16, (blobSize + 15) / 16 * 16);
    // Copying from the constant covers the block because the constant was the first thing
    // allocated in it after the reset.
    std::memcpy(copy, clip.constant, blobSize);
    // Spoils the original, so a link that still led there would give wrong values instead of
    // passing by luck. The original must not be read after this.
    std::memset(static_cast<void*>(clip.constant), 0xCD, blobSize);
    const auto* moved = static_cast<const ClipMuscleConstant*>(copy);

    ASSERT_FALSE(moved->m_Clip.IsNull());
    // A null link has to stay null after the move and not turn into an offset from the new
    // address.
    EXPECT_TRUE(moved->m_ValueArrayReferencePose.data.IsNull());
    const ValueArrayConstant* binding = moved->m_Clip->m_Binding.Get();
    ASSERT_NE(binding, nullptr);
    ASSERT_EQ(binding->m_ValueArray.size(), 2u);
    EXPECT_EQ(binding->m_ValueArray[1].m_ID, 21u);
    EXPECT_EQ(binding->m_ValueArray[1].m_Type, 7u);
    EXPECT_EQ(moved->m_ValueArrayDelta[0].m_Stop, 1.5f);
    // The record reached through two links must lie inside the copy, not in the old block.
    EXPECT_GE(reinterpret_cast<const uint8_t*>(binding), static_cast<const uint8_t*>(copy));
    EXPECT_LT(reinterpret_cast<const uint8_t*>(binding), static_cast<const uint8_t*>(copy) + blobSize);
    std::free(copy);
}

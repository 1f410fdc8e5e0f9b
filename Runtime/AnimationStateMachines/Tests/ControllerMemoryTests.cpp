/*
 * Follows a controller's runtime memory from its creation out of a constant, through packing into
 * one block, to restoring from a recorded copy. A ControllerMemorySlot pairs the memory with its
 * packed size, where 0 means it still consists of separate pieces. Links inside a packed block are
 * relative, so the block can be copied as bytes and read elsewhere. Memories come from a heap and
 * are released by the fixture when they sit in its slot, otherwise by the test.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "Runtime/AnimationStateMachines/Blob/ChainedAllocator.h"
#include "Runtime/AnimationStateMachines/Controller/ControllerConstant.h"
#include "Runtime/AnimationStateMachines/Controller/ControllerMemory.h"
#include "Runtime/AnimationStateMachines/StateMachine/RuntimeBuiltConstants.h"
#include "Runtime/AnimationStateMachines/StateMachine/StateMachineEvaluation.h"
#include "Runtime/AnimationStateMachines/Tests/ControllerFixture.h"
#include "Runtime/ObjectModel/BlobWriter.h"

using namespace kinetra;
using namespace kinetra::animation;

namespace
{
class ControllerMemoryTest : public testing::Test
{
protected:
    ~ControllerMemoryTest() override { ReleaseControllerMemory(slot, heap); }

    memory::ChainedAllocator blob{4096};
    memory::KinetraAllocator heap{kMemAnimation};
    ControllerMemorySlot slot;
};

// A failed ASSERT returns from this function only: it keeps the loops from running over unequal
// counts, but the calling test carries on.
void ExpectSameMemory(const ControllerMemory& a, const ControllerMemory& b)
{
    ASSERT_EQ(a.m_StateMachineCount, b.m_StateMachineCount);
    for (uint32_t i = 0; i < a.m_StateMachineCount; ++i)
    {
        const StateMachineMemory& x = *GetStateMachineMemory(a, i);
        const StateMachineMemory& y = *GetStateMachineMemory(b, i);
        // Compares raw bytes from m_CurrentStateIndex to the end of the record. The motion set
        // weights are reached through a link, whose stored offset may differ between two memories,
        // so they are compared by value below.
        EXPECT_EQ(std::memcmp(&x.m_CurrentStateIndex, &y.m_CurrentStateIndex,
                              sizeof(StateMachineMemory) - offsetof(StateMachineMemory, m_CurrentStateIndex)),
                  0);
        ASSERT_EQ(x.m_MotionSetCount, y.m_MotionSetCount);
        for (uint32_t k = 0; k < x.m_MotionSetCount; ++k)
            EXPECT_EQ(x.m_MotionSetAutoWeightArray[k], y.m_MotionSetAutoWeightArray[k]);
    }
    ASSERT_EQ(a.m_LayerCount, b.m_LayerCount);
    for (uint32_t i = 0; i < a.m_LayerCount; ++i)
        EXPECT_EQ(a.m_LayerWeights[i], b.m_LayerWeights[i]);
    const ValueArray& va = *a.m_Values;
    const ValueArray& vb = *b.m_Values;
    ASSERT_EQ(va.m_BoolCount, vb.m_BoolCount);
    for (uint32_t i = 0; i < va.m_BoolCount; ++i)
        EXPECT_EQ(va.m_BoolValues[i], vb.m_BoolValues[i]);
    ASSERT_EQ(va.m_FloatCount, vb.m_FloatCount);
    for (uint32_t i = 0; i < va.m_FloatCount; ++i)
        EXPECT_EQ(va.m_FloatValues[i], vb.m_FloatValues[i]);
    ASSERT_EQ(va.m_IntCount, vb.m_IntCount);
    for (uint32_t i = 0; i < va.m_IntCount; ++i)
        EXPECT_EQ(va.m_IntValues[i], vb.m_IntValues[i]);
    EXPECT_EQ(a.m_FirstEval, b.m_FirstEval);
}
}  // namespace

TEST_F(ControllerMemoryTest, AFreshMemoryStartsInTheDefaultStateWithTheDefaultsCopiedIn)
{
    ControllerConstant* constant = BuildEveryRecordKind(blob);
    ControllerMemory* memory = CreateControllerMemory(*constant, heap);
    // Handing the memory to the slot at once lets the fixture release it even when an ASSERT below
    // ends the test early.
    slot.memory = memory;
    ASSERT_EQ(memory->m_StateMachineCount, 1u);
    const StateMachineMemory& machine = *GetStateMachineMemory(*memory, 0);
    EXPECT_EQ(machine.m_CurrentStateIndex, 1);
    EXPECT_EQ(machine.m_TransitionIndex, -1);
    EXPECT_EQ(machine.m_TransitionSourceStateIndex, -1);
    EXPECT_EQ(machine.m_TransitionType, 1);
    ASSERT_EQ(machine.m_MotionSetCount, 2u);
    EXPECT_EQ(machine.m_MotionSetAutoWeightArray[1], 0.0f);
    ASSERT_EQ(memory->m_LayerCount, 2u);
    EXPECT_EQ(memory->m_LayerWeights[1], 0.5f);
    // Three bool slots: two bools and the trigger among them.
    ASSERT_EQ(memory->m_Values->m_BoolCount, 3u);
    EXPECT_TRUE(memory->m_Values->m_BoolValues[0]);
    EXPECT_EQ(memory->m_Values->m_IntValues[0], -7);
    EXPECT_EQ(memory->m_Values->m_FloatValues[0], 0.75f);
    EXPECT_EQ(memory->m_FirstEval, 0);
    EXPECT_FALSE(memory->m_InPlayback);

    ControllerInput* input = CreateControllerInput(*constant, heap);
    EXPECT_EQ(input->m_SpeedFactor, 1.0f);
    ASSERT_EQ(input->m_LayerCount, 2u);
    EXPECT_EQ(input->m_GotoStateInfos[1].m_StateID, 0u);
    DestroyControllerInput(input, heap);
}

TEST_F(ControllerMemoryTest, AControllerWithoutParametersPacksToTheRecordsAlone)
{
    // Nothing is filled in here, yet the memory still gets a ValueArray, with zero counts and null
    // links.
    ControllerConstant* constant = NewBlobRecord<ControllerConstant>(blob);
    ControllerMemory* memory = CreateControllerMemory(*constant, heap);
    const ValueArray& values = *memory->m_Values;
    EXPECT_EQ(values.m_BoolCount + values.m_IntCount + values.m_FloatCount + values.m_PositionCount +
                  values.m_QuaternionCount + values.m_ScaleCount,
              0u);
    EXPECT_TRUE(values.m_BoolValues.IsNull() && values.m_ScaleValues.IsNull());
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    BlobWriter writer(bytes, 0, BlobWriter::kRunningPlatform);
    TransferControllerMemory(*memory, writer);
    // The memory record, then the value array record with six empty sections.
    EXPECT_EQ(bytes.size(), 48u + 96u);
    // The value record starts at byte 48 and spends 16 bytes on each of its six sections. Its link
    // is relative to the link field itself, so a field at offset f holds 48 - f. memcpy reads it
    // without relying on the buffer's alignment.
    int64_t valuesLink = 0;
    std::memcpy(&valuesLink, bytes.data() + offsetof(ControllerMemory, m_Values), 8);
    EXPECT_EQ(valuesLink, 48 - int64_t(offsetof(ControllerMemory, m_Values)));
    DestroyControllerMemory(memory, heap);
}

TEST_F(ControllerMemoryTest, PackingThenRestoringKeepsEveryFieldAndMarksPlayback)
{
    ControllerConstant* constant = BuildEveryRecordKind(blob);
    slot.memory = CreateControllerMemory(*constant, heap);
    StateMachineMemory& machine = *GetStateMachineMemory(*slot.memory, 0);
    machine.m_TransitionTime = 0.4f;
    machine.m_InTransition = true;
    machine.m_NextStateIndex = 0;
    machine.m_MotionSetAutoWeightArray[0] = 0.25f;
    // This 3.5 and the m_FirstEval of 2 differ from a fresh memory's 0.75 and 0, so falling back
    // to defaults would be noticed.
    slot.memory->m_Values->m_FloatValues[0] = 3.5f;
    slot.memory->m_FirstEval = 2;
    ControllerMemory* reference = CreateControllerMemory(*constant, heap);
    // Size 0 marks this second memory as still in pieces. It keeps the defaults, which the restore
    // below has to replace.
    ControllerMemorySlot referenceSlot{reference, 0};
    PackControllerMemory(slot, heap);
    ASSERT_NE(slot.packedSize, 0u);
    // Fetched again through the slot, because machine refers to the memory as it was before
    // packing.
    EXPECT_EQ(GetStateMachineMemory(*slot.memory, 0)->m_TransitionTime, 0.4f);
    EXPECT_EQ(slot.memory->m_Values->m_FloatValues[0], 3.5f);

    // The recorded copy sits elsewhere: a byte copy of the packed block.
    std::vector<uint8_t> recordedBytes(slot.packedSize + 16);
    // Rounds the address up to a multiple of 16: 4104 becomes (4104 + 15) & ~15 = 4112, a skip of
    // 8. The skip is at most 15, so the 16 extra bytes leave room for the whole block. The vector
    // owns the storage and must outlive recorded.
    auto* recorded = reinterpret_cast<ControllerMemory*>((reinterpret_cast<uintptr_t>(recordedBytes.data()) + 15) & ~uintptr_t(15));
    std::memcpy(static_cast<void*>(recorded), slot.memory, slot.packedSize);
    void* blockBefore = slot.memory;
    RestoreControllerMemory(slot, *recorded, heap);
    EXPECT_EQ(slot.memory, blockBefore);
    EXPECT_TRUE(slot.memory->m_InPlayback);
    // The first 48 bytes are the ControllerMemory record, where m_InPlayback is now set in the
    // slot but not in the recording. The bytes after it, links included, must be identical.
    EXPECT_EQ(std::memcmp(reinterpret_cast<uint8_t*>(slot.memory) + 48, reinterpret_cast<uint8_t*>(recorded) + 48,
                          slot.packedSize - 48),
              0);
    ExpectSameMemory(*slot.memory, *recorded);

    // A memory that was never packed always takes a new block.
    void* piecesBefore = referenceSlot.memory;
    // piecesBefore serves only as an address to compare, since the restore replaces what it
    // pointed to.
    RestoreControllerMemory(referenceSlot, *recorded, heap);
    EXPECT_NE(referenceSlot.memory, piecesBefore);
    EXPECT_EQ(referenceSlot.packedSize, slot.packedSize);
    EXPECT_TRUE(referenceSlot.memory->m_InPlayback);
    ExpectSameMemory(*referenceSlot.memory, *recorded);
    ReleaseControllerMemory(referenceSlot, heap);
}

// Uses a heap instead of the chained allocator, so DestroyControllerConstant has to reach the
// nested records and arrays to free them. The constant goes last, after the workspace and memory
// created from it.
TEST(RuntimeBuiltConstantTest, AConstantBuiltThroughAFreeingAllocatorIsReleasedWhole)
{
    // Engine memory: a leak or a double free is reported by the sanitizer run.
    memory::KinetraAllocator heap(kMemAnimation);
    ControllerConstant* constant = BuildEveryRecordKind(heap);
    ControllerMemory* memory = CreateControllerMemory(*constant, heap);
    ControllerWorkspace* workspace = CreateControllerWorkspace(*constant, heap);
    ASSERT_EQ(workspace->m_StateMachineCount, 1);
    // 3 equals the fixture's bool slots, not its single trigger. The counts of 2 below equal its
    // motion set count.
    EXPECT_EQ(workspace->m_ConsumedTriggerCount, 3u);
    EXPECT_EQ(workspace->m_MotionSetTimingWeightCount, 2u);
    EXPECT_EQ(workspace->m_StateMachineWorkspaces[0]->m_BlendTrees.m_Count, 2u);
    EXPECT_EQ(workspace->m_StateMachineOutputs[0]->m_CurrentStateMessageMask, 128u);
    DestroyControllerWorkspace(workspace, heap);
    DestroyControllerMemory(memory, heap);
    DestroyControllerConstant(constant, heap);
    DestroyControllerConstant(nullptr, heap);
}

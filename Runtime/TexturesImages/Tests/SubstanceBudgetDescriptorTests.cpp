/*
 * Checks the bytes that MakeSubstanceBudgetDescriptor builds from a budget mode, a processor
 * count, a level and an activate flag. The helpers read the descriptor by offset: bytes 4 to 35
 * are one slot each, and bytes 72 to 79 hold the 64-bit budget.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "Runtime/TexturesImages/Procedural/SubstanceBudgetDescriptor.h"

namespace
{
uint64_t BudgetOf(const SubstanceBudgetDescriptor& descriptor)
{
    uint64_t budget = 0;
    std::memcpy(&budget, descriptor.data() + 72, 8);
    return budget;
}

int ComputingSlots(const SubstanceBudgetDescriptor& descriptor)
{
    int count = 0;
    // A 9 counts one, a 1 counts nothing, and another value adds 100, which lifts the sum above
    // the 32 slots so that a stray byte cannot match an expected count.
    for (size_t slot = 0; slot < 32; ++slot)
        count += descriptor[4 + slot] == 9 ? 1 : (descriptor[4 + slot] == 1 ? 0 : 100);
    return count;
}
}  // namespace

TEST(SubstanceBudgetDescriptor, SlotsFollowTheBudgetModeAndProcessorCount)
{
    SubstanceBudgetDescriptor half = MakeSubstanceBudgetDescriptor(kSubstanceBudgetHalfProcessors, 2, 0, true);
    EXPECT_EQ(half[4], 9);
    for (size_t slot = 1; slot < 32; ++slot)
        EXPECT_EQ(half[4 + slot], 1) << slot;
    // Half of 8 processors gives 4 slots, half of 1 or of -3 still gives 1, and 100 processors
    // stop at the 32 slots there are.
    const struct
    {
        int32_t mode;
        int32_t processors;
        int computing;
    } cases[] = {{kSubstanceBudgetAllProcessors, 2, 32}, {kSubstanceBudgetOneProcessor, 8, 1}, {kSubstanceBudgetHalfProcessors, 8, 4},
                 {kSubstanceBudgetHalfProcessors, 1, 1}, {kSubstanceBudgetHalfProcessors, -3, 1}, {kSubstanceBudgetHalfProcessors, 100, 32}};
    for (const auto& c : cases)
        EXPECT_EQ(ComputingSlots(MakeSubstanceBudgetDescriptor(c.mode, c.processors, 0, true)), c.computing)
            << c.mode << " with " << c.processors;
    SubstanceBudgetDescriptor any = MakeSubstanceBudgetDescriptor(0, 4, 0, true);
    for (size_t byte : {0u, 1u, 2u, 3u, 36u, 71u, 80u, 111u})
        EXPECT_EQ(any[byte], 0) << byte;
}

TEST(SubstanceBudgetDescriptor, BudgetOfTheLevel)
{
    // Level 7 gets the same budget as level 0.
    const struct
    {
        int32_t level;
        bool activate;
        uint64_t budget;
    } cases[] = {{3, true, 0}, {7, true, 0x4000000}, {4, false, 1}, {0, true, 0x4000000}, {2, false, 0x10000000}, {1, true, 0x8000000}};
    for (const auto& c : cases)
        EXPECT_EQ(BudgetOf(MakeSubstanceBudgetDescriptor(0, 2, c.level, c.activate)), c.budget) << c.level << " " << c.activate;
}

/*
 * Checks a pointer-and-tag pair that changes as one unit, which lets a compare fail when the
 * pointer is the same but the tag has moved on. Single-threaded tests pin down what the updates do
 * to both halves; the last test races eight threads for one pointer and counts the winners.
 */
#include <atomic>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/CoreServices/Threads/AtomicNode.h"
#include "Runtime/CoreServices/Threads/AtomicTaggedPointer.h"

TEST(AtomicTaggedPointer, StoresAndLoadsPointerAndTagTogether)
{
    AtomicTaggedPointer unit;
    EXPECT_EQ(unit.LoadPointer(), nullptr);
    EXPECT_EQ(unit.LoadTag(), 0u);
    int target = 0;
    // The tag uses both its high and low words, so a tag cut to 32 bits would read back as 1.
    unit.Store(&target, 0xFFFFFFFF00000001ull);
    TaggedPointer both = unit.Load();
    EXPECT_EQ(both.pointer, &target);
    EXPECT_EQ(both.tag, 0xFFFFFFFF00000001ull);
    unit.Clear();
    EXPECT_EQ(unit.LoadPointer(), nullptr);
    EXPECT_EQ(unit.LoadTag(), 0u);
}

TEST(AtomicTaggedPointer, ExchangeLeavesNullWithTheNewTagAndReturnsTheOldPointer)
{
    AtomicTaggedPointer unit;
    int target = 0;
    unit.Store(&target, 7);
    EXPECT_EQ(unit.Exchange(9), &target);
    EXPECT_EQ(unit.LoadPointer(), nullptr);
    EXPECT_EQ(unit.LoadTag(), 9u);
}

TEST(AtomicTaggedPointer, TakePointerIfUnchangedNeedsBothHalvesToMatch)
{
    AtomicTaggedPointer unit;
    int target = 0;
    unit.Store(&target, 4);
    EXPECT_EQ(unit.TakePointerIfUnchanged(&target, 3), nullptr);  // tag moved on
    EXPECT_EQ(unit.LoadPointer(), &target);
    EXPECT_EQ(unit.TakePointerIfUnchanged(&target, 4), &target);
    EXPECT_EQ(unit.LoadPointer(), nullptr);
    // A successful take advances the tag itself, here from 4 to 5.
    EXPECT_EQ(unit.LoadTag(), 5u);
    EXPECT_EQ(unit.TakePointerIfUnchanged(&target, 4), nullptr);
}

TEST(AtomicTaggedPointer, PushChainIfTagLinksOntoTheHeldListOnlyWhileTheTagHolds)
{
    AtomicTaggedPointer unit;
    AtomicNode held{}, first{}, last{};
    first.next = &last;
    unit.Store(&held, 2);
    EXPECT_FALSE(unit.PushChainIfTag(&first, &last, 3));
    EXPECT_EQ(unit.LoadPointer(), &held);
    EXPECT_TRUE(unit.PushChainIfTag(&first, &last, 2));
    EXPECT_EQ(unit.LoadPointer(), &first);
    // Unlike a take, a chain push leaves the tag as it was.
    EXPECT_EQ(unit.LoadTag(), 2u);
    EXPECT_EQ(last.next, &held);
}

TEST(AtomicTaggedPointer, ExactlyOneOfManyRacingTakersWins)
{
    constexpr int kThreads = 8;
    constexpr int kRounds = 100;
    AtomicTaggedPointer unit;
    int target = 0;
    std::atomic<int> wins{0};
    for (int round = 0; round < kRounds; ++round)
    {
        // Last round's takers are joined, so nothing competes with this store. A win leaves tag 2
        // * round + 1 and the next store writes 2 * round + 2, so a tag does not come back.
        unit.Store(&target, uint64_t(round) * 2);
        std::vector<std::thread> takers;
        for (int t = 0; t < kThreads; ++t)
            takers.emplace_back([&, round] {
                if (unit.TakePointerIfUnchanged(&target, uint64_t(round) * 2) != nullptr)
                    wins.fetch_add(1);
            });
        for (std::thread& taker : takers)
            taker.join();
    }
    EXPECT_EQ(wins.load(), kRounds);
}

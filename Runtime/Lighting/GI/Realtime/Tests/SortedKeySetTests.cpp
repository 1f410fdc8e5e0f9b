/*
 * Exercises a keyed set that takes items in any order and sorts them, dropping duplicates, only
 * when it is read. The tests build 128-bit keys from two 64-bit words, append or remove items,
 * then check order, lookup, content hash and the two lists a difference fills. The unsorted and
 * hash-dirty flags are checked around those reads, so the order of calls within a test matters: a
 * read such as Size() or ContentHash() settles the state that the next line looks at.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "Runtime/CoreServices/Utilities/SpookyHash.h"
#include "Runtime/Lighting/GI/Realtime/GIKey.h"
#include "Runtime/Lighting/GI/Realtime/SortedKeySet.h"

namespace
{
// Bytes 0 to 7 take `low` and bytes 8 to 15 take `high`, both in the machine's own byte order, so
// Key(1, 9) has 1 as its first word.
Hash128 Key(uint64_t low, uint64_t high = 0)
{
    Hash128 hash;
    std::memcpy(hash.bytes, &low, 8);
    std::memcpy(hash.bytes + 8, &high, 8);
    return hash;
}

// The guid is payload only; tests use it to tell which side's item came back for a key.
GILiveObject Live(const Hash128& hash, uint64_t guid)
{
    GILiveObject item;
    item.hash = hash;
    item.guid.A = guid;
    return item;
}

const Hash128 kEmpty;
}  // namespace

TEST(SortedKeySetTest, AKeyAppendedTwiceLeavesOneItemAfterTheNextRead)
{
    SortedKeySet<GIDataKey> set;
    set.Append({Key(7)});
    set.Append({Key(3)});
    set.Append({Key(7)});
    EXPECT_TRUE(set.IsUnsorted());
    // The count is right only once the duplicate 7 is gone, so Size() itself does the sorting. The
    // flag must therefore be read before this line as well as after it.
    EXPECT_EQ(set.Size(), 2u);
    EXPECT_FALSE(set.IsUnsorted());
    EXPECT_EQ(set[0].hash, Key(3));
    EXPECT_EQ(set[1].hash, Key(7));
    ASSERT_NE(set.Find(Key(7)), nullptr);
    EXPECT_EQ(set.Find(Key(8)), nullptr);
}

// The first word orders before the second, each as an unsigned little-endian number.
TEST(SortedKeySetTest, KeysOrderByTheirFirstWordThenTheirSecond)
{
    SortedKeySet<GIDataKey> set;
    // Compared as signed numbers, the all-ones word would come first and the word with only its
    // top bit set would come before 9; these two keys catch that.
    for (const Hash128& key : {Key(2, 0), Key(1, 9), Key(1, 0x8000000000000000ull), Key(0xFFFFFFFFFFFFFFFFull, 0)})
        set.Append({key});
    const Hash128 expected[] = {Key(1, 9), Key(1, 0x8000000000000000ull), Key(2, 0), Key(0xFFFFFFFFFFFFFFFFull, 0)};
    ASSERT_EQ(set.Size(), 4u);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(set[i].hash, expected[i]) << i;
}

TEST(SortedKeySetTest, TheContentHashIsSpookyHashChainedOverTheSortedKeys)
{
    SortedKeySet<GIDataKey> set;
    set.Append({Key(5, 1)});
    set.Append({Key(2, 8)});
    uint64_t seeds[2] = {0, 0};
    // The seeds are both input and output of each call, so the second key is hashed on top of the
    // first one's result. The keys run in sorted order, the reverse of how they were appended.
    for (const Hash128& key : {Key(2, 8), Key(5, 1)})
        SpookyHash::Hash128(key.bytes, 16, &seeds[0], &seeds[1]);
    const Hash128 hash = set.ContentHash();
    EXPECT_EQ(hash, Key(seeds[0], seeds[1]));
    EXPECT_FALSE(set.IsHashDirty());
}

TEST(SortedKeySetTest, EqualKeysWithOtherPayloadsHaveOneHashAndNoDifference)
{
    SortedKeySet<GILiveObject> current;
    SortedKeySet<GILiveObject> wanted;
    // Key 1 carries guid 100 here and 998 in the other set; a comparison that looked at payloads
    // would report a change.
    current.Append(Live(Key(1), 100));
    current.Append(Live(Key(2), 200));
    wanted.Append(Live(Key(2), 999));
    wanted.Append(Live(Key(1), 998));
    EXPECT_EQ(current.ContentHash(), wanted.ContentHash());
    EXPECT_TRUE(SortedKeySet<GILiveObject>::SameContent(current, wanted));
    dynamic_array<GILiveObject> added;
    dynamic_array<GILiveObject> removed;
    EXPECT_EQ(SortedKeySet<GILiveObject>::Difference(current, wanted, added, removed), 0u);
    EXPECT_TRUE(added.empty());
    EXPECT_TRUE(removed.empty());
}

TEST(SortedKeySetTest, DifferenceAgainstAnEmptyWantedSetRemovesEveryCurrentItem)
{
    SortedKeySet<GILiveObject> current;
    SortedKeySet<GIDataKey> wanted;
    current.Append(Live(Key(9), 1));
    current.Append(Live(Key(4), 2));
    current.Append(Live(Key(6), 3));
    dynamic_array<GIDataKey> added;
    dynamic_array<GILiveObject> removed;
    // The result is the number of added items plus the number of removed ones, here 0 + 3.
    EXPECT_EQ(SortedKeySet<GILiveObject>::Difference(current, wanted, added, removed), 3u);
    EXPECT_TRUE(added.empty());
    ASSERT_EQ(removed.size(), 3u);
    // Whole current items, guid and all, in key order.
    EXPECT_EQ(removed[0].hash, Key(4));
    EXPECT_EQ(removed[0].guid.A, 2u);
    EXPECT_EQ(removed[2].guid.A, 1u);
}

// Systems: current holds {hash, guid}, wanted holds hashes; the walk sends each side's leftovers
// to its own list.
TEST(SortedKeySetTest, DifferenceSplitsAddedAndRemovedKeys)
{
    SortedKeySet<GILiveObject> current;
    SortedKeySet<GIDataKey> wanted;
    for (uint64_t key : {1u, 3u, 5u, 7u})
        current.Append(Live(Key(key), key * 10));
    for (uint64_t key : {0u, 3u, 4u, 7u, 8u, 9u})
        wanted.Append({Key(key)});
    dynamic_array<GIDataKey> added;
    dynamic_array<GILiveObject> removed;
    // Keys 3 and 7 are on both sides and drop out; 0, 4, 8 and 9 are added, 1 and 5 are removed,
    // which gives 4 + 2 = 6.
    EXPECT_EQ(SortedKeySet<GILiveObject>::Difference(current, wanted, added, removed), 6u);
    ASSERT_EQ(added.size(), 4u);
    EXPECT_EQ(added[0].hash, Key(0));
    EXPECT_EQ(added[1].hash, Key(4));
    EXPECT_EQ(added[3].hash, Key(9));
    ASSERT_EQ(removed.size(), 2u);
    // Guids were made as key times 10, so 10 and 50 stand for keys 1 and 5.
    EXPECT_EQ(removed[0].guid.A, 10u);
    EXPECT_EQ(removed[1].guid.A, 50u);
}

TEST(SortedKeySetTest, AnEmptySetHashesToZeroBeforeAndAfterUse)
{
    SortedKeySet<GIDataKey> set;
    EXPECT_FALSE(set.IsUnsorted());
    EXPECT_FALSE(set.IsHashDirty());
    EXPECT_EQ(set.ContentHash(), kEmpty);
    set.Append({Key(11)});
    EXPECT_NE(set.ContentHash(), kEmpty);
    EXPECT_TRUE(set.Remove(Key(11)));
    // The hash computed for key 11 no longer fits the emptied set, so it must count as stale until
    // the next ContentHash().
    EXPECT_TRUE(set.IsHashDirty());
    EXPECT_EQ(set.ContentHash(), kEmpty);
    set.Append({Key(12)});
    set.Clear();
    EXPECT_EQ(set.Size(), 0u);
    EXPECT_EQ(set.ContentHash(), kEmpty);
}

TEST(SortedKeySetTest, RemovingAMissingKeyChangesNoFlag)
{
    SortedKeySet<GIDataKey> set;
    set.Append({Key(1)});
    set.Append({Key(2)});
    // Reading the hash sorts the set and clears both flags, so a flag found set below could come
    // only from Remove().
    set.ContentHash();
    EXPECT_FALSE(set.Remove(Key(3)));
    EXPECT_FALSE(set.IsUnsorted());
    EXPECT_FALSE(set.IsHashDirty());
    EXPECT_EQ(set.Size(), 2u);
}

TEST(SortedKeySetTest, RemovingSwapsInTheLastItemAndResortsOnTheNextRead)
{
    SortedKeySet<GILightKey> set;
    for (int32_t id = 0; id < 5; ++id)
        set.Append({Key(uint64_t(id)), id});
    // Key 4 moves into the gap, so 0, 1, 2, 3, 4 becomes 0, 4, 2, 3, and the next read has to sort
    // again.
    EXPECT_TRUE(set.Remove(Key(1)));
    EXPECT_TRUE(set.IsUnsorted());
    ASSERT_EQ(set.Size(), 4u);
    const int32_t expected[] = {0, 2, 3, 4};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(set[i].instanceID, expected[i]);
}

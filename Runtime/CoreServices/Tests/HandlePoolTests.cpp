/*
 * Checks the pool that issues reusable handles and the counted block behind WeakPtr. A handle
 * carries an index in its low 24 bits and a generation in the top 8, and the generation advances
 * each time Allocate issues the entry. A released handle is therefore still dead once its index is
 * in use again. Free indices are reused last in, first out.
 */
#include <gtest/gtest.h>

#include "Runtime/CoreServices/Utilities/HandlePool.h"
#include "Runtime/CoreServices/Utilities/WeakPtrSharedData.h"

TEST(HandlePool, FirstHandleAndItsReuseAdvanceTheGeneration)
{
    HandlePool pool(kMemDefault);
    const uint32_t first = pool.Allocate();
    // Generation 1 and index 1: the first index handed out is 1, not 0.
    EXPECT_EQ(first, 0x01000001u);
    EXPECT_TRUE(pool.IsAlive(first));
    pool.Release(first);
    EXPECT_FALSE(pool.IsAlive(first));
    const uint32_t second = pool.Allocate();
    EXPECT_EQ(second, 0x02000001u);
    EXPECT_FALSE(pool.IsAlive(first));  // the entry was reissued
    EXPECT_TRUE(pool.IsAlive(second));
}

TEST(HandlePool, GenerationWrapsAfter256Reuses)
{
    HandlePool pool(kMemDefault);
    uint32_t handle = 0;
    for (int i = 0; i < 256; ++i)
    {
        handle = pool.Allocate();
        pool.Release(handle);
    }
    // The same entry is reused each round, so the index stays 1 while the 8-bit generation returns
    // to 0. The next handle equals the very first one.
    EXPECT_EQ(handle, 0x00000001u);  // generation 256 mod 256
    EXPECT_EQ(pool.Allocate(), 0x01000001u);
}

TEST(HandlePool, ReleasedIndicesComeBackLastReleasedFirst)
{
    HandlePool pool(kMemDefault);
    uint32_t handles[3];
    for (uint32_t& h : handles)
        h = pool.Allocate();
    // Indices 1 to 3 are in use, so a new entry is made. AllocateIndex draws on the same entries
    // as Allocate.
    EXPECT_EQ(pool.AllocateIndex(), 4u);
    for (uint32_t& h : handles)
        pool.Release(h);
    EXPECT_EQ(pool.AllocateIndex(), 3u);
    EXPECT_EQ(pool.AllocateIndex(), 2u);
    EXPECT_EQ(pool.AllocateIndex(), 1u);
    // The three released indices are used up, so the pool grows again.
    EXPECT_EQ(pool.AllocateIndex(), 5u);
}

TEST(HandlePool, ReleaseAllAndClear)
{
    HandlePool pool(kMemDefault);
    uint32_t a = pool.Allocate();
    uint32_t b = pool.Allocate();
    uint32_t c = pool.Allocate();
    // Freed ahead of the others, so b lies at the bottom of the free list, and ReleaseAll must not
    // link it a second time.
    pool.Release(b);
    pool.ReleaseAll();
    EXPECT_FALSE(pool.IsAlive(a));
    EXPECT_FALSE(pool.IsAlive(c));
    // Linked from index 1 upwards, so the highest index comes out first; b was already free.
    EXPECT_EQ(pool.AllocateIndex(), 3u);
    EXPECT_EQ(pool.AllocateIndex(), 1u);
    EXPECT_EQ(pool.AllocateIndex(), 2u);
    pool.Clear();
    EXPECT_EQ(pool.GetEntryCount(), 0u);
}

TEST(WeakPtrSharedData, LastReleaseFreesTheBlock)
{
    struct Target
    {
    };
    Target target;
    // The block starts with one reference, held by its creator, and the last Release frees it
    // under its label, so the test has no delete.
    auto* data = new (kMemAudio) WeakPtr<Target>::SharedData(kMemAudio, &target);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->GetRefCount(), 1);
    EXPECT_EQ(data->GetLabel(), kMemAudio);
    data->AddRef();
    EXPECT_EQ(data->GetTarget(), &target);
    data->ClearTarget();  // the target died; the weak side still holds the block
    data->Release();
    EXPECT_EQ(data->GetRefCount(), 1);
    EXPECT_EQ(data->GetTarget(), nullptr);
    data->Release();  // freed here; AddressSanitizer reports a leak or a bad free otherwise
}

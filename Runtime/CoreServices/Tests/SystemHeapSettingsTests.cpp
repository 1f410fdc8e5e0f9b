#include <gtest/gtest.h>

#include <malloc.h>

#include <cstdlib>
#include <cstring>

#include "Runtime/CoreServices/Memory/SystemHeapSettings.h"
#include "Runtime/CoreServices/Memory/SanitizerSupport.h"

namespace
{
// Kept where the optimiser cannot drop the allocation.
void* volatile gBlock = nullptr;
}

// The test start-up applies the settings as the player does. A large block freed again must stay
// in the C heap (not be mapped on its own and not be trimmed), so that the next frame's block of
// the same size needs no fresh pages.
TEST(SystemHeapSettings, ALargeFreedBlockStaysInTheHeap)
{
#if ORVEX_ADDRESS_SANITIZER
    GTEST_SKIP() << "the address sanitizer's allocator stands in for the C library's heap";
#else
    EXPECT_TRUE(SystemHeapSettingsApplied());
    constexpr size_t kBlockSize = 64u * 1024u * 1024u;
    const struct mallinfo2 before = mallinfo2();
    gBlock = std::malloc(kBlockSize);
    ASSERT_NE(gBlock, nullptr);
    std::memset(gBlock, 1, kBlockSize);
    const struct mallinfo2 inUse = mallinfo2();
    std::free(gBlock);
    const struct mallinfo2 afterFree = mallinfo2();
    EXPECT_EQ(inUse.hblkhd, before.hblkhd) << "the block came from the heap, not a mapping of its own";
    EXPECT_GE(afterFree.arena, inUse.arena) << "the heap was not trimmed by the free";
    EXPECT_GE(afterFree.fordblks, kBlockSize) << "its pages stay in the heap for the next block";
#endif
}

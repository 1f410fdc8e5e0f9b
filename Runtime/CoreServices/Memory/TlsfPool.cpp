/*
 * Manages a caller-supplied memory range with two levels of free lists, so that finding a block
 * takes a few bitmap operations instead of a walk. TlsfControl sits at the start of the range,
 * followed by adjoining blocks and a zero-sized sentinel. Allocation takes a block off its list,
 * gives back what it does not need and marks the rest used; Free marks the block, merges it with
 * free neighbours and lists the result. Free blocks therefore never lie side by side, and looking
 * one block each way is enough. Nothing here takes a lock, so calls on one pool must be serialised
 * by the caller.
 */
#include "Runtime/CoreServices/Memory/TlsfPool.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "Runtime/CoreServices/Memory/MemoryConsole.h"

namespace
{
// These give sizes in steps of 8 bytes, 32 lists per first level and 25 first levels. Level 0
// covers sizes below 256; each further level covers one power of two, level 1 being 256 to 511.
constexpr int kAlignSizeLog2 = 3;
constexpr size_t kAlignSize = size_t(1) << kAlignSizeLog2;
constexpr int kSecondLevelCountLog2 = 5;
constexpr int kSecondLevelCount = 1 << kSecondLevelCountLog2;
constexpr int kFirstLevelMax = 32;
constexpr int kFirstLevelShift = kSecondLevelCountLog2 + kAlignSizeLog2;
constexpr int kFirstLevelCount = kFirstLevelMax - kFirstLevelShift + 1;
constexpr size_t kSmallBlockSize = size_t(1) << kFirstLevelShift;

// A block's size word carries two flags in its low bits: this block free, previous free.
constexpr size_t kBlockFreeBit = 1;
// Both flags fit because block sizes are multiples of 8, which leaves the low bits clear.
constexpr size_t kBlockPreviousFreeBit = 2;
}

struct TlsfBlock
{
    // Valid only while the previous block is free; otherwise the previous block's payload.
    TlsfBlock* previousPhysical;
    // Counts the payload after this word, not the word itself. The payload begins at nextFree, so
    // the links cost a used block nothing.
    size_t size;
    // Free-list links, valid only while this block is free.
    TlsfBlock* nextFree;
    TlsfBlock* previousFree;
};

namespace
{
// A used block costs only its size word, since its previousPhysical lies in the last 8 bytes of
// the block before it.
constexpr size_t kBlockHeaderOverhead = sizeof(size_t);
constexpr size_t kBlockStartOffset = offsetof(TlsfBlock, size) + sizeof(size_t);
// 24 bytes: the payload of a free block must hold its two list links and, at its end, the next
// block's previousPhysical.
constexpr size_t kBlockSizeMin = sizeof(TlsfBlock) - sizeof(TlsfBlock*);
constexpr size_t kBlockSizeMax = size_t(1) << kFirstLevelMax;
constexpr size_t kPoolOverhead = 2 * kBlockHeaderOverhead;
}

struct TlsfControl
{
    TlsfBlock nullBlock;  // the end of every free list
    // Bit i is set while secondLevelBitmap[i] is nonzero, and bit j of that word while
    // blocks[i][j] has an entry. The search relies on the bits alone to skip empty lists.
    uint32_t firstLevelBitmap;
    uint32_t secondLevelBitmap[kFirstLevelCount];
    TlsfBlock* blocks[kFirstLevelCount][kSecondLevelCount];
};

namespace
{
static_assert(sizeof(TlsfControl) + kPoolOverhead == 6552, "pool control plus sentinels");

// The builtins are undefined for 0, hence the -1.
int FindFirstSet(uint32_t word) { return word ? __builtin_ctz(word) : -1; }
int FindLastSet(size_t size) { return size ? 63 - __builtin_clzll(size) : -1; }

size_t SizeOfBlock(const TlsfBlock* block) { return block->size & ~(kBlockFreeBit | kBlockPreviousFreeBit); }
// Keeps the flags already in the word, so a header in fresh memory must be cleared first, as
// SplitBlock does.
void SetBlockSize(TlsfBlock* block, size_t size) { block->size = size | (block->size & (kBlockFreeBit | kBlockPreviousFreeBit)); }
bool BlockIsLast(const TlsfBlock* block) { return SizeOfBlock(block) == 0; }
bool BlockIsFree(const TlsfBlock* block) { return (block->size & kBlockFreeBit) != 0; }
void SetBlockFree(TlsfBlock* block) { block->size |= kBlockFreeBit; }
void SetBlockUsed(TlsfBlock* block) { block->size &= ~kBlockFreeBit; }
bool BlockPreviousIsFree(const TlsfBlock* block) { return (block->size & kBlockPreviousFreeBit) != 0; }
void SetBlockPreviousFree(TlsfBlock* block) { block->size |= kBlockPreviousFreeBit; }
void SetBlockPreviousUsed(TlsfBlock* block) { block->size &= ~kBlockPreviousFreeBit; }

TlsfBlock* BlockFromPointer(const void* pointer)
{
    return reinterpret_cast<TlsfBlock*>(const_cast<char*>(static_cast<const char*>(pointer)) - kBlockStartOffset);
}
void* PointerOfBlock(const TlsfBlock* block)
{
    return const_cast<char*>(reinterpret_cast<const char*>(block)) + kBlockStartOffset;
}
TlsfBlock* BlockAtOffset(const void* pointer, ptrdiff_t offset)
{
    return reinterpret_cast<TlsfBlock*>(const_cast<char*>(static_cast<const char*>(pointer)) + offset);
}
// The next header starts 8 bytes before this payload ends. A payload at 0x1000 of size 24 puts it
// at 0x1010, with its size word at 0x1018 and its payload at 0x1020. The sentinel must not be
// passed, as nothing follows it.
TlsfBlock* NextBlock(const TlsfBlock* block)
{
    return BlockAtOffset(PointerOfBlock(block), static_cast<ptrdiff_t>(SizeOfBlock(block) - kBlockHeaderOverhead));
}
TlsfBlock* LinkNextBlock(TlsfBlock* block)
{
    TlsfBlock* next = NextBlock(block);
    next->previousPhysical = block;
    return next;
}
// The free state is recorded twice: in the block, and in its successor as a flag with a back link.
// Putting the block on a list is left to the caller.
void MarkBlockFree(TlsfBlock* block)
{
    TlsfBlock* next = LinkNextBlock(block);
    SetBlockPreviousFree(next);
    SetBlockFree(block);
}
void MarkBlockUsed(TlsfBlock* block)
{
    SetBlockPreviousUsed(NextBlock(block));
    SetBlockUsed(block);
}

// Both roundings need a power-of-two alignment.
size_t AlignUp(size_t value, size_t alignment) { return (value + (alignment - 1)) & ~(alignment - 1); }
size_t AlignDown(size_t value, size_t alignment) { return value - (value & (alignment - 1)); }
char* AlignPointer(char* pointer, size_t alignment)
{
    return reinterpret_cast<char*>(AlignUp(reinterpret_cast<uintptr_t>(pointer), alignment));
}

// 0 for a size of 0 or one too large for a pool.
size_t AdjustRequestSize(size_t size, size_t alignment)
{
    if (size == 0 || size >= kBlockSizeMax)
        return 0;
    // A request for 1 byte rounds to 8 and is then raised to 24, so that the block can carry the
    // free-list data once it is freed.
    size_t aligned = AlignUp(size, alignment);
    return aligned < kBlockSizeMax ? std::max(aligned, kBlockSizeMin) : 0;
}

// Finds the list whose range holds the size. For 1000 the highest set bit is 9, so firstLevel is 9
// - 7 = 2; 1000 >> 4 = 62 without its top bit gives secondLevel 30, the list for 992 to 1007.
void MappingInsert(size_t size, int& firstLevel, int& secondLevel)
{
    if (size < kSmallBlockSize)
    {
        firstLevel = 0;
        secondLevel = static_cast<int>(size) / static_cast<int>(kSmallBlockSize / kSecondLevelCount);
        return;
    }
    int last = FindLastSet(size);
    secondLevel = static_cast<int>(size >> (last - kSecondLevelCountLog2)) ^ (1 << kSecondLevelCountLog2);
    firstLevel = last - (kFirstLevelShift - 1);
}

// Rounds up to the next list so that any block found there is large enough.
void MappingSearch(size_t size, int& firstLevel, int& secondLevel)
{
    // For 1000 this adds 15, and 1015 maps to list 31 of level 2, where blocks have at least 1008
    // bytes. List 30 could offer one of 992, which is too small.
    if (size >= kSmallBlockSize)
        size += (size_t(1) << (FindLastSet(size) - kSecondLevelCountLog2)) - 1;
    MappingInsert(size, firstLevel, secondLevel);
}

// Takes the first nonempty list at or above the given one, in the same level if possible, else in
// the lowest higher level with an entry. Both levels are updated to where the block was found,
// because RemoveFreeBlock needs that list.
TlsfBlock* SearchSuitableBlock(TlsfControl* control, int& firstLevel, int& secondLevel)
{
    uint32_t secondMap = control->secondLevelBitmap[firstLevel] & (~0u << secondLevel);
    if (secondMap == 0)
    {
        // Shifting a 32-bit value by 32 is undefined, hence the test.
        uint32_t firstMap = firstLevel + 1 >= 32 ? 0 : control->firstLevelBitmap & (~0u << (firstLevel + 1));
        if (firstMap == 0)
            return nullptr;
        firstLevel = FindFirstSet(firstMap);
        secondMap = control->secondLevelBitmap[firstLevel];
    }
    secondLevel = FindFirstSet(secondMap);
    return control->blocks[firstLevel][secondLevel];
}

void RemoveFreeBlock(TlsfControl* control, TlsfBlock* block, int firstLevel, int secondLevel)
{
    TlsfBlock* previous = block->previousFree;
    TlsfBlock* next = block->nextFree;
    // No null tests are needed: at either end of the list the write lands in nullBlock.
    next->previousFree = previous;
    previous->nextFree = next;
    if (control->blocks[firstLevel][secondLevel] == block)
    {
        control->blocks[firstLevel][secondLevel] = next;
        if (next == &control->nullBlock)
        {
            // The bits must go with the last entry, or a later search would pick the empty list
            // and come back with nullBlock.
            control->secondLevelBitmap[firstLevel] &= ~(1u << secondLevel);
            if (control->secondLevelBitmap[firstLevel] == 0)
                control->firstLevelBitmap &= ~(1u << firstLevel);
        }
    }
}

// Adds at the head, so within a list the block inserted last is taken first.
void InsertFreeBlock(TlsfControl* control, TlsfBlock* block, int firstLevel, int secondLevel)
{
    TlsfBlock* current = control->blocks[firstLevel][secondLevel];
    block->nextFree = current;
    block->previousFree = &control->nullBlock;
    current->previousFree = block;
    control->blocks[firstLevel][secondLevel] = block;
    control->firstLevelBitmap |= 1u << firstLevel;
    control->secondLevelBitmap[firstLevel] |= 1u << secondLevel;
}

// Derives the list from the block's size, so it must run before a merge changes that size.
void RemoveBlock(TlsfControl* control, TlsfBlock* block)
{
    int firstLevel, secondLevel;
    MappingInsert(SizeOfBlock(block), firstLevel, secondLevel);
    RemoveFreeBlock(control, block, firstLevel, secondLevel);
}

void InsertBlock(TlsfControl* control, TlsfBlock* block)
{
    int firstLevel, secondLevel;
    MappingInsert(SizeOfBlock(block), firstLevel, secondLevel);
    InsertFreeBlock(control, block, firstLevel, secondLevel);
}

// The rest must make a block of its own: an 8-byte size word and at least 24 bytes of payload.
bool BlockCanSplit(const TlsfBlock* block, size_t size) { return SizeOfBlock(block) >= sizeof(TlsfBlock) + size; }

// Cuts the block after size bytes and marks the tail free, but lists neither part. Splitting 200
// bytes at 64 leaves a tail of 200 - 72 = 128. The caller sets the tail's previous-free flag to
// suit the front part.
TlsfBlock* SplitBlock(TlsfBlock* block, size_t size)
{
    TlsfBlock* remaining = BlockAtOffset(PointerOfBlock(block), static_cast<ptrdiff_t>(size - kBlockHeaderOverhead));
    size_t remainingSize = SizeOfBlock(block) - (size + kBlockHeaderOverhead);
    remaining->size = 0;
    SetBlockSize(remaining, remainingSize);
    SetBlockSize(block, size);
    MarkBlockFree(remaining);
    return remaining;
}

// The absorbed size word becomes payload, hence the extra 8 bytes. Adding to the raw word keeps
// the flags, and the block behind gets its new back link.
TlsfBlock* AbsorbBlock(TlsfBlock* previous, TlsfBlock* block)
{
    previous->size += SizeOfBlock(block) + kBlockHeaderOverhead;
    LinkNextBlock(previous);
    return previous;
}

TlsfBlock* MergePrevious(TlsfControl* control, TlsfBlock* block)
{
    if (!BlockPreviousIsFree(block))
        return block;
    TlsfBlock* previous = block->previousPhysical;
    RemoveBlock(control, previous);
    return AbsorbBlock(previous, block);
}

// Stops at the end of the pool without a special test, because the sentinel is marked used.
TlsfBlock* MergeNext(TlsfControl* control, TlsfBlock* block)
{
    TlsfBlock* next = NextBlock(block);
    if (!BlockIsFree(next))
        return block;
    RemoveBlock(control, next);
    return AbsorbBlock(block, next);
}

// For a block already off its list but still marked free. The tail needs no merge, since the block
// behind a free one is in use.
void TrimFree(TlsfControl* control, TlsfBlock* block, size_t size)
{
    if (!BlockCanSplit(block, size))
        return;
    TlsfBlock* remaining = SplitBlock(block, size);
    LinkNextBlock(block);
    SetBlockPreviousFree(remaining);
    InsertBlock(control, remaining);
}

// For a live block: the tail may touch a free block here, so it is merged before it is listed.
void TrimUsed(TlsfControl* control, TlsfBlock* block, size_t size)
{
    if (!BlockCanSplit(block, size))
        return;
    TlsfBlock* remaining = SplitBlock(block, size);
    SetBlockPreviousUsed(remaining);
    remaining = MergeNext(control, remaining);
    InsertBlock(control, remaining);
}

// Turns the gap before an aligned payload into a listed free block and returns the part behind it.
// The gap also pays for the returned block's size word, so a gap of 40 leaves a free block of 32.
TlsfBlock* TrimFreeLeading(TlsfControl* control, TlsfBlock* block, size_t size)
{
    if (!BlockCanSplit(block, size))
        return block;
    TlsfBlock* remaining = SplitBlock(block, size - kBlockHeaderOverhead);
    SetBlockPreviousFree(remaining);
    LinkNextBlock(block);
    InsertBlock(control, block);
    return remaining;
}

TlsfBlock* LocateFree(TlsfControl* control, size_t size)
{
    if (size == 0)
        return nullptr;
    int firstLevel = 0, secondLevel = 0;
    MappingSearch(size, firstLevel, secondLevel);
    // Rounding up a size close to 4 GB can lead past the last level.
    if (firstLevel >= kFirstLevelCount)
        return nullptr;
    TlsfBlock* block = SearchSuitableBlock(control, firstLevel, secondLevel);
    if (block == nullptr || block == &control->nullBlock)
        return nullptr;
    RemoveFreeBlock(control, block, firstLevel, secondLevel);
    return block;
}

void* PrepareUsed(TlsfControl* control, TlsfBlock* block, size_t size)
{
    if (block == nullptr)
        return nullptr;
    // Trimming comes first, because MarkBlockUsed clears the previous-free flag in whatever block
    // follows, and that must be the tail.
    TrimFree(control, block, size);
    MarkBlockUsed(block);
    return PointerOfBlock(block);
}

bool PointerIsAligned(const void* pointer, size_t alignment)
{
    return (reinterpret_cast<uintptr_t>(pointer) & (alignment - 1)) == 0;
}
}

size_t TlsfPool::ControlAndSentinelBytes()
{
    return sizeof(TlsfControl) + kPoolOverhead;
}

size_t TlsfPool::MinimumPoolBytes()
{
    return ControlAndSentinelBytes() + kBlockSizeMin;
}

// Builds the control data inside the caller's memory, which must be 8-byte aligned, and makes the
// rest one free block. The handle is the address of that memory, so it must outlive the pool.
TlsfPool::Handle TlsfPool::Create(void* memory, size_t bytes)
{
    if (bytes < MinimumPoolBytes())
    {
        PrintMemoryConsole("tlsf_create: Pool size must be at least %d bytes.\n", static_cast<int>(MinimumPoolBytes()));
        return nullptr;
    }
    TlsfControl* control = static_cast<TlsfControl*>(memory);
    control->nullBlock.nextFree = &control->nullBlock;
    control->nullBlock.previousFree = &control->nullBlock;
    control->firstLevelBitmap = 0;
    for (int i = 0; i < kFirstLevelCount; ++i)
    {
        control->secondLevelBitmap[i] = 0;
        for (int j = 0; j < kSecondLevelCount; ++j)
            control->blocks[i][j] = &control->nullBlock;
    }

    char* poolMemory = static_cast<char*>(memory) + sizeof(TlsfControl);
    // Two size words come off as well, one for the first block and one for the sentinel.
    size_t poolBytes = AlignDown(bytes - sizeof(TlsfControl) - kPoolOverhead, kAlignSize);
    poolBytes = std::min(poolBytes, kBlockSizeMax);
    // The first block's header starts 8 bytes before the pool: its previous-block field is
    // never used because nothing precedes it.
    TlsfBlock* block = BlockAtOffset(poolMemory, -static_cast<ptrdiff_t>(kBlockHeaderOverhead));
    block->size = poolBytes;
    SetBlockFree(block);
    // Keeps MergePrevious from looking in front of the pool.
    SetBlockPreviousUsed(block);
    InsertBlock(control, block);
    // A zero-sized used sentinel ends the pool.
    TlsfBlock* sentinel = LinkNextBlock(block);
    // LinkNextBlock wrote only the back link; storing 0 also clears any flag bits left in the
    // memory.
    sentinel->size = 0;
    SetBlockUsed(sentinel);
    SetBlockPreviousFree(sentinel);
    return control;
}

// The alignment must be a power of two. A size of 0 or one too large reaches LocateFree as 0 and
// ends as null.
void* TlsfPool::AllocateAligned(Handle control, size_t alignment, size_t size)
{
    size_t adjusted = AdjustRequestSize(size, kAlignSize);
    // A leading gap must be able to hold a free block of its own.
    const size_t gapMinimum = sizeof(TlsfBlock);
    size_t sizeWithGap = AdjustRequestSize(adjusted + alignment + gapMinimum, alignment);
    // Above 8-byte alignment the search asks for the largest gap in addition; what is left over
    // goes back to the lists.
    size_t searchSize = (adjusted != 0 && alignment > kAlignSize) ? sizeWithGap : adjusted;

    TlsfBlock* block = LocateFree(control, searchSize);
    if (block != nullptr)
    {
        char* pointer = static_cast<char*>(PointerOfBlock(block));
        char* aligned = AlignPointer(pointer, alignment);
        size_t gap = static_cast<size_t>(aligned - pointer);
        if (gap != 0 && gap < gapMinimum)
        {
            // A gap below 32 bytes cannot become a block, so the pointer moves to a later aligned
            // address. With alignment 16 and a gap of 8 the offset is 24, and rounding up makes
            // the gap 40.
            size_t offset = std::max(gapMinimum - gap, alignment);
            aligned = AlignPointer(aligned + offset, alignment);
            gap = static_cast<size_t>(aligned - pointer);
        }
        if (gap != 0)
            block = TrimFreeLeading(control, block, gap);
    }
    return PrepareUsed(control, block, adjusted);
}

// The pointer is not checked: it must be a live one from this pool. Marking comes first, so that
// the merges see current flags and links; listing comes last, since the merged size decides the
// list.
void TlsfPool::Free(Handle control, void* pointer)
{
    if (pointer == nullptr)
        return;
    TlsfBlock* block = BlockFromPointer(pointer);
    MarkBlockFree(block);
    block = MergePrevious(control, block);
    block = MergeNext(control, block);
    InsertBlock(control, block);
}

// When a nonzero size yields null, the old block is untouched and still belongs to the caller.
void* TlsfPool::ReallocateAligned(Handle control, void* pointer, size_t alignment, size_t size)
{
    if (pointer != nullptr && size == 0)
    {
        Free(control, pointer);
        return nullptr;
    }
    if (pointer == nullptr)
        return AllocateAligned(control, alignment, size);

    TlsfBlock* block = BlockFromPointer(pointer);
    TlsfBlock* next = NextBlock(block);
    size_t currentSize = SizeOfBlock(block);
    // The room if the next block were absorbed, its size word included: 64 bytes beside a free 32
    // make 104.
    size_t combinedSize = currentSize + SizeOfBlock(next) + kBlockHeaderOverhead;
    size_t adjusted = AdjustRequestSize(size, kAlignSize);
    if (adjusted == 0)
        return nullptr;
    bool fitsInPlace = adjusted <= currentSize || (BlockIsFree(next) && adjusted <= combinedSize);
    if (!fitsInPlace || !PointerIsAligned(pointer, alignment))
    {
        // The old block stays live until the copy is done, so the pool must hold both for a
        // moment.
        void* moved = AllocateAligned(control, alignment, size);
        if (moved != nullptr)
        {
            memcpy(moved, pointer, std::min(currentSize, size));
            Free(control, pointer);
        }
        return moved;
    }
    if (adjusted > currentSize)
    {
        MergeNext(control, block);
        // The block behind the absorbed one still records a free predecessor; this clears that
        // flag.
        MarkBlockUsed(block);
    }
    // Needed after growing too, because the merge takes in the whole neighbour.
    TrimUsed(control, block, adjusted);
    return pointer;
}

// Reports the payload capacity, which can exceed the requested size through rounding.
size_t TlsfPool::BlockSize(const void* pointer)
{
    return pointer ? SizeOfBlock(BlockFromPointer(pointer)) : 0;
}

// Counts broken rules, 0 meaning that none was found. Only the free lists are walked, so used
// blocks are seen just where they follow a free one.
int TlsfPool::Check(Handle control)
{
    int problems = 0;
    for (int i = 0; i < kFirstLevelCount; ++i)
        for (int j = 0; j < kSecondLevelCount; ++j)
        {
            bool firstBit = (control->firstLevelBitmap >> i & 1) != 0;
            bool secondBit = (control->secondLevelBitmap[i] >> j & 1) != 0;
            TlsfBlock* block = control->blocks[i][j];
            problems += (!firstBit && control->secondLevelBitmap[i] != 0) ? 1 : 0;
            if (!secondBit)
            {
                problems += block != &control->nullBlock ? 1 : 0;
                continue;
            }
            problems += (control->secondLevelBitmap[i] == 0 || block == &control->nullBlock) ? 1 : 0;
            for (; block != &control->nullBlock; block = block->nextFree)
            {
                int firstLevel, secondLevel;
                MappingInsert(SizeOfBlock(block), firstLevel, secondLevel);
                problems += BlockIsFree(block) ? 0 : 1;
                problems += BlockPreviousIsFree(block) ? 1 : 0;           // free neighbours merge
                problems += BlockIsFree(NextBlock(block)) ? 1 : 0;
                problems += BlockPreviousIsFree(NextBlock(block)) ? 0 : 1;
                problems += SizeOfBlock(block) >= kBlockSizeMin ? 0 : 1;
                // RemoveBlock recomputes the list from the size, so a block filed elsewhere could
                // not be taken off correctly.
                problems += (firstLevel == i && secondLevel == j) ? 0 : 1;
            }
        }
    return problems;
}

// Visits free and used blocks in address order, from the same first header that Create lays out to
// the zero-sized sentinel.
void TlsfPool::WalkAndPrint(Handle control)
{
    char* poolMemory = reinterpret_cast<char*>(control) + sizeof(TlsfControl);
    TlsfBlock* block = BlockAtOffset(poolMemory, -static_cast<ptrdiff_t>(kBlockHeaderOverhead));
    while (block != nullptr && !BlockIsLast(block))
    {
        PrintMemoryConsole("\t%p %s size: %x (%p)\n", PointerOfBlock(block), BlockIsFree(block) ? "free" : "used",
                           static_cast<unsigned>(SizeOfBlock(block)), static_cast<void*>(block));
        block = NextBlock(block);
    }
}

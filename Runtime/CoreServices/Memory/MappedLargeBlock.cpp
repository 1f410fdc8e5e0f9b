#include "Runtime/CoreServices/Memory/MappedLargeBlock.h"

#include <cstring>

#include "Runtime/CoreServices/Memory/AlignedBlockHeader.h"
#include "Runtime/CoreServices/Memory/SanitizerSupport.h"

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#define ORVEX_MAPPED_LARGE_BLOCKS 1
#else
#define ORVEX_MAPPED_LARGE_BLOCKS 0
#endif


namespace MappedLargeBlock
{
#if ORVEX_MAPPED_LARGE_BLOCKS
namespace
{
// Skip 16: filler word (here the mapping's length), skip count, size header, block.
constexpr size_t kHeaderSkip = 16;

size_t PageSize()
{
    static const size_t size = size_t(sysconf(_SC_PAGESIZE));
    return size;
}

size_t RoundUp(size_t value, size_t step)
{
    return (value + step - 1) & ~(step - 1);
}

// The block's bytes rounded to whole 2 MB pages, so that its last pages can be huge too.
size_t MappingBytesFor(size_t size)
{
    return PageSize() + RoundUp(size, kDataAlignment);
}

char* BaseOf(const void* pointer)
{
    return const_cast<char*>(static_cast<const char*>(pointer)) - PageSize();
}

void WriteMappingBytes(void* pointer, size_t bytes)
{
    uint64_t word = bytes;
    memcpy(static_cast<char*>(pointer) - AlignedBlockHeader::kHeaderSize - kHeaderSkip, &word, sizeof(word));
}

void AdviseHuge(void* pointer, size_t bytes)
{
#if defined(MADV_HUGEPAGE)
    madvise(pointer, bytes, MADV_HUGEPAGE);
#else
    (void)pointer;
    (void)bytes;
#endif
}

// The block's usable bytes are [0, size); the rest of its capacity is poisoned for the
// address sanitizer, as the C library's redzones would be.
void MarkUsable(void* pointer, size_t size)
{
    ORVEX_UNPOISON_MEMORY(pointer, size);
    ORVEX_POISON_MEMORY(static_cast<char*>(pointer) + size, CapacityOf(pointer) - size);
}
}

bool Serves(size_t size)
{
    return size >= kThreshold;
}

void* Map(size_t size, size_t alignment)
{
    if (size > (size_t(1) << 56) || alignment > (size_t(1) << 40))
        return nullptr;
    const size_t page = PageSize();
    const size_t dataAlignment = alignment > kDataAlignment ? alignment : kDataAlignment;
    const size_t mappingBytes = MappingBytesFor(size);
    const size_t reservedBytes = mappingBytes + dataAlignment;
    void* reserved = mmap(nullptr, reservedBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (reserved == MAP_FAILED)
        return nullptr;
    char* const first = static_cast<char*>(reserved);
    char* const data = reinterpret_cast<char*>(RoundUp(reinterpret_cast<uintptr_t>(first) + page, dataAlignment));
    char* const base = data - page;
    // The unaligned ends of the reservation go back at once.
    if (base > first)
        munmap(first, size_t(base - first));
    char* const end = base + mappingBytes;
    if (end < first + reservedBytes)
        munmap(end, size_t(first + reservedBytes - end));
    // Before the first touch: a page faulted in small stays small. The header page too, so that
    // the mapping stays one piece the system can resize or move as a whole.
    AdviseHuge(base, mappingBytes);
    void* pointer = AlignedBlockHeader::Write(data - AlignedBlockHeader::kHeaderSize - kHeaderSkip, kHeaderSkip, size);
    WriteMappingBytes(pointer, mappingBytes);
    MarkUsable(pointer, size);
    return pointer;
}

size_t MappingBytesOf(const void* pointer)
{
    uint64_t word;
    memcpy(&word, static_cast<const char*>(pointer) - AlignedBlockHeader::kHeaderSize - kHeaderSkip, sizeof(word));
    return size_t(word);
}

size_t CapacityOf(const void* pointer)
{
    return MappingBytesOf(pointer) - PageSize();
}

void SetSize(void* pointer, size_t size)
{
    AlignedBlockHeader::SetWord(pointer, (uint64_t(size) << 1) | 1);
    MarkUsable(pointer, size);
}

bool ResizeInPlace(void* pointer, size_t size)
{
    if (size > (size_t(1) << 56))
        return false;
    const size_t oldBytes = MappingBytesOf(pointer);
    const size_t newBytes = MappingBytesFor(size);
    char* const base = BaseOf(pointer);
    // Shadow left poisoned over pages given back would wrongly flag whatever is mapped there next.
    if (newBytes < oldBytes)
        ORVEX_UNPOISON_MEMORY(base + newBytes, oldBytes - newBytes);
    if (newBytes != oldBytes && mremap(base, oldBytes, newBytes, 0) == MAP_FAILED)
        return false;
    WriteMappingBytes(pointer, newBytes);
    SetSize(pointer, size);
    return true;
}

bool MovePages(void* pointer, size_t size, size_t mappingBytes, void* destination)
{
    const uint64_t destinationWord = AlignedBlockHeader::WordOf(destination);
    const size_t destinationBytes = MappingBytesOf(destination);
    char* const destinationBase = BaseOf(destination);
    // Shadow left poisoned over addresses given back would wrongly flag whatever is mapped there next.
    ORVEX_UNPOISON_MEMORY(pointer, mappingBytes - PageSize());
    // The pages move into the destination's place (replacing its untouched mapping) and the
    // mapping grows there, in one call: the block stays one mapping, its huge pages whole.
    if (mremap(BaseOf(pointer), mappingBytes, destinationBytes, MREMAP_MAYMOVE | MREMAP_FIXED, destinationBase) ==
        MAP_FAILED)
    {
        // The destination may be gone after a failed move; remade, it takes a copy.
        if (mmap(destinationBase, destinationBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1,
                 0) == MAP_FAILED)
            return false;
        AdviseHuge(destinationBase, destinationBytes);
        memcpy(destination, pointer, size);
        Unmap(pointer, mappingBytes);
    }
    AlignedBlockHeader::SetWord(destination, destinationWord);
    WriteMappingBytes(destination, destinationBytes);
    MarkUsable(destination, AlignedBlockHeader::SizeOf(destination));
    return true;
}

void Unmap(void* pointer, size_t mappingBytes)
{
    ORVEX_UNPOISON_MEMORY(pointer, mappingBytes - PageSize());
    munmap(BaseOf(pointer), mappingBytes);
}

void Retain(void* pointer)
{
#if defined(MADV_FREE)
    madvise(pointer, CapacityOf(pointer), MADV_FREE);
#endif
    ORVEX_POISON_MEMORY(pointer, CapacityOf(pointer));
}

void Reuse(void* pointer, size_t size)
{
    SetSize(pointer, size);
}
#else
bool Serves(size_t)
{
    return false;
}
void* Map(size_t, size_t)
{
    return nullptr;
}
size_t CapacityOf(const void*)
{
    return 0;
}
size_t MappingBytesOf(const void*)
{
    return 0;
}
void SetSize(void*, size_t) {}
bool ResizeInPlace(void*, size_t)
{
    return false;
}
bool MovePages(void*, size_t, size_t, void*)
{
    return false;
}
void Unmap(void*, size_t) {}
void Retain(void*) {}
void Reuse(void*, size_t) {}
#endif
}

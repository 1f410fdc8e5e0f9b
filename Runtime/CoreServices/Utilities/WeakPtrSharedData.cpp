/*
 * Pairs the class's own new and delete: new returns a pointer 16 bytes into its allocation, and
 * delete steps back the same distance to recover the label and the real start of the block.
 */
#include "Runtime/CoreServices/Utilities/WeakPtrSharedData.h"

#include <cstring>

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"

namespace
{
// The label rides in front of the block so the sized-less delete can free it correctly.
constexpr size_t kHeaderSize = 16;
}

// Because this is noexcept, a null return makes the new expression yield null without running the
// constructor.
void* WeakPtrSharedData::operator new(size_t size, MemoryLabel label) noexcept
{
    void* block = AllocateLabeled(size + kHeaderSize, label, 16, "", __LINE__);
    if (block == nullptr)
        return nullptr;
    std::memcpy(block, &label, sizeof(label));
    return static_cast<char*>(block) + kHeaderSize;
}

void WeakPtrSharedData::operator delete(void* pointer)
{
    if (pointer == nullptr)
        return;
    void* block = static_cast<char*>(pointer) - kHeaderSize;
    MemoryLabel label;
    std::memcpy(&label, block, sizeof(label));
    FreeLabeled(block, label);
}

void WeakPtrSharedData::operator delete(void* pointer, MemoryLabel)
{
    WeakPtrSharedData::operator delete(pointer);
}

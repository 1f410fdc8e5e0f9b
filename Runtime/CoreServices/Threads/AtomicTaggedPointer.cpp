/*
 * Builds every operation on one 128-bit compare-and-swap, so the pointer and tag are never seen
 * half updated. Pack and Unpack convert between the pair and the unit. A failed CompareAndSwap
 * refreshes the caller's copy, and Exchange and PushChainIfTag retry with it without a separate
 * load.
 */
#include "Runtime/CoreServices/Threads/AtomicTaggedPointer.h"

#include "Runtime/CoreServices/Threads/AtomicNode.h"

// cmpxchg16b faults on an operand that is not 16-byte aligned.
static_assert(sizeof(AtomicTaggedPointer) == 16 && alignof(AtomicTaggedPointer) == 16);
static_assert(sizeof(void*) == 8, "the tagged pointer packs a 64-bit pointer");

AtomicTaggedPointer::Unit AtomicTaggedPointer::Pack(TaggedPointer value)
{
    return static_cast<Unit>(reinterpret_cast<uintptr_t>(value.pointer)) | (static_cast<Unit>(value.tag) << 64);
}

TaggedPointer AtomicTaggedPointer::Unpack(Unit unit)
{
    return {reinterpret_cast<void*>(static_cast<uintptr_t>(unit)), static_cast<uint64_t>(unit >> 64)};
}

TaggedPointer AtomicTaggedPointer::Load()
{
    // A compare-and-swap of 0 for 0 reads the whole unit atomically and changes nothing.
    return Unpack(__sync_val_compare_and_swap(&m_Unit, Unit(0), Unit(0)));
}

void AtomicTaggedPointer::Store(void* pointer, uint64_t tag)
{
    Unit desired = Pack({pointer, tag});
    Unit seen = __sync_val_compare_and_swap(&m_Unit, Unit(0), Unit(0));
    for (;;)
    {
        // A failed swap returns the value actually held, which becomes the next guess, so the loop
        // ends once no other thread writes in between.
        Unit previous = __sync_val_compare_and_swap(&m_Unit, seen, desired);
        if (previous == seen)
            return;
        seen = previous;
    }
}

bool AtomicTaggedPointer::CompareAndSwap(TaggedPointer& expected, TaggedPointer desired)
{
    Unit expectedUnit = Pack(expected);
    Unit previous = __sync_val_compare_and_swap(&m_Unit, expectedUnit, Pack(desired));
    if (previous == expectedUnit)
        return true;
    expected = Unpack(previous);
    return false;
}

void* AtomicTaggedPointer::Exchange(uint64_t newTag)
{
    TaggedPointer seen = Load();
    while (!CompareAndSwap(seen, {nullptr, newTag}))
    {
    }
    return seen.pointer;
}

bool AtomicTaggedPointer::PushChainIfTag(AtomicNode* first, AtomicNode* last, uint64_t expectedTag)
{
    TaggedPointer seen = Load();
    while (seen.tag == expectedTag)
    {
        // Linked again on each attempt, because a failed swap may have brought in a different head
        // pointer.
        last->StoreNext(static_cast<AtomicNode*>(seen.pointer));
        if (CompareAndSwap(seen, {first, expectedTag}))
            return true;
    }
    return false;
}

void* AtomicTaggedPointer::TakePointerIfUnchanged(void* expectedPointer, uint64_t expectedTag)
{
    TaggedPointer expected{expectedPointer, expectedTag};
    // {p, 5} becomes {null, 6}, so a second take or a PushChainIfTag that still expects tag 5
    // fails.
    if (CompareAndSwap(expected, {nullptr, expectedTag + 1}))
        return expectedPointer;
    return nullptr;
}

#pragma once

#include <cstdint>

struct AtomicNode;

// A pointer and a 64-bit tag that change together, as one 128-bit unit (cmpxchg16b). Every
// access goes through the 128-bit compare-and-swap, which is also a full barrier.
struct TaggedPointer
{
    void* pointer;
    uint64_t tag;
};

class alignas(16) AtomicTaggedPointer
{
public:
    AtomicTaggedPointer() = default;
    AtomicTaggedPointer(const AtomicTaggedPointer&) = delete;
    AtomicTaggedPointer& operator=(const AtomicTaggedPointer&) = delete;

    void Clear() { Store(nullptr, 0); }
    void Store(void* pointer, uint64_t tag);

    uint64_t LoadTag() { return Load().tag; }
    void* LoadPointer() { return Load().pointer; }
    TaggedPointer Load();

    // Swaps in {null, newTag}; returns the pointer it held.
    void* Exchange(uint64_t newTag);

    // Replaces expected with desired when the unit still holds expected; otherwise loads
    // what it holds into expected.
    bool CompareAndSwap(TaggedPointer& expected, TaggedPointer desired);

    // While the tag equals expectedTag: links last to the held pointer and makes first the
    // pointer (the tag stays). False as soon as the tag differs.
    bool PushChainIfTag(AtomicNode* first, AtomicNode* last, uint64_t expectedTag);

    // Takes the pointer when the unit still holds {expectedPointer, expectedTag}, leaving
    // {null, expectedTag + 1}. The taken pointer, or null when the unit had changed.
    void* TakePointerIfUnchanged(void* expectedPointer, uint64_t expectedTag);

private:
    using Unit = unsigned __int128;

    static Unit Pack(TaggedPointer value);
    static TaggedPointer Unpack(Unit unit);

    Unit m_Unit = 0;  // low half the pointer, high half the tag
};

/*
 * Implements the shared text handle with an atomic count kept just in front of the characters.
 * Assigning a C string first looks for a common text and allocates a counted block if there is
 * none; copying a handle raises the count, and releasing lowers it and frees the block at zero.
 * Every path that touches a header must first rule out common texts, because those have none.
 */
#include "Runtime/ObjectModel/Serialize/SharedString.h"

#include <atomic>

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeCommonStrings.h"

namespace
{
constexpr uint32_t kSharedStringCountMask = 0xFFFFu;
constexpr size_t kSharedStringHeaderSize = 4;

// Steps back from the characters to the header. The block is requested with 16-byte alignment, so
// the header at its start is suitably aligned for atomic access.
std::atomic_ref<uint32_t> SharedStringHeader(const char* text)
{
    return std::atomic_ref<uint32_t>(*reinterpret_cast<uint32_t*>(const_cast<char*>(text) - kSharedStringHeaderSize));
}

// The extra 5 bytes are the header and the closing zero, so "abc" takes 8. If the allocation
// fails, the result is the shared empty text, which needs no release.
const char* AllocateCountedText(const char* text, size_t length, MemoryLabel label)
{
    uint8_t* block = static_cast<uint8_t*>(AllocateLabeled(length + 5, label, 16, "", __LINE__));
    if (block == nullptr)
        return kCommonStringEmpty;
    uint32_t header = 1u | (static_cast<uint32_t>(label) << 16);
    std::memcpy(block, &header, sizeof(header));
    std::memcpy(block + kSharedStringHeaderSize, text, length);
    block[kSharedStringHeaderSize + length] = 0;
    return reinterpret_cast<const char*>(block + kSharedStringHeaderSize);
}

// Takes one more reference to a counted text. The count has 16 bits: a text already held
// 65535 times is copied instead, so the count never runs into the label bits.
const char* AcquireCountedText(const char* text)
{
    std::atomic_ref<uint32_t> header = SharedStringHeader(text);
    uint32_t current = header.load();
    while ((current & kSharedStringCountMask) != kSharedStringCountMask)
    {
        // On failure this reloads current, so the loop tests the full count again before the next
        // try.
        if (header.compare_exchange_weak(current, current + 1))
            return text;
    }
    return AllocateCountedText(text, std::strlen(text), static_cast<MemoryLabel>(current >> 16));
}
}  // namespace

SharedString::SharedString() : m_Text(kCommonStringEmpty)
{
}

SharedString::SharedString(const char* text, MemoryLabel label) : m_Text(kCommonStringEmpty)
{
    AssignCString(text, label);
}

SharedString::SharedString(const SharedString& other) : m_Text(kCommonStringEmpty)
{
    Assign(other);
}

SharedString& SharedString::operator=(const SharedString& other)
{
    Assign(other);
    return *this;
}

SharedString::~SharedString()
{
    Release();
}

// Leaves m_Text pointing at text that may be gone; a caller that lives on must set it right after.
void SharedString::Release()
{
    if (IsCommonStringPointer(m_Text))
        return;
    // The value before the subtraction decides: a count of 1 there means this was the last holder.
    // The label comes from the same value, so the header is not read again.
    uint32_t previous = SharedStringHeader(m_Text).fetch_sub(1);
    if ((previous & kSharedStringCountMask) == 1)
        FreeLabeled(const_cast<char*>(m_Text) - kSharedStringHeaderSize, static_cast<MemoryLabel>(previous >> 16));
}

void SharedString::Clear()
{
    Release();
    m_Text = kCommonStringEmpty;
}

void SharedString::Assign(const SharedString& other)
{
    if (this == &other || m_Text == other.m_Text)
        return;
    const char* shared = IsCommonStringPointer(other.m_Text) ? other.m_Text : AcquireCountedText(other.m_Text);
    Release();
    m_Text = shared;
}

void SharedString::AssignCString(const char* text, MemoryLabel label)
{
    const char* replacement = kCommonStringEmpty;
    if (text != nullptr && text[0] != 0)
    {
        if (const char* common = FindCommonString(text))
            replacement = common;
        else
            replacement = AllocateCountedText(text, std::strlen(text), label);
    }
    // Released after the replacement is built, since text may point into this string's own block.
    Release();
    m_Text = replacement;
}

uint32_t SharedString::GetReferenceCount() const
{
    if (IsCommonStringPointer(m_Text))
        return 0;
    return SharedStringHeader(m_Text).load() & kSharedStringCountMask;
}

/*
 * Keeps one tagged value together with the heap data it owns. Every setter first calls Reset, and
 * the two that allocate set the type only once their memory is there, so a failed SetString or
 * SetArray leaves the argument as none.
 */
#include "Runtime/CoreServices/Messaging/NativeMessageArgument.h"

#include <cstring>
#include <new>
#include <utility>

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"

namespace
{
constexpr MemoryLabel kArgumentLabel = kMemDefault;
}

NativeMessageArgument::NativeMessageArgument(NativeMessageArgument&& other) noexcept
{
    *this = std::move(other);
}

NativeMessageArgument& NativeMessageArgument::operator=(NativeMessageArgument&& other) noexcept
{
    // Without this test a self-move would free its own contents in Reset and then copy the emptied
    // fields.
    if (this == &other)
        return *this;
    Reset();
    m_Type = other.m_Type;
    m_Integer = other.m_Integer;
    m_Float = other.m_Float;
    m_StringLength = other.m_StringLength;
    m_StringBytes = other.m_StringBytes;
    m_ArrayCount = other.m_ArrayCount;
    m_ArrayElements = other.m_ArrayElements;
    // The source gives up both pointers, or its destructor would free what this argument now owns.
    other.m_Type = kNone;
    other.m_StringBytes = nullptr;
    other.m_StringLength = 0;
    other.m_ArrayElements = nullptr;
    other.m_ArrayCount = 0;
    return *this;
}

void NativeMessageArgument::SetInteger(int32_t value)
{
    Reset();
    m_Type = kInteger;
    m_Integer = value;
}

void NativeMessageArgument::SetFloat(float value)
{
    Reset();
    m_Type = kFloat;
    m_Float = value;
}

bool NativeMessageArgument::SetString(const char* bytes, int32_t length)
{
    Reset();
    if (length < 0 || (length > 0 && bytes == nullptr))
        return false;
    // The extra byte holds the terminator: length 3 takes 4 bytes, with the zero at index 3.
    // Length 0 still gives a non-null empty string.
    char* copy = static_cast<char*>(AllocateLabeled(size_t(length) + 1, kArgumentLabel, 16, "", __LINE__));
    if (copy == nullptr)
        return false;
    if (length > 0)
        std::memcpy(copy, bytes, size_t(length));
    copy[length] = '\0';
    m_Type = kString;
    m_StringBytes = copy;
    m_StringLength = length;
    return true;
}

bool NativeMessageArgument::SetArray(int32_t count)
{
    Reset();
    if (count < 0)
        return false;
    // The spare slot keeps the request above zero bytes for count 0; it is never constructed or
    // destroyed.
    void* memory = AllocateLabeled(sizeof(NativeMessageArgument) * (size_t(count) + 1), kArgumentLabel, 16, "", __LINE__);
    if (memory == nullptr)
        return false;
    NativeMessageArgument* elements = static_cast<NativeMessageArgument*>(memory);
    for (int32_t i = 0; i < count; ++i)
        new (&elements[i]) NativeMessageArgument();
    m_Type = kArray;
    m_ArrayElements = elements;
    m_ArrayCount = count;
    return true;
}

// Element destructors call Reset in turn, so nested arrays go before their parent. The number
// fields keep their last values; only the type tells whether they count.
void NativeMessageArgument::Reset()
{
    if (m_ArrayElements != nullptr)
    {
        for (int32_t i = 0; i < m_ArrayCount; ++i)
            m_ArrayElements[i].~NativeMessageArgument();
        FreeLabeled(m_ArrayElements, kArgumentLabel);
    }
    FreeLabeled(m_StringBytes, kArgumentLabel);
    m_Type = kNone;
    m_StringBytes = nullptr;
    m_StringLength = 0;
    m_ArrayElements = nullptr;
    m_ArrayCount = 0;
}

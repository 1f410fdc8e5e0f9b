/*
 * Holds UTF-16 text either in its own labelled heap block or as a borrowed pointer. m_Owned
 * records which, and Release frees only owned blocks. Construction from UTF-8 and copying
 * allocate; borrowing does not.
 */
#include "Runtime/CoreServices/Strings/UTF16String.h"

#include <cstring>

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"

namespace
{
UTF16Char* AllocateUTF16Units(size_t units)
{
    return static_cast<UTF16Char*>(AllocateLabeled(units * sizeof(UTF16Char), kMemUTF16String, 16, "", __LINE__));
}
}

UTF16String::UTF16String(std::string_view utf8)
{
    if (utf8.empty())
        return;
    // One unit per input byte always suffices, surrogate pairs included.
    m_Characters = AllocateUTF16Units(utf8.size());
    // When allocation fails the string is left without characters instead of reporting an error.
    if (m_Characters == nullptr)
        return;
    m_Owned = true;
    size_t count = 0;
    ConvertUTF8toUTF16(utf8.data(), utf8.size(), m_Characters, count);
    m_Length = static_cast<int32_t>(count);
}

UTF16String::UTF16String(const UTF16String& other)
{
    CopyFrom(other);
}

UTF16String& UTF16String::operator=(const UTF16String& other)
{
    // Self-assignment must be skipped, since Release would drop the characters about to be copied.
    if (this != &other)
    {
        Release();
        CopyFrom(other);
    }
    return *this;
}

UTF16String::~UTF16String()
{
    Release();
}

// The characters are not copied, so they must outlive this string or its next Release.
void UTF16String::BorrowManagedCharacters(const UTF16Char* characters, int32_t length)
{
    Release();
    if (characters == nullptr || length <= 0)
        return;
    m_Characters = const_cast<UTF16Char*>(characters);
    m_Length = length;
}

void UTF16String::Release()
{
    if (m_Owned)
        FreeLabeled(m_Characters, kMemUTF16String);
    m_Characters = nullptr;
    m_Length = 0;
    m_Owned = false;
}

// Expects the fields to be empty already, because it leaves them untouched when the source is
// empty or allocation fails. Copying a borrowed string gives an owned one.
void UTF16String::CopyFrom(const UTF16String& other)
{
    if (other.m_Length <= 0)
        return;
    m_Characters = AllocateUTF16Units(static_cast<size_t>(other.m_Length));
    if (m_Characters == nullptr)
        return;
    memcpy(m_Characters, other.m_Characters, static_cast<size_t>(other.m_Length) * sizeof(UTF16Char));
    m_Length = other.m_Length;
    m_Owned = true;
}

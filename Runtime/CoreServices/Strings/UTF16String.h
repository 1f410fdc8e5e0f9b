#pragma once

#include <cstdint>
#include <string_view>

#include "Runtime/CoreServices/Strings/UTFConversion.h"

// 16-bit text with a length; the buffer is owned (label "UTF16String") or borrowed from a
// managed string, which is never freed here.
class UTF16String
{
public:
    UTF16String() = default;
    explicit UTF16String(std::string_view utf8);
    UTF16String(const UTF16String& other);
    UTF16String& operator=(const UTF16String& other);
    ~UTF16String();

    // Borrows a managed string's characters; null or empty text leaves the string empty.
    void BorrowManagedCharacters(const UTF16Char* characters, int32_t length);

    const UTF16Char* Characters() const { return m_Characters; }
    int32_t Length() const { return m_Length; }
    bool IsOwned() const { return m_Owned; }

private:
    void Release();
    void CopyFrom(const UTF16String& other);

    UTF16Char* m_Characters = nullptr;
    int32_t m_Length = 0;
    bool m_Owned = false;
};

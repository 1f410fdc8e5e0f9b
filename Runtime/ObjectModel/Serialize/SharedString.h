#pragma once

#include <cstdint>
#include <cstring>

#include "Runtime/CoreServices/Memory/MemoryLabel.h"

// An 8-byte handle to immutable shared text. Texts of the common-strings buffer are shared
// without counting; any other text is a heap block of a 4-byte header (reference count in
// the low 16 bits, memory label in the high 16 bits) followed by the bytes and a zero.
class SharedString
{
public:
    SharedString();
    SharedString(const char* text, MemoryLabel label);
    SharedString(const SharedString& other);
    SharedString& operator=(const SharedString& other);
    ~SharedString();

    // Releases the text and points at the shared empty text.
    void Clear();
    void Assign(const SharedString& other);
    void AssignCString(const char* text, MemoryLabel label);

    const char* c_str() const { return m_Text; }
    size_t length() const { return std::strlen(m_Text); }
    bool empty() const { return m_Text[0] == 0; }
    bool operator==(const SharedString& other) const { return m_Text == other.m_Text || std::strcmp(m_Text, other.m_Text) == 0; }

    // Counted texts only: the header's reference count, 0 for shared common texts.
    uint32_t GetReferenceCount() const;

private:
    void Release();

    const char* m_Text;
};
static_assert(sizeof(SharedString) == 8, "SharedString is one pointer");

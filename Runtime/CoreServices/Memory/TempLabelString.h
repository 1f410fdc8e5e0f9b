#pragma once

#include <cstddef>
#include <cstring>

// A byte string in TempAlloc memory: up to 22 characters inline, longer texts on the calling
// thread's temporary stack. Free it on the thread that made it, soon.
class TempLabelString
{
public:
    static constexpr size_t kInlineCapacity = 22;
    static constexpr size_t kMaxLength = 0x7fffffef;

    TempLabelString() = default;
    TempLabelString(const char* text) { Init(text, strlen(text)); }
    TempLabelString(const char* characters, size_t length) { Init(characters, length); }
    TempLabelString(const TempLabelString& other) { Init(other.c_str(), other.size()); }
    TempLabelString(TempLabelString&& other) noexcept;
    TempLabelString& operator=(const TempLabelString& other);
    TempLabelString& operator=(TempLabelString&& other) noexcept;
    ~TempLabelString();

    // Replaces the text. Refused (text unchanged, error logged) above kMaxLength characters.
    void Init(const char* characters, size_t length);
    void Append(const char* characters, size_t length);
    // Capacity for at least `capacity` characters (never below the length); may shrink.
    void Reserve(size_t capacity);

    TempLabelString& operator+=(const char* text) { Append(text, strlen(text)); return *this; }
    TempLabelString& operator+=(const TempLabelString& text) { Append(text.c_str(), text.size()); return *this; }

    const char* c_str() const { return m_Heap ? m_Heap : m_Inline; }
    size_t size() const { return m_Length; }
    bool empty() const { return m_Length == 0; }
    size_t capacity() const { return m_Heap ? m_HeapBytes - 1 : kInlineCapacity; }
    bool IsInline() const { return m_Heap == nullptr; }

private:
    static size_t RecommendedCapacity(size_t length);
    bool RefuseLength(size_t length) const;
    // Moves the text into a buffer of `capacity` characters; false when memory ran out.
    bool Reallocate(size_t capacity);
    char* Data() { return m_Heap ? m_Heap : m_Inline; }

    char* m_Heap = nullptr;
    size_t m_HeapBytes = 0;
    size_t m_Length = 0;
    char m_Inline[kInlineCapacity + 1] = {};
};

bool operator==(const TempLabelString& text, const char* other);

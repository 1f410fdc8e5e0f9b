#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "Runtime/CoreServices/Memory/MemoryLabel.h"
#include "Runtime/ObjectModel/Serialize/CacheStreamReader.h"

// A game object's name in sixteen bytes: up to 15 characters are kept inside it (most names),
// longer ones in a block under the label given when they were assigned. The last byte tells
// the two apart: inside, it is 15 minus the length, so a 15-character name ends in its own zero.
class GameObjectName
{
public:
    GameObjectName() { SetEmpty(); }
    GameObjectName(const GameObjectName&) = delete;
    GameObjectName& operator=(const GameObjectName&) = delete;
    ~GameObjectName() { Release(); }

    const char* c_str() const { return IsInline() ? m_Bytes : HeapText(); }
    bool empty() const { return c_str()[0] == 0; }

    // Copies length bytes of text (which need not end in a zero; it may be this name's own
    // text); false, the name left as it was, when a long name cannot get its block.
    bool Assign(const char* text, size_t length, MemoryLabel label)
    {
        // Loaded names land here: a short name into a name kept inside, a few word moves inline.
        if (length <= kInlineCapacity && IsInline())
        {
            AssignInlineOverInline(text, length);
            return true;
        }
        return AssignElsewhere(text, length, label);
    }
    bool Assign(const char* text, MemoryLabel label) { return Assign(text, std::strlen(text), label); }

private:
    static constexpr size_t kInlineCapacity = 15;
    static constexpr uint8_t kHeapMarker = 0xFF;

    bool IsInline() const { return uint8_t(m_Bytes[kInlineCapacity]) != kHeapMarker; }
    void SetEmpty()
    {
        std::memset(m_Bytes, 0, kInlineCapacity);
        m_Bytes[kInlineCapacity] = char(kInlineCapacity);
    }
    // Names are short: a byte loop into zeroed words beats the variable-length library calls.
    void SetInline(const char* text, size_t length)
    {
        char bytes[kInlineCapacity + 1] = {};
        for (size_t i = 0; i < length; ++i)
            bytes[i] = text[i];
        bytes[kInlineCapacity] = char(kInlineCapacity - length);
        std::memcpy(m_Bytes, bytes, sizeof(bytes));
    }
    // A long name: the block's address in the first word, its label in the next four bytes.
    char* HeapText() const
    {
        char* text;
        std::memcpy(&text, m_Bytes, sizeof(text));
        return text;
    }
    MemoryLabel HeapLabel() const
    {
        MemoryLabel label;
        std::memcpy(&label, m_Bytes + sizeof(char*), sizeof(label));
        return label;
    }
    // The stream reader's short copy moves the text in at most two word pairs. The text may be
    // this name's own: it is all read before the name changes.
    void AssignInlineOverInline(const char* text, size_t length)
    {
        char bytes[kInlineCapacity + 1] = {};
        CacheStreamReader::CopyBytes(bytes, reinterpret_cast<const uint8_t*>(text), length);
        bytes[kInlineCapacity] = char(kInlineCapacity - length);
        std::memcpy(m_Bytes, bytes, sizeof(bytes));
    }
    bool AssignElsewhere(const char* text, size_t length, MemoryLabel label);
    void Release();

    alignas(char*) char m_Bytes[kInlineCapacity + 1];
};
static_assert(sizeof(GameObjectName) == 16, "a game object's name is two words");

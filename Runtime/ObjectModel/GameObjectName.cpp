#include "Runtime/ObjectModel/GameObjectName.h"

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/ObjectModel/Serialize/CacheStreamReader.h"

bool GameObjectName::Assign(const char* text, size_t length, MemoryLabel label)
{
    if (length <= kInlineCapacity)
    {
        if (IsInline())
        {
            // Loaded names land here: the stream reader's short copy moves them in at most two
            // word pairs. The text may be this name's own: it is all read before the name changes.
            char bytes[kInlineCapacity + 1] = {};
            CacheStreamReader::CopyBytes(bytes, reinterpret_cast<const uint8_t*>(text), length);
            bytes[kInlineCapacity] = char(kInlineCapacity - length);
            std::memcpy(m_Bytes, bytes, sizeof(bytes));
            return true;
        }
        // The text may lie in the block about to be freed.
        char copy[kInlineCapacity];
        for (size_t i = 0; i < length; ++i)
            copy[i] = text[i];
        Release();
        SetInline(copy, length);
        return true;
    }
    char* block = static_cast<char*>(AllocateLabeled(length + 1, label, 16, __FILE__, __LINE__));
    if (block == nullptr)
        return false;
    std::memcpy(block, text, length);
    block[length] = 0;
    Release();
    std::memcpy(m_Bytes, &block, sizeof(block));
    std::memcpy(m_Bytes + sizeof(block), &label, sizeof(label));
    m_Bytes[kInlineCapacity] = char(kHeapMarker);
    return true;
}

void GameObjectName::Release()
{
    if (IsInline())
        return;
    FreeLabeledNoThrow(HeapText(), HeapLabel());
    SetEmpty();
}

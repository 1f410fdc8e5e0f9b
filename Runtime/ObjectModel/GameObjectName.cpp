#include "Runtime/ObjectModel/GameObjectName.h"

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"

bool GameObjectName::AssignElsewhere(const char* text, size_t length, MemoryLabel label)
{
    if (length <= kInlineCapacity)
    {
        // A long name gives way to a short one; the text may lie in the block about to be freed.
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

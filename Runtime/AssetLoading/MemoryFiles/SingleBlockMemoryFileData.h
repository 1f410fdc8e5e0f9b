#pragma once

#include "Runtime/AssetLoading/MemoryFiles/MemoryFileData.h"

// One contiguous buffer. A borrowed buffer belongs to someone else and never grows: writes
// past its capacity are cut there.
class SingleBlockMemoryFileData : public MemoryFileData
{
public:
    // With a buffer and a length the data borrows the buffer (owns it when takeOwnership is set
    // and frees it under the label); with a length and no buffer it allocates that capacity.
    SingleBlockMemoryFileData(MemoryLabel label, void* buffer, uint64_t length, bool takeOwnership);
    ~SingleBlockMemoryFileData() override;

    bool Lock(void** view) override;
    void Unlock(void* view) override;
    uint64_t Read(uint64_t position, uint64_t size, void* destination) override;
    uint64_t Write(uint64_t position, uint64_t size, const void* source) override;
    void SetSize(uint64_t size) override;
    uint64_t GetSize() override;

private:
    bool EnsureCapacity(uint64_t capacity);

    uint8_t* m_Bytes = nullptr;
    uint64_t m_Length = 0;
    uint64_t m_Capacity = 0;
    bool m_Borrowed = false;
};

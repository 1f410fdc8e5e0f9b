#pragma once

#include "Runtime/CoreServices/Utilities/dynamic_array.h"

#include "Runtime/ObjectModel/Serialize/CacheReaderBase.h"

// A block source over a byte array owned by the caller, in 256-byte blocks. The whole array
// is published as resident, so the array must not change while the source is in use.
class MemoryCacheReader final : public CacheReaderBase
{
public:
    explicit MemoryCacheReader(const dynamic_array<uint8_t>& data) : m_Data(&data)
    {
        SetResidentBytes(data.data(), 0, data.size());
    }

    bool ReadRange(void* destination, size_t position, size_t size) override;
    void LockBlock(int32_t block, uint8_t** begin, uint8_t** end) override;
    void UnlockBlock(int32_t block) override { --m_LockCount; }
    size_t GetBlockSize() const override { return 256; }
    const char* GetPath() const override { return "MemoryStream"; }
    size_t GetLength() const override { return m_Data->size(); }
    void* GetAddressOfMemory() override { return const_cast<uint8_t*>(m_Data->data()); }

    int32_t GetLockCount() const { return m_LockCount; }

private:
    const dynamic_array<uint8_t>* m_Data;
    int32_t m_LockCount = 0;
};

#pragma once

#include <cstddef>
#include <cstdint>

// A block source: data seen as a sequence of equal-sized blocks, one made addressable at a
// time. The last block may be shorter; a block past the data may come back empty.
class CacheReaderBase
{
public:
    // Bytes of the source that are already in memory and stay in place until the source
    // withdraws them: a stream whose object starts inside them reads them without locking a
    // block, so reading many small objects costs no call into the source per object.
    struct ResidentBytes
    {
        const uint8_t* begin = nullptr;
        size_t start = 0;  // absolute position of begin; a block start, so a multiple of 4
        size_t length = 0;
    };

    virtual ~CacheReaderBase() = default;

    // Copies size bytes starting at the absolute position, past the block cache where the
    // source can; false when the source could not supply them.
    virtual bool ReadRange(void* destination, size_t position, size_t size) = 0;
    // A block the source cannot supply (past the data, or a failed read) comes back empty,
    // never with stale bytes.
    virtual void LockBlock(int32_t block, uint8_t** begin, uint8_t** end) = 0;
    virtual void UnlockBlock(int32_t block) = 0;
    virtual size_t GetBlockSize() const = 0;
    // Names the data in messages only.
    virtual const char* GetPath() const = 0;
    virtual size_t GetLength() const = 0;
    virtual void* GetAddressOfMemory();

    const ResidentBytes& GetResidentBytes() const { return m_Resident; }

protected:
    // Sources that keep bytes in place publish them here and withdraw them (length 0) before
    // that memory is reused; a source that publishes nothing is always read through locks.
    void SetResidentBytes(const uint8_t* begin, size_t start, size_t length)
    {
        m_Resident.begin = begin;
        m_Resident.start = start;
        m_Resident.length = begin != nullptr ? length : 0;
    }

private:
    ResidentBytes m_Resident;
};

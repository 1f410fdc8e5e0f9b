/*
 * Serves a file as fixed-size blocks from two buffers, so that a sequential parser usually finds
 * its next block already requested. A lock picks or fills a slot, starts the read of the following
 * block into the other slot, and only then waits for its own data. Range reads go through a
 * separate request and leave both slots alone. A slot's request status tells whether its buffer
 * may be reused, so it is checked or waited on before a buffer is refilled, handed out or freed.
 */
#include "Runtime/ObjectModel/Serialize/FileCacherRead.h"

#include <algorithm>

#include "Runtime/AssetLoading/FileSystem/FileEntryData.h"
#include "Runtime/AssetLoading/Files/FileUtilities.h"
#include "Runtime/CoreServices/AsyncRead/AsyncReadManager.h"
#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"

FileCacherRead::FileCacherRead(const char* path, size_t blockSize) : m_BlockSize(blockSize)
{
    m_Path = ToAbsolutePath(std::string(path));
    FileEntryData entry(m_Path.c_str());
    // An entry that is not bound gives length 0, and every later lock then returns an empty range.
    m_FileSize = entry.IsBound() ? entry.Size() : 0;
    for (BlockSlot& slot : m_Slots)
        slot.buffer = static_cast<uint8_t*>(AllocateLabeled(m_BlockSize, kMemFile, 16, "", __LINE__));
}

FileCacherRead::~FileCacherRead()
{
    for (BlockSlot& slot : m_Slots)
    {
        // A read still in flight writes into this buffer, so it has to end before the memory is
        // freed.
        AsyncReadWaitForCompletion(slot.request);
        FreeLabeled(slot.buffer, kMemFile);
    }
    AsyncReadCloseCachedFile(m_Path.c_str());
}

bool FileCacherRead::IsQueued(const BlockSlot& slot) const
{
    return slot.request.status.load() == AsyncReadCommand::kStatusQueued;
}

void FileCacherRead::RequestBlock(BlockSlot& slot, int32_t block)
{
    size_t start = static_cast<size_t>(block) * m_BlockSize;
    // Returning here leaves the slot's block number as it was, which is how LockBlock notices that
    // nothing was requested.
    if (block < 0 || start >= m_FileSize || slot.buffer == nullptr)
        return;
    // The published resident range must be withdrawn before the new read overwrites the bytes it
    // points to.
    if (GetResidentBytes().begin == slot.buffer)
        SetResidentBytes(nullptr, 0, 0);
    slot.request.path = m_Path;
    slot.request.buffer = slot.buffer;
    // The last block may be short: with 256-byte blocks and a 1000-byte file, block 3 starts at
    // 768 and reads 232 bytes.
    slot.request.size = std::min(m_BlockSize, m_FileSize - start);
    slot.request.offset = start;
    slot.request.kind = AsyncReadCommand::kKindRead;
    slot.block = block;
    AsyncReadRequest(slot.request);
}

FileCacherRead::BlockSlot& FileCacherRead::ChooseSlot(int32_t block)
{
    for (BlockSlot& slot : m_Slots)
    {
        if (slot.block == block)
            return slot;
    }
    BlockSlot* chosen = nullptr;
    for (BlockSlot& slot : m_Slots)
    {
        if (!IsQueued(slot))
            chosen = &slot;
    }
    if (chosen == nullptr)
    {
        // Both buffers are being written by pending reads, so one has to finish before it can take
        // another block.
        AsyncReadWaitForCompletion(m_Slots[0].request);
        chosen = &m_Slots[0];
    }
    RequestBlock(*chosen, block);
    return *chosen;
}

void FileCacherRead::LockBlock(int32_t block, uint8_t** begin, uint8_t** end)
{
    *begin = nullptr;
    *end = nullptr;
    // A block past the file has no data; its slot would otherwise still hold another block.
    if (block < 0 || static_cast<size_t>(block) * m_BlockSize >= m_FileSize)
        return;
    BlockSlot& slot = ChooseSlot(block);
    BlockSlot& other = &slot == &m_Slots[0] ? m_Slots[1] : m_Slots[0];
    // Posted before the wait below, so both reads are under way together. Past the last block,
    // RequestBlock drops the request.
    if (!IsQueued(other) && other.block != block + 1)
        RequestBlock(other, block + 1);

    if (IsQueued(slot))
        AsyncReadWaitForCompletion(slot.request);
    if (slot.request.status.load() != AsyncReadCommand::kStatusDone || slot.block != block)
    {
        // A failed read hands out nothing, so the stream reports the block as unreadable
        // instead of parsing whatever the buffer held before; the next lock asks again.
        slot.block = -1;
        return;
    }
    slot.locked = 1;
    *begin = slot.buffer;
    *end = slot.buffer + slot.request.size;
    // The slot keeps this block until a later lock requests another block into it.
    SetResidentBytes(slot.buffer, static_cast<size_t>(block) * m_BlockSize, slot.request.size);
}

// Clears the mark only; the bytes stay in the slot, and locking the same block again needs no new
// read.
void FileCacherRead::UnlockBlock(int32_t block)
{
    for (BlockSlot& slot : m_Slots)
    {
        if (slot.block == block && slot.locked)
        {
            slot.locked = 0;
            return;
        }
    }
}

bool FileCacherRead::ReadRange(void* destination, size_t position, size_t size)
{
    // The first test keeps the subtraction from wrapping, and subtracting avoids the overflow that
    // position + size could have.
    if (position > m_FileSize || m_FileSize - position < size)
        PostLogEntry("m_FileSize - position < size", 0, "", __LINE__, kLogModeFatalError);
    m_RangeRequest.path = m_Path;
    m_RangeRequest.buffer = destination;
    m_RangeRequest.size = size;
    m_RangeRequest.offset = position;
    m_RangeRequest.kind = AsyncReadCommand::kKindRead;
    AsyncReadRequest(m_RangeRequest);
    AsyncReadWaitForCompletion(m_RangeRequest);
    return m_RangeRequest.status.load() == AsyncReadCommand::kStatusDone;
}

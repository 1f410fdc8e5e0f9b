/*
 * Serves a file in two ways: ranges are read straight into the caller's memory, and blocks go
 * through one buffer that is refilled when a different block is locked. Pointers from an earlier
 * lock therefore see other bytes after such a refill.
 */
#include "Runtime/ObjectModel/Serialize/DirectFileCacherRead.h"

#include <algorithm>

#include "Runtime/CoreServices/AsyncRead/AsyncReadFileOperations.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"

DirectFileCacherRead::DirectFileCacherRead(const char* path, size_t blockSize, size_t fileLength)
    : m_Operations(GetAsyncReadFileOperations()), m_Path(path), m_BlockSize(blockSize), m_FileLength(fileLength)
{
    if (m_Operations != nullptr)
        m_File = m_Operations->openForRead(path);
    if (m_File != nullptr && m_BlockSize > 0)
        m_Buffer = static_cast<uint8_t*>(AllocateLabeled(m_BlockSize, kMemFile, 16, "", __LINE__));
}

DirectFileCacherRead::~DirectFileCacherRead()
{
    if (m_Buffer != nullptr)
        FreeLabeled(m_Buffer, kMemFile);
    if (m_File != nullptr)
        m_Operations->close(m_File);
}

bool DirectFileCacherRead::ReadRange(void* destination, size_t position, size_t size)
{
    // Subtracting after the position check keeps the test free of the overflow that position +
    // size could have.
    if (m_File == nullptr || position > m_FileLength || m_FileLength - position < size)
        return false;
    return m_Operations->readAt(m_File, position, destination, size) == size;
}

void DirectFileCacherRead::LockBlock(int32_t block, uint8_t** begin, uint8_t** end)
{
    *begin = nullptr;
    *end = nullptr;
    const size_t start = size_t(block) * m_BlockSize;
    if (block < 0 || m_Buffer == nullptr || start >= m_FileLength)
        return;
    if (block != m_Block)
    {
        // The old range is withdrawn and m_Block reset before the buffer is overwritten, so a
        // failed read cannot leave the previous block looking valid.
        SetResidentBytes(nullptr, 0, 0);
        m_Block = -1;
        // The last block may be short: with 4096-byte blocks and a length of 10000, block 2 starts
        // at 8192 and holds 1808 bytes.
        const size_t size = std::min(m_BlockSize, m_FileLength - start);
        if (m_Operations->readAt(m_File, start, m_Buffer, size) != size)
            return;
        m_Block = block;
        m_BlockBytes = size;
        SetResidentBytes(m_Buffer, start, size);
    }
    *begin = m_Buffer;
    *end = m_Buffer + m_BlockBytes;
}

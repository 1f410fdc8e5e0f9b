/*
 * Maps reads within one node onto the reader's data stream by adding the node's offset, and keeps
 * a cursor that ReadAt, Read and Seek all move.
 */
#include "Runtime/AssetLoading/Archive/ArchiveReadFile.h"

#include <algorithm>

#include "Runtime/AssetLoading/Archive/ArchiveStorageReader.h"

ArchiveReadFile::ArchiveReadFile(ArchiveStorageReader* reader, const ArchiveNode* node)
    : m_Reader(reader), m_Node(node)
{
    if (m_Reader != nullptr)
    {
        m_Reader->Retain();
        m_Reader->Open();
    }
}

ArchiveReadFile::~ArchiveReadFile()
{
    Close();
}

// Closes before releasing, as the release may end the reader's life. The cleared pointer lets the
// destructor call this again without effect.
bool ArchiveReadFile::Close()
{
    if (m_Reader != nullptr)
    {
        m_Reader->Close();
        m_Reader->Release(kMemFile);
        m_Reader = nullptr;
    }
    return true;
}

bool ArchiveReadFile::ReadAt(uint64_t position, uint64_t size, void* buffer, uint64_t* bytesRead)
{
    if (bytesRead != nullptr)
        *bytesRead = 0;
    if (m_Reader == nullptr || position > m_Node->size)
        return false;
    // The check above keeps this subtraction from wrapping. In a 100-byte node, 50 bytes asked at
    // 90 become 10.
    uint64_t count = std::min(size, m_Node->size - position);
    if (count == 0)
    {
        m_Position = position;
        return true;
    }
    uint64_t read = 0;
    bool succeeded = m_Reader->Read(m_Node->offset + position, count, buffer, &read);
    m_Position = succeeded ? position + read : position;
    if (bytesRead != nullptr)
        *bytesRead = read;
    return succeeded;
}

bool ArchiveReadFile::Read(uint64_t size, void* buffer, uint64_t* bytesRead)
{
    return ReadAt(m_Position, size, buffer, bytesRead);
}

bool ArchiveReadFile::Seek(int64_t offset, FileSeekOrigin origin)
{
    int64_t size = int64_t(m_Node->size);
    // From the end, the offset counts backwards: size 100 and offset 10 give 90.
    int64_t target = origin == kFileSeekEnd ? size - offset
                   : origin == kFileSeekCurrent ? int64_t(m_Position) + offset
                                                : offset;
    if (target < 0 || target >= size)
        return false;
    m_Position = uint64_t(target);
    return true;
}

uint64_t ArchiveReadFile::Size()
{
    return m_Node->size;
}

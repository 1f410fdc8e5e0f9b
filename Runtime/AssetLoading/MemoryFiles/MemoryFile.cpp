/*
 * Gives shared memory file data the interface of an open file: the position and mode belong to
 * each MemoryFile, while the bytes and their locking belong to the data. Several files can
 * therefore share one store and move through it independently. Read and Write pass the current
 * position to ReadAt and WriteAt, which move it on. After Close the reads, writes and length
 * changes fail and Size answers 0.
 */
#include "Runtime/AssetLoading/MemoryFiles/MemoryFile.h"

#include "Runtime/AssetLoading/MemoryFiles/MultiBlocksMemoryFileData.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"

MemoryFile::MemoryFile(MemoryLabel label, MemoryFileData* data, FileOpenMode mode) : m_Mode(mode), m_Label(label)
{
    if (data != nullptr)
    {
        // Only data handed in is retained; Close makes a single Release in both cases.
        data->Retain();
        m_Data = data;
    }
    else
    {
        m_Data = NewLabeled<MultiBlocksMemoryFileData>(label, label, kMemoryFileBlockSize);
    }
}

MemoryFile::~MemoryFile()
{
    Close();
}

bool MemoryFile::Close()
{
    if (m_Data != nullptr)
    {
        // The data's own label is used, since data handed in may have been made under another
        // label than m_Label.
        m_Data->Release(m_Data->GetMemoryLabel());
        m_Data = nullptr;
    }
    return true;
}

bool MemoryFile::ReadAt(uint64_t position, uint64_t size, void* buffer, uint64_t* bytesRead)
{
    if (m_Data == nullptr || (m_Mode != kFileOpenRead && m_Mode != kFileOpenReadWrite))
        return false;
    uint64_t count = 0;
    // Reading at or past the end succeeds with zero bytes and leaves m_Position where it was, so
    // callers detect the end by the count.
    if (position < m_Data->GetSize())
    {
        count = m_Data->Read(position, size, buffer);
        m_Position = position + count;
    }
    if (bytesRead != nullptr)
        *bytesRead = count;
    return true;
}

bool MemoryFile::Read(uint64_t size, void* buffer, uint64_t* bytesRead)
{
    return ReadAt(m_Position, size, buffer, bytesRead);
}

bool MemoryFile::WriteAt(uint64_t position, uint64_t size, const void* buffer, uint64_t* bytesWritten)
{
    if (m_Data == nullptr || m_Mode == kFileOpenRead)
        return false;
    // The count can be below size when the store cannot grow, yet the call still answers true;
    // callers have to compare bytesWritten.
    uint64_t count = m_Data->Write(position, size, buffer);
    m_Position = position + count;
    if (bytesWritten != nullptr)
        *bytesWritten = count;
    return true;
}

bool MemoryFile::Write(uint64_t size, const void* buffer, uint64_t* bytesWritten)
{
    return WriteAt(m_Position, size, buffer, bytesWritten);
}

bool MemoryFile::Seek(int64_t offset, FileSeekOrigin origin)
{
    int64_t size = int64_t(Size());
    // From the end the offset counts backwards: with 100 bytes, an offset of 10 leads to 90, and a
    // negative one fails.
    int64_t target = origin == kFileSeekEnd ? size - offset
                   : origin == kFileSeekCurrent ? int64_t(m_Position) + offset
                                                : offset;
    if (target < 0 || target > size)
        return false;
    m_Position = uint64_t(target);
    return true;
}

bool MemoryFile::SetLength(uint64_t size)
{
    if (m_Data == nullptr || m_Mode == kFileOpenRead)
        return false;
    // The position is not adjusted, so after shrinking below it Read answers zero bytes until a
    // Seek or growth.
    m_Data->SetSize(size);
    return true;
}

uint64_t MemoryFile::Size()
{
    return m_Data != nullptr ? m_Data->GetSize() : 0;
}

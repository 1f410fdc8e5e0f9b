/*
 * Keeps a fixed set of files open between reads, reaching them through a table of functions
 * installed at run time. Open stamps the entry it returns from a rising counter, and the lowest
 * stamp marks the entry to replace; closing resets the stamp to 0, so free entries go first.
 */
#include "Runtime/CoreServices/AsyncRead/AsyncReadFileCache.h"

#include "Runtime/CoreServices/AsyncRead/AsyncReadFileOperations.h"
#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Strings/FormatString.h"

namespace
{
const AsyncReadFileOperations* gAsyncReadFileOperations = nullptr;
}

void SetAsyncReadFileOperations(const AsyncReadFileOperations* operations)
{
    gAsyncReadFileOperations = operations;
}

const AsyncReadFileOperations* GetAsyncReadFileOperations()
{
    return gAsyncReadFileOperations;
}

void AsyncReadFileCache::CloseEntry(Entry& entry)
{
    if (entry.file != nullptr && gAsyncReadFileOperations != nullptr)
        gAsyncReadFileOperations->close(entry.file);
    entry.file = nullptr;
    entry.path.clear();
    entry.lastUse = 0;
}

void* AsyncReadFileCache::Open(const std::string& path)
{
    ++m_UseCounter;
    for (Entry& entry : m_Entries)
    {
        if (entry.file != nullptr && entry.path == path)
        {
            entry.lastUse = m_UseCounter;
            return entry.file;
        }
    }

    // With stamps 4, 0, 2, 0, 3 the second entry is taken: the strict comparison keeps the first
    // of equal stamps.
    Entry* oldest = &m_Entries[0];
    for (Entry& entry : m_Entries)
        if (entry.lastUse < oldest->lastUse)
            oldest = &entry;
    CloseEntry(*oldest);

    void* file = gAsyncReadFileOperations ? gAsyncReadFileOperations->openForRead(path.c_str()) : nullptr;
    // The replaced entry is already closed here, so a failed open still costs a cached file when
    // every entry was in use.
    if (file == nullptr)
    {
        ErrorString(FormatString("Could not open file %s for read", path.c_str()));
        return nullptr;
    }
    oldest->file = file;
    oldest->path = path;
    oldest->lastUse = m_UseCounter;
    return file;
}

void AsyncReadFileCache::Close(const std::string& path)
{
    for (Entry& entry : m_Entries)
        if (entry.file != nullptr && entry.path == path)
            CloseEntry(entry);
}

void AsyncReadFileCache::CloseAll()
{
    for (Entry& entry : m_Entries)
        CloseEntry(entry);
}

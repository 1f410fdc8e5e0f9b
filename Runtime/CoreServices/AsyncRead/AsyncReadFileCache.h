#pragma once

#include <cstdint>
#include <string>

// The files the read manager keeps open between requests, replaced least recently used first.
// Used by the worker thread only.
class AsyncReadFileCache
{
public:
    static constexpr int kEntryCount = 5;

    AsyncReadFileCache() = default;
    ~AsyncReadFileCache() { CloseAll(); }
    AsyncReadFileCache(const AsyncReadFileCache&) = delete;
    AsyncReadFileCache& operator=(const AsyncReadFileCache&) = delete;

    // The open file of the path, opening it in place of the least recently used entry; null
    // (after "Could not open file %s for read") when it cannot be opened.
    void* Open(const std::string& path);
    void Close(const std::string& path);
    void CloseAll();

private:
    struct Entry
    {
        void* file = nullptr;
        std::string path;
        int32_t lastUse = 0;   // 0: never used, or closed
    };

    void CloseEntry(Entry& entry);

    Entry m_Entries[kEntryCount];
    int32_t m_UseCounter = 0;
};

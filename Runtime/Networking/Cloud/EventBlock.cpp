#include "Runtime/Networking/Cloud/EventBlock.h"

#include <atomic>
#include <cctype>
#include <cinttypes>
#include <cstdio>
#include <ctime>

#include "Runtime/AssetLoading/Files/FileOperations.h"
#include "Runtime/AssetLoading/Files/FileUtilities.h"
#include "Runtime/CoreServices/Utilities/SpookyHash.h"

namespace OrvexEngine
{
namespace CloudWebService
{
namespace
{
constexpr uint64_t kBlockNameSeed = 0x12345678;
// Excluded from the device's backup (8); the other bit of the mask means nothing here.
constexpr uint32_t kArchiveFileFlags = 10;
constexpr uint64_t kIdentifierTimeFactor = 100000;

// Several handlers may share the counter; identifiers differ by it within one second.
std::atomic<uint16_t> gBlockCounter{0};

// Creates the file when missing, marks it, then replaces its contents.
bool WriteArchiveFile(const std::string& path, const std::string& contents)
{
    if (IsDirectoryCreated(path))
        return false;
    if (!FileExists(path) && !WriteBytesToFile("", 0, path))
        return false;
    SetFileFlags(path, kArchiveFileFlags, kArchiveFileFlags);
    return WriteBytesToFile(contents.data(), contents.size(), path);
}

bool ReadWholeFile(const std::string& path, std::string& contents)
{
    contents.clear();
    return FileExists(path) && ReadStringFromFile(contents, path) && !contents.empty();
}

bool StartsWithNumberInParentheses(const std::string& text)
{
    return text.size() > 1 && text[0] == '(' && std::isdigit(static_cast<unsigned char>(text[1])) != 0;
}

// The events file in chunks; each complete line becomes an event, a last line without "\n" is lost.
bool LoadEvents(EventBlock& block, const std::string& path, char* buffer, size_t bufferSize)
{
    if (!FileExists(path) || bufferSize == 0)
        return false;
    const uint64_t size = GetFileLength(path);
    block.ReleaseEvents();
    std::string partial;
    uint64_t position = 0;
    while (position < size)
    {
        const uint64_t chunk = std::min<uint64_t>(bufferSize, size - position);
        if (!ReadFromFile(path, buffer, position, chunk))
            return false;
        position += chunk;
        for (uint64_t i = 0; i < chunk; ++i)
        {
            if (buffer[i] != '\n')
            {
                partial.push_back(buffer[i]);
                continue;
            }
            uint32_t flags = 0;
            std::string text;
            if (ParseEventLine(partial, flags, text))
                if (CloudEvent* event = CloudEvent::Create(text, flags))
                    block.events.push_back(event);
            partial.clear();
        }
    }
    return size > 0;
}
}  // namespace

void EventBlock::ReleaseEvents()
{
    for (CloudEvent* event : events)
        event->Release();
    events.clear();
}

void EventBlock::Reset()
{
    name.clear();
    sessionText.clear();
    group.clear();
    ReleaseEvents();
    inUse = dirty = takenByDispatcher = timedMark = timedFlushRequested = false;
    identifier = 0;
    creationTime = 0;
    counter = 0;
}

std::string EventBlock::MakeName() const
{
    uint64_t hash1 = kBlockNameSeed;
    uint64_t hash2 = kBlockNameSeed;
    SpookyHash::Hash128(sessionText.data(), sessionText.size(), &hash1, &hash2);
    char text[64];
    std::snprintf(text, sizeof(text), "%" PRIu64 ".%08x", identifier, static_cast<uint32_t>(hash1));
    return text;
}

std::string EventBlock::JoinedPath(const std::string& blockName) const
{
    if (folder.empty())
        return blockName;
    return folder.back() == '/' ? folder + blockName : folder + "/" + blockName;
}

void AssignBlockIdentifier(EventBlock& block)
{
    if (block.identifier != 0)
        return;
    const uint32_t now = static_cast<uint32_t>(std::time(nullptr));
    const uint16_t counter = gBlockCounter.fetch_add(1, std::memory_order_relaxed);
    block.creationTime = now;
    block.counter = counter;
    block.identifier = uint64_t(now) * kIdentifierTimeFactor + counter;
}

std::string FormatEventLine(const CloudEvent& event)
{
    // A plain text that looks like a flags prefix keeps its own "(0)", so it reads back as written.
    if (event.flags != 0 || StartsWithNumberInParentheses(event.text))
        return "(" + std::to_string(event.flags) + ")" + event.text + "\n";
    return event.text + "\n";
}

bool ParseEventLine(const std::string& line, uint32_t& flags, std::string& text)
{
    if (line.empty())
        return false;
    flags = 0;
    text = line;
    const size_t close = line.find(')');
    unsigned int parsed = 0;
    if (line[0] == '(' && close != std::string::npos && std::sscanf(line.c_str(), "(%u)", &parsed) == 1)
    {
        flags = parsed;
        text = line.substr(close + 1);
    }
    return true;
}

bool WriteBlock(EventBlock& block)
{
    if (block.name.empty())
    {
        AssignBlockIdentifier(block);
        block.name = block.MakeName();
    }
    const std::string dir = block.Path();
    if (!IsDirectoryCreated(dir) && (IsFileOrDirectoryCreated(dir) || !CreateDirectoryAtPath(dir)))
        return false;
    std::string events;
    for (const CloudEvent* event : block.events)
        events += FormatEventLine(*event);
    const bool eventsWritten = WriteArchiveFile(dir + "/e", events) && !block.events.empty();
    const bool sessionWritten = WriteArchiveFile(dir + "/s", block.sessionText);
    if (!block.group.empty())
        WriteArchiveFile(dir + "/g", block.group);
    const bool written = eventsWritten || sessionWritten;
    if (written)
        block.dirty = false;
    return written;
}

bool LoadBlock(EventBlock& block, const std::string& name, char* buffer, size_t bufferSize)
{
    block.name = name;
    const std::string dir = block.Path();
    const bool eventsLoaded = LoadEvents(block, dir + "/e", buffer, bufferSize);
    const bool sessionLoaded = ReadWholeFile(dir + "/s", block.sessionText);
    ReadWholeFile(dir + "/g", block.group);
    const bool loaded = eventsLoaded || sessionLoaded;
    if (loaded)
        block.dirty = false;
    return loaded;
}

bool DeleteBlock(EventBlock& block, const std::string& name)
{
    const std::string dir = block.JoinedPath(name);
    block.deleteReport = BlockDeleteReport{};
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        DeletePathIfExists(dir, true);
        if (!IsFileOrDirectoryCreated(dir))
            return true;
    }
    if (IsDirectoryCreated(dir))
    {
        BlockDeleteReport& report = block.deleteReport;
        report.folderLocked = IsPathLocked(dir);
        auto deleteFile = [](const std::string& path, bool& deleted, bool& locked) {
            if (!FileExists(path) || DeleteFileOrDirectory(path))
            {
                deleted = true;
                return;
            }
            locked = IsPathLocked(path);
            const char newline = '\n';
            std::string contents;
            if (ReadStringFromFile(contents, path) && !contents.empty())
            {
                contents[0] = newline;
                WriteBytesToFile(contents.data(), contents.size(), path);
            }
            deleted = DeleteFileOrDirectory(path);
        };
        deleteFile(dir + "/e", report.eventsDeleted, report.eventsLocked);
        deleteFile(dir + "/s", report.sessionDeleted, report.sessionLocked);
    }
    DeletePathIfExists(dir, true);
    return !IsFileOrDirectoryCreated(dir);
}

void MarkBlockUndeletable(EventBlock& block, const std::string& name)
{
    WriteArchiveFile(block.JoinedPath(name) + "/d", "");
}

bool IsBlockMarkedUndeletable(const EventBlock& block, const std::string& name)
{
    return FileExists(block.JoinedPath(name) + "/d");
}

void RemoveSentEvents(EventBlock& block, size_t count)
{
    if (block.events.empty())
        return;
    const size_t removed = std::min(count, block.events.size());
    for (size_t i = 0; i < removed; ++i)
        block.events[i]->Release();
    block.events.erase(block.events.begin(), block.events.begin() + static_cast<std::ptrdiff_t>(removed));
    block.dirty = true;
}
}  // namespace CloudWebService
}  // namespace OrvexEngine

#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Networking/Cloud/CloudEvent.h"

namespace OrvexEngine
{
namespace CloudWebService
{
// What a failed delete of a block folder found.
struct BlockDeleteReport
{
    bool folderLocked = false;
    bool eventsDeleted = false;
    bool eventsLocked = false;
    bool sessionDeleted = false;
    bool sessionLocked = false;
};

// A batch of events kept on disk until the collection endpoint accepted it: a folder under the
// handler's archive folder named after the block's identifier and its session text, holding the
// events ("e", one line each), the session header ("s"), the optional group ("g") and, once it
// was sent but could not be deleted, the marker "d". Only the handler's worker thread touches it.
struct EventBlock
{
    std::string folder;
    std::string name;
    SessionEventHandler* owner = nullptr;
    std::string group;
    std::string sessionText;
    std::vector<CloudEvent*> events;
    bool inUse = false;
    bool dirty = false;
    bool takenByDispatcher = false;
    bool timedMark = false;
    bool timedFlushRequested = false;
    uint64_t identifier = 0;
    uint16_t index = 0;
    uint32_t creationTime = 0;
    uint16_t counter = 0;
    BlockDeleteReport deleteReport;

    EventBlock() = default;
    EventBlock(const EventBlock&) = delete;
    EventBlock& operator=(const EventBlock&) = delete;
    ~EventBlock() { ReleaseEvents(); }

    // Back to an empty, unused block; folder, owner and index stay.
    void Reset();
    void ReleaseEvents();
    // The folder name "<identifier>.<8 hex digits of the session text's hash>".
    std::string MakeName() const;
    std::string Path() const { return JoinedPath(name); }
    std::string JoinedPath(const std::string& blockName) const;
};

void AssignBlockIdentifier(EventBlock& block);
bool WriteBlock(EventBlock& block);
// Reads "e" in chunks of at most bufferSize bytes.
bool LoadBlock(EventBlock& block, const std::string& name, char* buffer, size_t bufferSize);
bool DeleteBlock(EventBlock& block, const std::string& name);
void MarkBlockUndeletable(EventBlock& block, const std::string& name);
bool IsBlockMarkedUndeletable(const EventBlock& block, const std::string& name);
void RemoveSentEvents(EventBlock& block, size_t count);

// One event line as the archive stores it, and its parse; false for an empty line.
std::string FormatEventLine(const CloudEvent& event);
bool ParseEventLine(const std::string& line, uint32_t& flags, std::string& text);
}  // namespace CloudWebService
}  // namespace OrvexEngine

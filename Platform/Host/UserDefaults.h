#pragma once

#include <optional>
#include <string>

#include "Platform/Host/PropertyList.h"

// Stand-in for the application's standard user defaults: a dictionary kept in memory and
// stored as an XML property list at "<Library>/Preferences/<bundle identifier>.plist". The
// file is read on first use; `Synchronize` replaces it atomically (a temporary file beside it,
// flushed to disk, then renamed over it), so a process killed while writing leaves the old or
// the new store whole. A file that cannot be read is moved aside to "<file>.unreadable" and
// logged, and the store starts empty. Safe to use from any thread.
class HostUserDefaults
{
public:
    static HostUserDefaults& Standard();

    void SetObject(const std::string& key, const HostPropertyValue& value);
    std::optional<HostPropertyValue> ValueForKey(const std::string& key);
    // Writes the store when it changed since the last write; false (and a log line) when the
    // file could not be written, in which case the old file stays as it was.
    bool Synchronize();

    // The file the store lives in; empty when the host has no Library folder.
    static std::string FilePath();
};

// Tests: forgets the store in memory, so the next use reads the file as a new process would.
void HostResetStandardUserDefaults();

/*
 * Keeps one process-wide dictionary of settings behind a single mutex and mirrors it to a property
 * list on disk. Reads, writes and synchronizing each take the lock first and then call
 * EnsureLoaded, so the file is read once, by whichever comes first. SetObject only alters memory
 * and marks the store changed; Synchronize is what carries the values to disk, through
 * ReplaceFile. FilePath takes the lock of the user directories while the store's lock is held, so
 * code holding that lock must not call in here.
 */
#include "Platform/Host/UserDefaults.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "Platform/Host/MainBundleInfo.h"
#include "Platform/Host/SystemLog.h"
#include "Platform/Host/UserDirectories.h"

namespace
{
// Far beyond any settings store; a larger file is not read into memory.
constexpr std::uintmax_t kMaximumStoreBytes = 16u * 1024 * 1024;

struct StandardStore
{
    std::mutex mutex;
    bool loaded = false;
    // Set by SetObject and cleared only after a successful write, so a failed write is tried again
    // by the next Synchronize.
    bool changed = false;
    HostPropertyDictionary values;
};

StandardStore& Store()
{
    static StandardStore store;
    return store;
}

// Moving the file away keeps the next write from replacing content that could not be understood.
// The rename replaces an earlier ".unreadable" file, so only the latest one is kept.
void SetAside(const std::string& path, const char* reason)
{
    const std::string aside = path + ".unreadable";
    if (rename(path.c_str(), aside.c_str()) == 0)
        HostSystemLog("User defaults at %s %s; moved aside to %s", path.c_str(), reason, aside.c_str());
    else
        HostSystemLog("User defaults at %s %s and could not be moved aside (%s)", path.c_str(), reason, strerror(errno));
}

HostPropertyDictionary ReadStore(const std::string& path)
{
    // The error_code overloads report failures without throwing. A missing file is the normal
    // first run and gives an empty store with no log line.
    std::error_code error;
    if (path.empty() || !std::filesystem::exists(path, error))
        return {};
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size > kMaximumStoreBytes)
    {
        SetAside(path, "is not a readable file of settings size");
        return {};
    }
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    if (!file.good() && !file.eof())
    {
        SetAside(path, "could not be read");
        return {};
    }
    const std::string text = bytes.str();
    std::optional<HostPropertyDictionary> parsed = HostParsePropertyList(text.data(), text.size());
    if (!parsed)
    {
        SetAside(path, "is not a property list of settings");
        return {};
    }
    return std::move(*parsed);
}

// The caller must hold store.mutex. A failed read also counts as loaded, so the path is not tried
// again until the store is reset.
void EnsureLoaded(StandardStore& store)
{
    if (store.loaded)
        return;
    store.values = ReadStore(HostUserDefaults::FilePath());
    store.loaded = true;
}

// write may take fewer bytes than asked: if 4 of 10 go out, the next call starts at offset 4 with
// 6 left. An interrupted call is repeated; a result of 0 counts as failure, so the loop cannot
// spin.
bool WriteAll(int descriptor, const std::string& text)
{
    size_t written = 0;
    while (written < text.size())
    {
        ssize_t result = write(descriptor, text.data() + written, text.size() - written);
        if (result < 0 && errno == EINTR)
            continue;
        if (result <= 0)
            return false;
        written += size_t(result);
    }
    return true;
}

// A rename is an entry in the folder, so flushing the file alone does not make it durable. This is
// best effort: the new file is already in place and the result is not reported.
void SyncFolder(const std::string& folder)
{
    int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (descriptor < 0)
        return;
    fsync(descriptor);
    close(descriptor);
}

// Temporary file, flush, rename: readers see either the old file or the new one.
bool ReplaceFile(const std::string& path, const std::string& text)
{
    const std::filesystem::path target(path);
    std::error_code error;
    std::filesystem::create_directories(target.parent_path(), error);
    // The temporary file sits in the target's folder because rename is atomic only within one file
    // system. mkstemp fills in the X's in place, hence the mutable string.
    std::string temporary = path + ".XXXXXX";
    int descriptor = mkstemp(temporary.data());
    if (descriptor < 0)
        return false;
    bool written = WriteAll(descriptor, text) && fchmod(descriptor, 0600) == 0 && fsync(descriptor) == 0;
    // close comes first in the condition so that the descriptor is released even when writing
    // failed.
    written = close(descriptor) == 0 && written;
    if (!written || rename(temporary.c_str(), path.c_str()) != 0)
    {
        unlink(temporary.c_str());
        return false;
    }
    SyncFolder(target.parent_path().string());
    return true;
}
}  // namespace

HostUserDefaults& HostUserDefaults::Standard()
{
    static HostUserDefaults defaults;
    return defaults;
}

void HostUserDefaults::SetObject(const std::string& key, const HostPropertyValue& value)
{
    StandardStore& store = Store();
    std::lock_guard<std::mutex> lock(store.mutex);
    EnsureLoaded(store);
    store.values[key] = value;
    store.changed = true;
}

std::optional<HostPropertyValue> HostUserDefaults::ValueForKey(const std::string& key)
{
    StandardStore& store = Store();
    std::lock_guard<std::mutex> lock(store.mutex);
    EnsureLoaded(store);
    auto found = store.values.find(key);
    if (found == store.values.end())
        return std::nullopt;
    // Returns a copy, since a reference into the dictionary could be changed by another thread
    // once the lock is released.
    return found->second;
}

bool HostUserDefaults::Synchronize()
{
    StandardStore& store = Store();
    std::lock_guard<std::mutex> lock(store.mutex);
    EnsureLoaded(store);
    // With nothing set since the last write, no file is touched or created.
    if (!store.changed)
        return true;
    const std::string path = FilePath();
    if (path.empty() || !ReplaceFile(path, HostWritePropertyList(store.values)))
    {
        HostSystemLog("User defaults could not be written to %s", path.empty() ? "(no Library folder)" : path.c_str());
        return false;
    }
    store.changed = false;
    return true;
}

std::string HostUserDefaults::FilePath()
{
    std::vector<std::string> library = HostSearchUserDirectories(HostUserDirectory::kLibrary);
    if (library.empty())
        return std::string();
    std::string name = HostMainBundleInfoString("CFBundleIdentifier").value_or("OrvexPlayer");
    // An identifier is a reverse domain name; anything that could leave the folder is not.
    if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..")
        name = "OrvexPlayer";
    // For identifier "com.example.app" and Library folder "/data/Library" this gives
    // "/data/Library/Preferences/com.example.app.plist".
    return library.front() + "/Preferences/" + name + ".plist";
}

void HostResetStandardUserDefaults()
{
    // Values set but not yet synchronized are lost here.
    StandardStore& store = Store();
    std::lock_guard<std::mutex> lock(store.mutex);
    store.values.clear();
    store.loaded = false;
    store.changed = false;
}

/*
 * Resolves file paths to platform data assets and serves reads and seeks from the assets' memory.
 * Open looks the asset up by name and stores a small state record in the entry's handle; the later
 * calls find it there, and Close frees it. Read is ReadAt at the stored position, and both move
 * that position. Size and Exists also work on an entry that is not open, by looking the asset up
 * again. A single handler is created at the first mount and reused by later ones.
 */
#include "Runtime/ShellInterface/AssetCatalogFileSystemHandler.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "Platform/Host/DataAsset.h"
#include "Runtime/AssetLoading/FileSystem/FileSystem.h"
#include "Runtime/CoreServices/Logging/PrintConsole.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Strings/PathNames.h"

namespace
{
// One open asset; the asset keeps its bytes alive.
struct AssetCatalogOpenFile
{
    std::shared_ptr<HostDataAsset> asset;
    const uint8_t* bytes = nullptr;
    uint64_t length = 0;
    uint64_t position = 0;
};

// The cast is unchecked: the handle must be null or a record that Open stored.
AssetCatalogOpenFile* OpenFileOf(FileEntryData& entry)
{
    return static_cast<AssetCatalogOpenFile*>(entry.m_Handle);
}

// The open state, when it has bytes to read.
AssetCatalogOpenFile* ReadableOpenFileOf(FileEntryData& entry)
{
    // An asset without bytes can still be opened. Read, ReadAt and Seek then fail, while Close,
    // Position and Size work as usual.
    AssetCatalogOpenFile* file = OpenFileOf(entry);
    return file != nullptr && file->bytes != nullptr ? file : nullptr;
}

// Present only when the asset was made and has data.
std::shared_ptr<HostDataAsset> LookUpAsset(const std::string& name)
{
    // Where the system lacks the class, each lookup answers as for an absent asset: Open and
    // Exists give false, and Size gives 0 for an entry that is not open.
    if (!HostDataAsset::ClassExists())
    {
        PrintConsole("Asset catalog file system is since iOS9 (path: \"%s\")\n", name.c_str());
        return nullptr;
    }
    return HostDataAsset::WithName(name);
}

AssetCatalogFileSystemHandler* gAssetCatalogHandler = nullptr;
}  // namespace

AssetCatalogFileSystemHandler::AssetCatalogFileSystemHandler(const char* prefix) : m_Prefix(prefix != nullptr ? prefix : "")
{
}

// Expects a path that HandlesPath accepts. The prefix is matched one character at a time and
// skipping stops at the first difference, so with prefix "res:" the path "readme" would give
// "adme".
std::string AssetCatalogFileSystemHandler::AssetName(const char* path) const
{
    if (path == nullptr)
        return std::string();
    size_t i = 0;
    // The terminator test stops a path shorter than the prefix: "re" ends at index 2 and gives an
    // empty name.
    while (i < m_Prefix.size() && path[i] != '\0' && path[i] == m_Prefix[i])
        ++i;
    while (path[i] == '/')
        ++i;
    return std::string(path + i);
}

bool AssetCatalogFileSystemHandler::Open(FileEntryData& entry, FileOpenMode mode, uint32_t)
{
    if (mode != kFileOpenRead)
        return false;
    std::shared_ptr<HostDataAsset> asset = LookUpAsset(AssetName(entry.GetPath()));
    if (asset == nullptr)
        return false;
    auto* file = NewLabeled<AssetCatalogOpenFile>(kMemFile);
    if (file == nullptr)
        return false;
    // Bytes and length are taken before the move, which leaves the local pointer empty.
    file->bytes = asset->Data();
    file->length = asset->Length();
    file->asset = std::move(asset);
    entry.m_Handler = this;
    entry.m_Adapter = this;
    entry.m_Handle = file;
    return true;
}

bool AssetCatalogFileSystemHandler::ReadAt(FileEntryData& entry, uint64_t position, uint64_t size, void* buffer,
                                           uint64_t* bytesRead)
{
    AssetCatalogOpenFile* file = ReadableOpenFileOf(entry);
    if (file == nullptr)
        return false;
    // Reads are cut at the end of the asset: with length 100, position 90 and size 20, the count
    // is 10. Comparing first keeps the unsigned subtraction from wrapping. At or past the end the
    // count is 0 and the call still succeeds, so callers detect the end by the count.
    const uint64_t count = position < file->length ? std::min(size, file->length - position) : 0;
    if (count > 0)
        memcpy(buffer, file->bytes + position, size_t(count));
    if (bytesRead != nullptr)
        *bytesRead = count;
    // A positioned read moves the shared position too, so a following Read continues from here.
    file->position = position + count;
    return true;
}

bool AssetCatalogFileSystemHandler::Read(FileEntryData& entry, uint64_t size, void* buffer, uint64_t* bytesRead)
{
    AssetCatalogOpenFile* file = ReadableOpenFileOf(entry);
    if (file == nullptr)
        return false;
    return ReadAt(entry, file->position, size, buffer, bytesRead);
}

// Deleting the record also drops its hold on the asset. The handle becomes null, so a second Close
// returns false.
bool AssetCatalogFileSystemHandler::Close(FileEntryData& entry)
{
    AssetCatalogOpenFile* file = OpenFileOf(entry);
    if (file == nullptr)
        return false;
    DeleteLabeled(file, kMemFile);
    entry.m_Error = kFileSystemErrorNone;
    entry.m_Handle = nullptr;
    return true;
}

bool AssetCatalogFileSystemHandler::Seek(FileEntryData& entry, int64_t offset, FileSeekOrigin origin)
{
    AssetCatalogOpenFile* file = ReadableOpenFileOf(entry);
    if (file == nullptr)
        return false;
    // Unsigned arithmetic: a negative result wraps past the length and is refused like one.
    uint64_t position = 0;
    switch (uint32_t(origin))
    {
    case kFileSeekBegin: position = uint64_t(offset); break;
    // With length 100 and position 10, an offset of -20 wraps to a huge value and is refused,
    // leaving the position at 10.
    case kFileSeekCurrent: position = file->position + uint64_t(offset); break;
    // Positive offsets count backwards: length 100 and offset 30 give 70, while offset -1 gives
    // 101 and is refused.
    case kFileSeekEnd: position = file->length - uint64_t(offset); break;
    default:
        file->position = 0;
        return true;
    }
    // The end itself is a valid position; a Read from there succeeds with 0 bytes.
    if (position > file->length)
        return false;
    file->position = position;
    return true;
}

int64_t AssetCatalogFileSystemHandler::Position(FileEntryData& entry)
{
    AssetCatalogOpenFile* file = OpenFileOf(entry);
    return file != nullptr ? int64_t(file->position) : 0;
}

uint64_t AssetCatalogFileSystemHandler::Size(FileEntryData& entry)
{
    if (AssetCatalogOpenFile* file = OpenFileOf(entry))
        return file->length;
    std::shared_ptr<HostDataAsset> asset = LookUpAsset(AssetName(entry.GetPath()));
    return asset != nullptr ? asset->Length() : 0;
}

// An empty prefix would match every path that is not null.
bool AssetCatalogFileSystemHandler::HandlesPath(const char* path)
{
    return path != nullptr && strncmp(path, m_Prefix.c_str(), m_Prefix.size()) == 0;
}

std::string AssetCatalogFileSystemHandler::ToAbsolutePath(const char* path)
{
    return AppendPathComponent(m_Prefix, path != nullptr ? path : "");
}

void AssetCatalogFileSystemHandler::BindEntry(FileEntryData& entry)
{
    entry.m_Handler = this;
    entry.m_Adapter = this;
}

bool AssetCatalogFileSystemHandler::Exists(FileEntryData& entry)
{
    return LookUpAsset(AssetName(entry.GetPath())) != nullptr;
}

void MountAssetCatalogFileSystem()
{
    if (gAssetCatalogHandler == nullptr)
        gAssetCatalogHandler = NewLabeled<AssetCatalogFileSystemHandler>(kMemPermanent, "res:");
    if (FileSystem* fileSystem = GetFileSystem())
        fileSystem->MountHandler(gAssetCatalogHandler);
}

// The handler is unmounted but not deleted. Entries still open point to it, and a later mount uses
// the same object.
void UnmountAssetCatalogFileSystem()
{
    if (gAssetCatalogHandler == nullptr)
        return;
    if (FileSystem* fileSystem = GetFileSystem())
        fileSystem->UnmountHandler(gAssetCatalogHandler);
}

/*
 * Keeps generated texture outputs as files in a folder named from the material's hash, next to a
 * list of the file names. The read side runs before the engine is touched and enters what it
 * restored in `fromCache`; the write side runs after the computation with the same set, so
 * restored outputs are not written back. Both keep list and files in step: a file that fails is
 * deleted and its name dropped, and a folder whose list ends up empty is removed.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "Runtime/AssetLoading/Caching/CacheClock.h"
#include "Runtime/AssetLoading/Caching/CacheFolders.h"
#include "Runtime/AssetLoading/Caching/CacheRecord.h"
#include "Runtime/AssetLoading/Caching/CachingManager.h"
#include "Runtime/AssetLoading/Files/FileOperations.h"
#include "Runtime/AssetLoading/Files/FileUtilities.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/PlatformIOS/ShellFileLocations.h"
#include "Runtime/TexturesImages/Procedural/ProceduralCacheFile.h"
#include "Runtime/TexturesImages/Procedural/ProceduralMaterialData.h"
#include "Runtime/TexturesImages/Procedural/SubstanceSystem.h"

namespace
{
// The largest file a valid output can have: an LZ4 block of the RGBA32 chain of 2048 x 2048.
constexpr uint64_t kLargestCacheChain = 2048ull * 2048ull * 4ull * 4ull / 3ull + 16ull;
// LZ4's worst case for n bytes is n + n / 255 + 16. Here n is 22369637, so the block may take
// 22369637 + 87724 + 16 = 22457377 bytes, plus the header.
constexpr uint64_t kLargestCacheFile = kLargestCacheChain + kLargestCacheChain / 255ull + 16ull + kProceduralCacheHeaderSize;

std::string CacheFilePath(const std::string& folder, const SubstanceOutputRecord& record)
{
    return folder + "/" + ProceduralCacheFileName(record);
}

// The folder's list holds the files' names: the download cache's reader refuses anything that
// could reach outside the folder.
void RemoveFirst(std::vector<std::string>& list, const std::string& name)
{
    auto found = std::find(list.begin(), list.end(), name);
    if (found != list.end())
        list.erase(found);
}

void ReleaseCachedPixels(void* pixels)
{
    FreeLabeled(pixels, kMemSubstance);
}

// The output in the file, its pixels from the queue's allocator; the length is checked before
// the file's bytes are read.
bool ReadProceduralCacheFile(const std::string& path, const SubstanceOutputRecord& record, SubstanceTextureOutput& output)
{
    const uint64_t length = GetFileLength(path);
    // The length sizes the buffer below, so a damaged or foreign file is refused before it can
    // cause a huge allocation.
    if (length < kProceduralCacheHeaderSize || length > kLargestCacheFile)
        return false;
    std::vector<uint8_t> bytes(static_cast<size_t>(length));
    if (!ReadFromFile(path, bytes.data(), 0, length))
        return false;
    return DecodeProceduralCacheFile(bytes.data(), bytes.size(), record, &SubstanceSystem::OnMalloc, &ReleaseCachedPixels, output);
}

void MarkFolderUsed(const std::string& folder, int64_t time)
{
    GetCachingManager().GetCurrentCache().UpdateTimestamp(folder, time);
}
}  // namespace

std::string ProceduralMaterialData::GetCacheFolder() const
{
    return GetCachingManager().GetCurrentCache().GetFolderPath(ProceduralCacheFolderName(m_Hash), true);
}

bool ProceduralMaterialData::ReadCachedOutputs(SubstanceSystem& system, std::set<uint32_t>& fromCache)
{
    // Once an input has changed, the files under this hash show the old values, so they must not
    // be restored.
    if (!UsesOutputCache() || HasFlag(kProceduralChangedSinceCache))
        return false;
    const std::string folder = GetCacheFolder();
    if (folder.empty())
        return false;
    std::vector<std::string> list;
    if (!ReadCacheEntryInfo(folder, nullptr, &list) || list.empty())
        return false;

    bool allRestored = true;
    SubstanceOutputMap restored;
    for (const SubstanceOutputRecord& record : outputRecords)
    {
        // A record without an output key has no texture to fill; skipping it does not count as a
        // failed restore.
        if (record.outputKey == 0)
            continue;
        const std::string path = CacheFilePath(folder, record);
        SubstanceTextureOutput output;
        if (ReadProceduralCacheFile(path, record, output))
        {
            auto [slot, inserted] = restored.emplace(record.outputKey, output);
            // Two records may share an output key. The later one wins, and the earlier pixels are
            // freed first because the map would otherwise lose the only pointer to them.
            if (!inserted)
            {
                ReleaseCachedPixels(slot->second.pixels);
                slot->second = output;
            }
            fromCache.insert(SubstanceOutputRecord::PackageHalf(record.m_SubstanceTextureUID));
            continue;
        }
        // One unusable file does not end the loop: the others are still restored, and the false
        // result sends the caller on to compute the rest.
        DeletePathIfExists(path, false);
        RemoveFirst(list, ProceduralCacheFileName(record));
        allRestored = false;
    }
    // Handed over even after a partial restore, since the computation skips the outputs in
    // `fromCache` and nothing else would supply them.
    system.SetComputedOutputs(restored);

    if (list.empty())
    {
        DeletePathIfExists(folder, true);
        return false;
    }
    WriteCacheEntryInfo(folder, list);
    MarkFolderUsed(folder, GetCacheTimeNow());
    return allRestored;
}

void ProceduralMaterialData::WriteCachedOutputs(const SubstanceSystem& system, const std::set<uint32_t>& fromCache)
{
    if (!UsesOutputCache() || HasFlag(kProceduralCacheWritten) || HasFlag(kProceduralChangedSinceCache))
        return;
    const std::string folder = GetCacheFolder();
    if (folder.empty())
        return;
    std::vector<std::string> list;
    // The result is not needed: without a readable list the names start from an empty one.
    ReadCacheEntryInfo(folder, nullptr, &list);

    for (const auto& entry : system.GetComputedOutputs())
    {
        auto record = std::find_if(outputRecords.begin(), outputRecords.end(),
                                   [&](const SubstanceOutputRecord& r) { return r.outputKey == entry.first; });
        // Computed outputs are keyed by output key, `fromCache` by package UID, so the record is
        // needed to get from one to the other.
        if (record == outputRecords.end() || fromCache.count(SubstanceOutputRecord::PackageHalf(record->m_SubstanceTextureUID)) != 0)
            continue;
        const std::string path = CacheFilePath(folder, *record);
        // A file of an output the texture already shows is kept as it is.
        bool kept = FileExists(path) && (record->uploadState == 3 || record->uploadState == 4);
        std::vector<uint8_t> file;
        // The order matters: encoding gives the size that room is made for, and the file is
        // written only once there is room.
        bool written = kept || (EncodeProceduralCacheFile(entry.second, *record, file) &&
                                GetCachingManager().GetCurrentCache().MakeRoom(int64_t(file.size())) &&
                                WriteBytesToFile(file.data(), file.size(), path));
        if (written && !kept)
            ShellSetExcludedFromBackup(path.c_str(), true);
        const std::string name = ProceduralCacheFileName(*record);
        if (written)
        {
            if (std::find(list.begin(), list.end(), name) == list.end())
                list.push_back(name);
        }
        else
        {
            // A failed write may leave part of a file, which must neither stay on disk nor be
            // listed.
            DeletePathIfExists(path, false);
            RemoveFirst(list, name);
        }
    }

    if (list.empty())
    {
        // Returning before the flag is set lets a later computation try the write again.
        DeletePathIfExists(folder, true);
        return;
    }
    WriteCacheEntryInfo(folder, list);
    SetFlag(kProceduralCacheWritten);
}

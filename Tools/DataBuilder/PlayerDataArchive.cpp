/*
 * Packs a set of start-up files into a single archive by way of a staging folder. A callback fills
 * that folder, the packer stores the bytes of each staged file in one compressed block together
 * with a node that locates them, and the staging folder is deleted whether or not this worked.
 */
#include "Tools/DataBuilder/PlayerDataArchive.h"

#include <set>

#include "Runtime/AssetLoading/Archive/ArchiveFormat.h"
#include "Runtime/AssetLoading/Archive/ArchiveStorageWriter.h"
#include "Runtime/AssetLoading/Compression/CompressionType.h"
#include "Runtime/AssetLoading/Files/FileOperations.h"
#include "Runtime/AssetLoading/Files/FileUtilities.h"
#include "Runtime/CoreServices/Strings/PathNames.h"
#include "Tools/DataBuilder/PlayerDataFolder.h"

namespace
{
const uint32_t kPlayerArchiveChunkSize = 0x20000;
const uint32_t kPlayerArchiveCompressionLevel = 5;

bool PackFolderIntoArchive(const std::string& staging, const std::string& archivePath)
{
    std::set<std::string> files;
    if (!GetFolderContentsAtPath(staging, 0, files))
        return false;
    ArchiveStorageWriter writer;
    if (!writer.Open(archivePath.c_str()) ||
        !writer.BeginBlock(false, kCompressionLz4, kPlayerArchiveCompressionLevel, kPlayerArchiveChunkSize))
        return false;
    uint64_t offset = 0;
    // The set yields the paths sorted, so the node order is repeatable. Node names drop the
    // directory, so staged files need distinct last path components.
    for (const std::string& file : files)
    {
        std::string bytes;
        if (!ReadStringFromFile(bytes, file) || !writer.AddData(bytes.data(), bytes.size()) ||
            !writer.AddNode(GetLastPathComponent(file).c_str(), kArchiveNodeSerializedFile, offset, bytes.size()))
            return false;
        // Offsets count uncompressed bytes: files of 100 and 50 bytes start at 0 and 100.
        offset += bytes.size();
    }
    return writer.Finalize(nullptr);
}
}

bool WritePlayerDataArchive(const std::string& folder)
{
    return WritePlayerDataArchive(folder, [](const std::string& staging) { return WritePlayerDataFolder(staging); });
}

bool WritePlayerDataArchive(const std::string& folder, const std::function<bool(const std::string&)>& writeFolder)
{
    std::string staging = CreateUniqueTemporaryDirectory(AppendPathComponent(folder, "staging-"), 10);
    if (staging.empty())
        return false;
    // A failed writeFolder skips the packing. The archive goes beside the staging folder, so it is
    // neither packed into itself nor deleted below.
    bool written = writeFolder(staging) &&
                   PackFolderIntoArchive(staging, AppendPathComponent(folder, kPlayerDataArchiveName));
    DeletePathIfExists(staging, true);
    return written;
}

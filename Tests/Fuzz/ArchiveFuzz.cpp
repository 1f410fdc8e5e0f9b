// Links: AssetLoading
// Archive containers of every layout: the header and block list, the node directory, reads of
// every node through the reader, then the archive mounted and each node opened and read by
// name through the archive file system. The input is the archive file.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/AssetLoading/Archive/ArchiveFileSystem.h"
#include "Runtime/AssetLoading/Archive/ArchiveStorageReader.h"
#include "Runtime/AssetLoading/FileSystem/FileAccessor.h"
#include "Runtime/AssetLoading/FileSystem/FileSystem.h"
#include "Runtime/AssetLoading/Files/FileUtilities.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Tests/Fuzz/FuzzSupport.h"

namespace
{
// The input is written to a memory file and then used twice: first an ArchiveStorageReader reads
// nodes by their position in the data stream, then an ArchiveFileSystem mounts the same file and
// the nodes are read by path. The list of paths is all that passes from the first half to the
// second, and an empty list ends the run early.
const char kArchivePath[] = "mem:/fuzz/input.orvex3d";
const char kMountPrefix[] = "fuzzarchive:/";
// Node sizes come from the file; reading is what is tested, not copying gigabytes.
const uint64_t kMostBytesPerNode = 256u << 10;
// This is also the size of both buffers, so no single read may ask for more.
const uint64_t kReadPiece = 16u << 10;

void ReadNodesThroughTheReader(ArchiveStorageReader& reader)
{
    std::vector<uint8_t> buffer(kReadPiece);
    for (const ArchiveNode& node : reader.GetNodes())
    {
        // A 40 KiB node is read as 16, 16 and 8 KiB, and a 1 MiB node stops after sixteen pieces.
        // If the sum wraps round, end falls below the offset and the loop does not run.
        uint64_t end = node.offset + std::min(node.size, kMostBytesPerNode);
        for (uint64_t position = node.offset; position < end; position += kReadPiece)
        {
            uint64_t bytesRead = 0;
            if (!reader.Read(position, std::min(kReadPiece, end - position), buffer.data(), &bytesRead))
                break;
        }
    }
    uint64_t bytesRead = 0;
    // Asks for two bytes where one is left: with 100 bytes, positions 99 and 100. The test for
    // zero keeps an empty stream from wrapping to a huge position.
    reader.Read(reader.GetDataStreamSize() > 0 ? reader.GetDataStreamSize() - 1 : 0, 2, buffer.data(), &bytesRead);
}

void ReadNodesByName(const std::vector<std::string>& paths)
{
    std::vector<uint8_t> buffer(kReadPiece);
    for (const std::string& path : paths)
    {
        FileAccessor file;
        if (!file.OpenPath((kMountPrefix + path).c_str(), kFileOpenRead))
            continue;
        uint64_t size = file.Size();
        uint64_t total = 0;
        uint64_t bytesRead = 0;
        // A successful read of no bytes must end the loop, since total would otherwise never grow.
        while (total < std::min(size, kMostBytesPerNode) && file.Read(kReadPiece, buffer.data(), &bytesRead) && bytesRead > 0)
            total += bytesRead;
        if (size > 1)
        {
            // Halving keeps any 64-bit size within int64_t. For 10 bytes this seeks to 5, and
            // ReadAt then asks for two bytes at 9.
            file.Seek(int64_t(size / 2), kFileSeekBegin);
            file.Read(kReadPiece, buffer.data(), &bytesRead);
            file.ReadAt(size - 1, 2, buffer.data(), &bytesRead);
        }
        file.Close();
    }
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    InstallRuntimeFileSystemHooks();
    StartQuietRuntimeForFuzzing();
    GetFileSystem()->AcquireMemoryFileSystem();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!WriteBytesToFile(data, size, kArchivePath))
        return 0;
    std::vector<std::string> paths;
    ArchiveStorageReader* reader = NewLabeled<ArchiveStorageReader>(kMemFile);
    if (reader->ReadHeader(kArchivePath, 0) == kArchiveReadOk)
    {
        ReadNodesThroughTheReader(*reader);
        // The paths are copied because they are used after the reader is released.
        for (const ArchiveNode& node : reader->GetNodes())
            paths.push_back(node.path);
        reader->Close();
    }
    reader->Release(kMemFile);
    if (paths.empty())
        return 0;

    ArchiveFileSystem archives(kMountPrefix);
    GetFileSystem()->MountHandler(&archives);
    if (archives.MountArchive(kArchivePath, nullptr))
        ReadNodesByName(paths);
    // The handler is a local registered by address, so it is unmounted on both outcomes of
    // MountArchive before it goes out of scope.
    GetFileSystem()->UnmountHandler(&archives);
    return 0;
}

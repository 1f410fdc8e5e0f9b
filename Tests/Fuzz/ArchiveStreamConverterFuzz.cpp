// Links: AssetLoading
// A downloaded archive fed to the stream converter in pieces, converted into a memory file.
#include <cstddef>
#include <cstdint>

#include "Runtime/AssetLoading/Archive/ArchiveStorageConverter.h"
#include "Runtime/AssetLoading/Archive/ArchiveStorageReader.h"
#include "Runtime/AssetLoading/Archive/IArchiveStorageConverterListener.h"
#include "Runtime/AssetLoading/FileSystem/FileSystem.h"
#include "Runtime/AssetLoading/Files/FileUtilities.h"
#include "Runtime/CoreServices/Startup/RuntimeInitialize.h"

namespace
{
// Turns the input into a converted archive in memory: the entry point feeds pieces to an
// ArchiveStorageConverter, and this listener opens the output file with the compression chosen for
// that input. A failed OpenOutput is passed back as the callback's result, while the directory is
// accepted as it comes. The output is deleted after each input.
class MemoryOutputListener : public IArchiveStorageConverterListener
{
public:
    explicit MemoryOutputListener(int compression) : m_Compression(compression) {}
    bool ArchiveHeaderReady(ArchiveStorageConverter& converter, ArchiveStorageReader&) override
    {
        return converter.OpenOutput("mem:/fuzz/__data", m_Compression, 0x20000);
    }
    bool ArchiveDirectoryReady(ArchiveStorageConverter&, ArchiveStorageReader&) override { return true; }

private:
    int m_Compression;
};
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    InstallRuntimeFileSystemHooks();
    RuntimeInitialize();
    GetFileSystem()->AcquireMemoryFileSystem();
    CreateDirectoryAtPath("mem:/fuzz");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    // The first byte picks the target compression and the feeding piece size.
    int compression = (data[0] & 1) ? 2 : 0;
    // The second byte sets this, from 1 to 6145: a value of 100 gives 3 * 64 + 1 = 193. 500 bytes
    // then arrive as 193, 193 and 114.
    size_t piece = 1 + data[1] % 97 * 64;
    data += 2;
    size -= 2;
    MemoryOutputListener listener(compression);
    {
        ArchiveStorageConverter converter(&listener, false);
        for (size_t at = 0; at < size; at += piece)
            if (converter.Feed(data + at, size - at < piece ? size - at : piece) < 0)
                break;
        uint32_t crc = 0;
        // Finish also runs after a failed Feed and when nothing was fed.
        converter.Finish(&crc);
    }
    DeleteFileOrDirectory("mem:/fuzz/__data");
    return 0;
}

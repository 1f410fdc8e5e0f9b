// Links: RealtimeGI Lighting AssetLoading Enlighten CoreServices
// The precomputed GI files' readers on arbitrary bytes written to a file and read through the
// runtime's stream over the file accessor, as the runtime reads them: every tag's reader
// (input workspace, visibility, albedo workspace, system and probe-set cores with every
// optional block asked for and with the loader's flags, the emission buffer, probe positions and
// the RGBX texture) must fail cleanly on anything malformed and free what it allocated.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "Platform/Enlighten/GeoAllocator.h"
#include "Platform/Enlighten/GeoRGBXTexture.h"
#include "Runtime/AssetLoading/FileSystem/FileAccessor.h"
#include "Runtime/AssetLoading/FileSystem/FileSystem.h"
#include "Runtime/Lighting/GI/GIDataBuffer.h"
#include "Runtime/Lighting/GI/GIDataReaders.h"
#include "Runtime/Lighting/GI/Realtime/OrvexGeoStream.h"
#include "Tests/Fuzz/FuzzSupport.h"

namespace
{
std::string gInputPath;

// Each input becomes the one file every reader opens.
bool WriteInputFile(const uint8_t* data, size_t size)
{
    FILE* out = std::fopen(gInputPath.c_str(), "wb");
    if (out == nullptr)
        return false;
    const bool written = size == 0 || std::fwrite(data, 1, size, out) == size;
    return std::fclose(out) == 0 && written;
}

template <class Read>
void Run(const uint8_t*, size_t, Read read)
{
    FileAccessor file;
    if (!file.OpenPath(gInputPath.c_str(), kFileOpenRead))
        std::abort();
    OrvexGeoStream stream(file);
    read(stream);
}

void ReadEveryKind(const uint8_t* data, size_t size)
{
    if (!WriteInputFile(data, size))
        std::abort();
    Run(data, size, [](Geo::IGeoStream& s) { Enlighten::DestroyVisibilityData(ReadVisibilityData(s)); });
    Run(data, size, [](Geo::IGeoStream& s) {
        Enlighten::DestroyPrecomputedObject(ReadClusterAlbedoWorkspaceMaterialData(s));
    });
    for (uint32_t flags : {kInputWorkspaceAllBlocks, 0u})
        Run(data, size, [flags](Geo::IGeoStream& s) { Enlighten::DestroyPrecomputedObject(ReadInputWorkspace(s, flags)); });
    for (uint32_t flags : {kRadSystemCoreLoaderBlocks, 0x5u})
        Run(data, size, [flags](Geo::IGeoStream& s) { Enlighten::DestroyPrecomputedObject(ReadRadSystemCore(s, flags)); });
    for (uint32_t flags : {kRadProbeSetCoreAllBlocks, 0x9u})
        Run(data, size, [flags](Geo::IGeoStream& s) { Enlighten::DestroyPrecomputedObject(ReadRadProbeSetCore(s, flags)); });
    Run(data, size, [](Geo::IGeoStream& s) {
        GIDataBuffer* buffer = GIDataBuffer::Create(0, 0);
        if (buffer != nullptr)
            buffer->Read(s);
        GIDataBuffer::Destroy(buffer);
    });
    Run(data, size, [](Geo::IGeoStream& s) {
        dynamic_array<Vector4f> positions(kMemTempAlloc);
        ReadProbeSetPositions(s, positions);
    });
    Run(data, size, [](Geo::IGeoStream& s) {
        Geo::GeoRGBXTexture texture;
        ReadGITexture(s, texture);
    });
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    InstallRuntimeFileSystemHooks();
    StartQuietRuntimeForFuzzing();
    char pathTemplate[] = "/tmp/orvex-gi-fuzz-XXXXXX";
    const int descriptor = mkstemp(pathTemplate);
    if (descriptor < 0)
        std::abort();
    close(descriptor);
    gInputPath = pathTemplate;
    std::atexit([] { unlink(gInputPath.c_str()); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ReadEveryKind(data, size);
    // Whatever a reader allocated it gave back, whether it succeeded (and the caller freed) or not.
    if (!Geo::AnsiAllocator::LiveAllocations().empty())
        std::abort();
    return 0;
}

// Links: Lighting Enlighten CoreServices
// The precomputed GI files' readers on arbitrary bytes over a memory stream: every tag's reader
// (input workspace, visibility, albedo workspace, system and probe-set cores with every
// optional block asked for and with the loader's flags, the emission buffer, probe positions and
// the RGBX texture) must fail cleanly on anything malformed and free what it allocated.
#include <cstdint>
#include <cstdlib>

#include "Platform/Enlighten/GeoAllocator.h"
#include "Platform/Enlighten/GeoRGBXTexture.h"
#include "Platform/Enlighten/Tests/MemoryGeoStream.h"
#include "Runtime/Lighting/GI/GIDataBuffer.h"
#include "Runtime/Lighting/GI/GIDataReaders.h"
#include "Tests/Fuzz/FuzzSupport.h"

namespace
{
template <class Read>
void Run(const uint8_t* data, size_t size, Read read)
{
    MemoryGeoStream stream(data, size);
    read(stream);
}

void ReadEveryKind(const uint8_t* data, size_t size)
{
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
    StartQuietRuntimeForFuzzing();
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

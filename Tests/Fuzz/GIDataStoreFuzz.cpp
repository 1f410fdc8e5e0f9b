// Links: RealtimeGI Lighting AssetLoading Enlighten CoreServices
// The GI data store's loads on arbitrary files: the same bytes stand as every tag's file of one
// system and one probe set, so each reader runs through the file stream over them. Every load
// must fail cleanly or succeed, and the store must give back everything when it goes.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "Platform/Enlighten/GeoAllocator.h"
#include "Runtime/AssetLoading/FileSystem/FileSystem.h"
#include "Runtime/Lighting/GI/GIFileNames.h"
#include "Runtime/Lighting/GI/Realtime/GIDataStore.h"
#include "Tests/Fuzz/FuzzSupport.h"

namespace
{
const char* const kGIDataTags[] = {"rsc", "rgb", "ecm", "iws", "vis", "caw", "rpc", "pos"};

std::string& FuzzFolder()
{
    static std::string folder;
    return folder;
}

Hash128 FuzzHash()
{
    Hash128 hash;
    for (int i = 0; i < 16; ++i)
        hash.bytes[i] = uint8_t(0xA0 + i);
    return hash;
}

void WriteEveryTag(const uint8_t* data, size_t size)
{
    for (const char* tag : kGIDataTags)
    {
        const std::filesystem::path path = std::filesystem::path(FuzzFolder()) / GetGIFileName(FuzzHash(), tag);
        std::filesystem::create_directories(path.parent_path());
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
}

void LoadEverything()
{
    GIDataStore store;
    const Hash128 hash = FuzzHash();
    store.LoadSystem(FuzzFolder(), hash);
    store.LoadInputWorkspace(FuzzFolder(), hash);
    store.LoadVisibilityData(FuzzFolder(), hash);
    store.LoadMaterialData(FuzzFolder(), hash);
    if (RadiosityData* record = store.FindSystemData(hash))
        record->GetAlbedoTextureData();
    store.LoadProbeSet(FuzzFolder(), hash);
    store.Commit();
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    InstallRuntimeFileSystemHooks();
    StartQuietRuntimeForFuzzing();
    std::string pattern = (std::filesystem::temp_directory_path() / "orvex-gi-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        std::abort();
    FuzzFolder() = pattern;
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(FuzzFolder(), ignored);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WriteEveryTag(data, size);
    LoadEverything();
    if (!Geo::AnsiAllocator::LiveAllocations().empty())
        std::abort();
    return 0;
}

// Links: RealtimeGI Lighting AssetLoading Enlighten CoreServices
// The GI data store's loads on arbitrary files: the same bytes stand as every tag's file of one
// system and one probe set, so each reader runs through the file stream over them. Every load
// must fail cleanly or succeed, and the store must give back everything when it goes. Whatever
// loaded is then solved by the kit and its instances' emission prepared, since both read the
// stored blocks.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "Platform/Enlighten/AlbedoPreparation.h"
#include "Platform/Enlighten/CpuSystem.h"
#include "Platform/Enlighten/GeoAllocator.h"
#include "Platform/Enlighten/SystemLayout.h"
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

// Two passes, so the second bounces what the first found.
void SolveStoredSystem(const RadiosityData& record)
{
    Enlighten::CpuSystem system;
    system.core = record.system;
    system.inputWorkspace = record.inputWorkspace;
    system.visibilityData = record.visibilityData;
    Enlighten::SolveInputs inputs;
    Enlighten::LightRecord light;
    light.kind = Enlighten::kDirectionalLightKind;
    light.directional.direction[1] = -1.0f;
    light.directional.colour = {1.0f, 1.0f, 1.0f, 1.0f};
    inputs.lights.push_back(light);
    system.Solve(inputs);
    system.Solve(inputs);
    Enlighten::FreeInputLightingBuffer(system.CopyInputLighting());
}

// The first stored instance made dynamic, then the emissive buffer prepared over every point.
void PrepareStoredEmission(RadiosityData& record)
{
    void* workspace = record.GetDynamicMaterialWorkspace();
    const size_t lookupBytes = Enlighten::CalcMaterialGuidsLookupSize(record.materialData);
    if (workspace == nullptr || lookupBytes == 0)
        return;
    void* lookup = Geo::AnsiAllocator::Allocate(lookupBytes, "fuzz lookup");
    Geo::GeoGuid first;
    std::memcpy(&first, record.materialData->blocks[Enlighten::kInstanceHashesBlock].data, sizeof(first));
    const float colour[3] = {1.0f, 0.5f, 0.25f};
    if (Enlighten::BuildMaterialGuidsLookup(record.materialData, lookup) &&
        Enlighten::SetInstanceEmissionDynamic(record.materialData, lookup, workspace, first))
        Enlighten::SetInstanceEmissiveColour(record.materialData, lookup, workspace, first, colour);
    Geo::AnsiAllocator::Free(lookup);
    int32_t width = 0;
    int32_t height = 0;
    record.GetAlbedoTextureSize(width, height);
    Enlighten::SurfaceTexture emission;
    emission.texels = record.GetEmissiveTextureData();
    emission.width = width;
    emission.height = height;
    emission.pitch = width * 4;
    Enlighten::PrepareEmissiveBuffer(record.inputWorkspace, workspace, record.materialData, emission,
                                     record.GetEmissiveBuffer());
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
    {
        record->GetAlbedoTextureData();
        SolveStoredSystem(*record);
        PrepareStoredEmission(*record);
    }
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

// Links: CameraRendering Lighting TexturesImages ShaderProperties SceneGraph ObjectModel AssetLoading CoreServices
// Serialized files holding stored light probes, lightmap settings with their GI scene mapping,
// render settings, lights, sky components and flare layers: every such object is read as the player reads it (through its
// stored tree when the file's layout differs) and through the class's fixed layout in both byte
// orders, and then used as a scene would use it: probe lookups and walks, the mapping's appends,
// removals and look-ups, the lightmap ranges, the light's and the settings' repairs. The input
// is the file.
#include <cstdint>
#include <vector>

#include "Runtime/AssetLoading/FileSystem/FileSystem.h"
#include "Runtime/AssetLoading/Files/FileUtilities.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/CameraRendering/FlareLayer.h"
#include "Runtime/Lighting/GI/LightmapSettings.h"
#include "Runtime/Lighting/Light.h"
#include "Runtime/Lighting/LightProbes.h"
#include "Runtime/Lighting/LightingClasses.h"
#include "Runtime/Lighting/RenderSettings.h"
#include "Runtime/Lighting/Skybox.h"
#include "Runtime/ObjectModel/NativeClassBinding.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/ObjectModel/PersistentManager.h"
#include "Runtime/ObjectModel/SerializedFile.h"
#include "Runtime/ObjectModel/SerializedObjectReadRun.h"
#include "Runtime/ObjectModel/Serialize/MemoryCacheReader.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/SceneGraph/Player/PlaceholderGlobalManagers.h"
#include "Runtime/SceneGraph/Player/PlayerClasses.h"
#include "Runtime/SceneGraph/Player/PlayerStartup.h"
#include "Runtime/TexturesImages/TextureClasses.h"
#include "Tests/Fuzz/FuzzSupport.h"

namespace
{
// Every input goes through this one path: it is written here, then opened from here as a
// serialized file.
const char kFilePath[] = "mem:/fuzz/lighting.assets";
// Bounds the work one input can ask for. Only objects that pass IsLightingClass count, so the 33rd
// of those ends the walk, however many others lie between.
const size_t kMostObjectsRead = 32;

// The class ID comes from the input's object table, so this list decides what may be produced. A
// class added here also needs registering in LLVMFuzzerInitialize, and a case in UseObject if it
// is to be exercised beyond reading.
bool IsLightingClass(int classID)
{
    return classID == Light::kClassID || classID == RenderSettings::kClassID ||
           classID == LightmapSettings::kClassID || classID == LightProbes::kClassID || classID == Skybox::kClassID ||
           classID == FlareLayer::kClassID;
}

// Both passes read the same byte range into the same object, so the second overwrites what the
// first stored. On a little-endian machine the bytes 01 00 00 00 give the integer 1 in the first
// pass and 16777216 in the second.
void ReadThroughTheFixedLayout(Object& object, const dynamic_array<uint8_t>& bytes, const SerializedObjectInfo& info)
{
    MemoryCacheReader source(bytes);
    {
        StreamReadTransfer transfer(kTransferOptionReadFromSerializedFile, kMemBaseObject);
        transfer.GetStream().Init(source, info.byteStart, info.byteSize);
        object.TransferRead(transfer);
        transfer.GetStream().End();
    }
    {
        // Swapping takes three matching choices: the swapped reader type, the swap flag and the
        // TransferSwappedRead entry point.
        SwappedStreamReadTransfer transfer(kTransferOptionReadFromSerializedFile | kTransferOptionSwapEndianess,
                                           kMemBaseObject);
        transfer.GetStream().Init(source, info.byteStart, info.byteSize);
        object.TransferSwappedRead(transfer);
        transfer.GetStream().End();
    }
}

void UseProbes(LightProbes& probes)
{
    const Vector3f kPositions[] = {Vector3f(0.0f, 0.0f, 0.0f), Vector3f(0.4f, 0.5f, 0.3f), Vector3f(5.0f, -3.0f, 2.0f),
                                   Vector3f(-1e6f, 1e6f, 0.5f)};
    // Declared outside the loop, so whatever one lookup leaves here is the starting hint of the
    // next, even when the next position is far away.
    int hint = -1;
    for (const Vector3f& position : kPositions)
    {
        float weights[4];
        float extrusion = 0.0f;
        SphericalHarmonicsL2 result;
        probes.GetInterpolatedProbe(position, hint, weights, extrusion, result, 1.0f);
    }
    SphericalHarmonicsL2 coefficients;
    // Runs one step past both ends on purpose. With 3 probes the indices are -1, 0, 1, 2 and 3;
    // with none they are -1 and 0, both out of range.
    for (int index = -1; index <= probes.GetProbeCount(); ++index)
        probes.GetProbeCoefficients(index, coefficients, 1.0f);
    // Rebuilt from the sets just read, before their hashes are searched for.
    probes.RebuildProbeSetLookup();
    for (const ProbeSetIndex& set : probes.GetData().m_ProbeSets)
        probes.FindProbeSetOffset(set.m_Hash);
}

void UseMapping(EnlightenSceneMapping& mapping)
{
    for (const EnlightenRendererInformation& renderer : mapping.m_Renderers)
    {
        const int id = renderer.renderer.GetInstanceID();
        mapping.FindRendererInformation(id);
        mapping.GetInputSystemHashOfRenderer(id);
        int first = 0;
        mapping.FindTerrainChunksOfRenderer(id, first);
    }
    // Goes from -1 to the count inclusive, so the accessors also meet an index just outside each
    // end.
    for (int system = -1; system <= mapping.GetSystemCount(); ++system)
    {
        mapping.GetRendererOfSystem(system);
        mapping.GetSystemRendererCount(system);
        // The accessors above take any index, but m_Systems is indexed directly below: -1 cast to
        // size_t would become a huge index, and the count itself is one past the end.
        if (system >= 0 && system < mapping.GetSystemCount())
        {
            const Hash128 hash = mapping.m_Systems[size_t(system)].inputSystemHash;
            mapping.FindAtlasOfInputSystem(hash);
            int x = 0;
            int y = 0;
            mapping.FindTerrainChunksBySystemHash(hash, x, y);
            Vector4f scaleOffset;
            // A system may have no renderer, and the scale and offset look-up needs that
            // renderer's instance ID.
            if (const EnlightenRendererInformation* renderer = mapping.GetRendererOfSystem(system))
                mapping.GetTerrainChunkScaleOffset(renderer->renderer.GetInstanceID(), hash, scaleOffset);
        }
    }
    std::vector<Hash128> hashes;
    mapping.GetRadiositySystemHashes(hashes);

    // The scene set's life: this scene, another copy of it loaded beside it, the first unloaded.
    const EnlightenSceneMapping copy = mapping;
    // What was read becomes scene 1. The copy was taken by value beforehand, so AppendScene does
    // not read from the same arrays it is extending.
    mapping.ResetSceneRanges(1);
    if (copy.GetSystemCount() > 0)
        mapping.AppendScene(2, copy);
    const int first = mapping.FindSceneRange(1);
    if (first >= 0)
        mapping.RemoveSceneRange(first);
    // Looked up again after the first removal, since an index found earlier could be stale: with
    // ranges for scenes 1 and 2, scene 2 moves from index 1 to 0. A mapping without systems never
    // got scene 2, so the result is then negative and nothing is removed.
    const int second = mapping.FindSceneRange(2);
    if (second >= 0)
        mapping.RemoveSceneRange(second);
}

// The casts rely on the class ID alone, which holds because the object was produced from that same
// ID. This runs twice on each object, so a case must cope with state that its first run left
// behind.
void UseObject(Object& object)
{
    switch (object.GetClassID())
    {
        case LightProbes::kClassID:
            UseProbes(static_cast<LightProbes&>(object));
            break;
        case LightmapSettings::kClassID:
        {
            auto& settings = static_cast<LightmapSettings&>(object);
            UseMapping(settings.GetEnlightenSceneMapping());
            // Held as a separate vector because the settings' own list changes while these entries
            // are appended.
            const std::vector<LightmapData> lightmaps = settings.GetLightmaps();
            settings.ResetSceneRanges(1);
            settings.AppendLightmaps(2, lightmaps);
            settings.RemoveSceneLightmaps(1);
            settings.RemoveSceneLightmaps(2);
            // Asked after both scenes' lightmaps were removed, so index 0 may no longer name an
            // entry.
            settings.GetLightmapTextureIDs(0);
            break;
        }
        case RenderSettings::kClassID:
        {
            auto& settings = static_cast<RenderSettings&>(object);
            settings.CheckConsistency();
            settings.UpdateFinalAmbientProbe();
            settings.GetFogFactor(10.0f);
            break;
        }
        case Skybox::kClassID:
            FindEnabledSkyboxMaterial(static_cast<Skybox&>(object).GetGameObject());
            static_cast<Skybox&>(object).GetMaterial();
            break;
        case Light::kClassID:
        {
            auto& light = static_cast<Light&>(object);
            // Repair comes first, so that the derived data is computed from corrected values.
            light.CheckConsistency();
            light.RefreshDerivedData();
            break;
        }
        // Flare layers end here: reading them is all that is done.
        default:
            break;
    }
}

void ReadEveryLightingObject(SerializedFile& file, const dynamic_array<uint8_t>& bytes)
{
    size_t read = 0;
    SerializedObjectReadRun run(file, false, false);
    for (const SerializedObjectInfo& info : file.GetObjects())
    {
        if (!IsLightingClass(info.classID))
            continue;
        if (++read > kMostObjectsRead)
            return;
        Object* object = Object::Produce(info.classID, 0, kMemBaseObject, kCreateObjectDefault);
        if (object == nullptr)
            continue;
        // Filled in by the run for its caller; neither value is needed here.
        const TypeTree* storedTree = nullptr;
        bool checked = false;
        run.Read(file, info.pathID, &storedTree, &checked, *object);
        UseObject(*object);
        // The object is used once with the values the player's read gave it, then again with what
        // the byte-swapped pass, the last of the two fixed-layout reads, left in it.
        ReadThroughTheFixedLayout(*object, bytes, info);
        UseObject(*object);
        DeleteObject(object);
    }
}
}  // namespace

// Classes are registered and the placeholder managers bound before the engine is initialised, and
// the memory file system is acquired before any input is written.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    InstallRuntimeFileSystemHooks();
    RegisterPlayerEngineClasses();
    RegisterTextureClasses();
    RegisterLightingClasses();
    // The flare layer has no fields of its own; it is read as a bare behaviour.
    RegisterNativeClass<FlareLayer>(nullptr, nullptr, nullptr);
    BindPlaceholderGlobalManagers();
    StartQuietRuntimeForFuzzing();
    GetFileSystem()->AcquireMemoryFileSystem();
    CreatePersistentManager();
    InitializeEngineNoGraphics();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!WriteBytesToFile(data, size, kFilePath))
        return 0;
    // The whole file is kept in memory next to the opened one, because the fixed-layout reads use
    // byteStart as an offset from the first byte of the file.
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    bytes.append(data, data + size);
    SerializedFile* file = NewLabeled<SerializedFile>(kMemSerialization);
    // Input that does not open as a serialized file skips the walk but still reaches Release
    // below.
    if (file->InitializeRead(kFilePath, nullptr, kSerializedFileCacheBlockSize, 0, 0, -1) == kSerializedFileOpened)
        ReadEveryLightingObject(*file, bytes);
    file->Release();
    return 0;
}

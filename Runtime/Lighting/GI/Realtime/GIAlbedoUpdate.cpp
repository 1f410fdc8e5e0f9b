/*
 * Draws a system's surface colours through the meta pass, turns the images into the kit's albedo
 * and emissive buffers, and queues those buffers for the solver. RenderSystemAlbedo fills images
 * and buffers, UpdateInstanceEmission changes one instance's colour in the dynamic workspace, and
 * IssueAlbedoUpdate refills both buffers and enqueues them. The first two leave the kit's queue
 * alone, so IssueAlbedoUpdate has to follow before a change is on its way to the solver. The three
 * share one resource check and the same two prepare steps; the state they work on lives in the
 * system's RadiosityData, and nothing is kept here between calls.
 */
#include "Runtime/Lighting/GI/Realtime/GIAlbedoUpdate.h"

#include <cstring>
#include <vector>

#include "Platform/Enlighten/AlbedoPreparation.h"
#include "Platform/Enlighten/GeoAllocator.h"
#include "Platform/Enlighten/SystemLayout.h"
#include "Runtime/CoreServices/Color/ColorRGBA.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/GfxDevice.h"
#include "Runtime/ShaderProperties/RendererCodes.h"
#include "Runtime/Lighting/GI/EnlightenSceneMapping.h"
#include "Runtime/Lighting/GI/GIDataBuffer.h"
#include "Runtime/Lighting/GI/GIMetaPass.h"
#include "Runtime/Lighting/GI/LightmapSettings.h"
#include "Runtime/Lighting/GI/Realtime/EnlightenRuntimeManager.h"
#include "Runtime/Lighting/GI/Realtime/GIGammaToLinear.h"
#include "Runtime/Lighting/GI/Realtime/GIKey.h"
#include "Runtime/Lighting/GI/Realtime/HLRTManager.h"
#include "Runtime/Lighting/GI/Realtime/RadiosityData.h"
#include "Runtime/MeshesRenderers/Renderer.h"

namespace
{
// The meta pass draws at twice the albedo size and reduces once, after filling the texels no
// triangle covered.
constexpr int32_t kAlbedoReductionSteps = 1;
constexpr int32_t kAlbedoDilationPasses = 2;
// Used when the caller passes a non-zero emission mode; with mode 0 the realtime flag goes out
// alone.
constexpr uint32_t kBakedAndRealtimeEmission = kGIMetaRealtimeEmission | kGIMetaBakedEmission;

// Borrowed views into one RadiosityData record, gathered afresh by each entry point. They own
// nothing and must not outlive the record, which the data store can drop. Width and height are
// those of the reduced image, half the drawn size on each side.
struct AlbedoResources
{
    RadiosityData* data = nullptr;
    uint8_t* albedoTexture = nullptr;
    uint8_t* emissiveTexture = nullptr;
    void* albedoBuffer = nullptr;
    void* emissiveBuffer = nullptr;
    void* dynamicWorkspace = nullptr;
    int32_t width = 0;
    int32_t height = 0;
};

// Succeeds only with the complete set, so the code after it uses the pointers without further null
// checks. On failure the struct may be partly filled and must not be used. The size is asked for
// last, which means width and height stay 0 when one of the pointers is missing.
bool GatherAlbedoResources(RadiosityData* data, AlbedoResources& resources)
{
    if (data == nullptr || data->materialData == nullptr)
        return false;
    resources.data = data;
    resources.albedoTexture = data->GetAlbedoTextureData();
    resources.emissiveTexture = data->GetEmissiveTextureData();
    resources.albedoBuffer = data->GetAlbedoBuffer();
    resources.emissiveBuffer = data->GetEmissiveBuffer();
    resources.dynamicWorkspace = data->GetDynamicMaterialWorkspace();
    return resources.albedoTexture != nullptr && resources.emissiveTexture != nullptr &&
           resources.albedoBuffer != nullptr && resources.emissiveBuffer != nullptr &&
           resources.dynamicWorkspace != nullptr && data->GetAlbedoTextureSize(resources.width, resources.height);
}

Enlighten::SurfaceTexture SurfaceOf(const uint8_t* texels, int32_t width, int32_t height)
{
    Enlighten::SurfaceTexture texture;
    texture.texels = texels;
    texture.width = width;
    texture.height = height;
    // Rows are tightly packed at four bytes per texel: a 64 texel wide image has a pitch of 256
    // bytes.
    texture.pitch = width * 4;
    return texture;
}

// Takes the dynamic workspace besides the image, which is how a colour set by
// UpdateInstanceEmission reaches the emissive buffer. The albedo counterpart needs the image and
// the material data alone.
bool PrepareEmission(const AlbedoResources& r)
{
    return Enlighten::PrepareEmissiveBuffer(r.data->inputWorkspace, r.dynamicWorkspace, r.data->materialData,
                                            SurfaceOf(r.emissiveTexture, r.width, r.height), r.emissiveBuffer);
}

bool PrepareAlbedo(const AlbedoResources& r)
{
    return Enlighten::PrepareAlbedoBuffer(r.data->inputWorkspace, r.data->materialData,
                                          SurfaceOf(r.albedoTexture, r.width, r.height), r.albedoBuffer);
}

// The renderers of the system with their place in its lightmap; a terrain chunk is drawn scaled
// and shifted into its own part of the terrain.
void CollectSystemRenderers(const Geo::GeoGuid& systemGuid, dynamic_array<GIRenderObject>& objects)
{
    // Without settings, or for a system the mapping does not list, the object list stays empty.
    // The caller does not treat that as a failure and still runs the meta pass with zero objects.
    LightmapSettings* settings = FindLightmapSettings();
    if (settings == nullptr)
        return;
    const EnlightenSceneMapping& mapping = settings->GetEnlightenSceneMapping();
    const Hash128 inputHash = ToHash128(systemGuid);
    const int systemIndex = mapping.FindSystemIndexByInputHash(inputHash);
    if (systemIndex < 0)
        return;
    for (const EnlightenRendererInformation& record : mapping.m_Renderers)
    {
        // Records name their system by its index in the mapping, hence the translation from input
        // hash to index before the loop.
        if (record.systemId != systemIndex)
            continue;
        GIRenderObject object;
        object.rendererInstanceID = record.renderer.GetInstanceID();
        Object* found = Object::IDToPointer(object.rendererInstanceID);
        // Stays null when the ID resolves to no object or to one that is not a Renderer; the scale
        // and offset are then asked for with the mapping record and a null renderer.
        const BaseRenderer* renderer = found != nullptr ? dynamic_cast<const Renderer*>(found) : nullptr;
        object.lightmapScaleOffset = GetDynamicLightmapScaleOffset(renderer, record);
        // Scale 1 and offset 0 leave an ordinary renderer where it is. The values are replaced
        // only when the mapping holds a chunk entry for this renderer in this system, with the
        // scale in x and y and the offset in z and w.
        object.terrainChunkScale = Vector2f(1.0f, 1.0f);
        object.terrainChunkOffset = Vector2f(0.0f, 0.0f);
        Vector4f chunk;
        if (mapping.GetTerrainChunkScaleOffset(object.rendererInstanceID, inputHash, chunk))
        {
            object.terrainChunkScale = Vector2f(chunk.x, chunk.y);
            object.terrainChunkOffset = Vector2f(chunk.z, chunk.w);
        }
        objects.push_back(object);
    }
}

// The system's "ecm" image guides the filling of uncovered texels when it matches the drawn size.
const int32_t* ClusterMaskOf(const RadiosityData& data, int32_t width, int32_t height)
{
    // The size compared is the drawn one, twice the albedo image: for a 64 by 32 image the mask
    // must be 128 by 64. A missing or differently sized mask gives null, and the drawing goes on
    // without it.
    const GIDataBuffer* ecm = data.ecm;
    if (ecm == nullptr || ecm->values == nullptr || ecm->width != width || ecm->height != height)
        return nullptr;
    return static_cast<const int32_t*>(ecm->values);
}

using MetaRenderer = bool (*)(int32_t, int32_t, const GIRenderObject*, int32_t, uint8_t*, int32_t, int32_t, uint32_t,
                              bool, const int32_t*);

// Draws at double size into the scratch and copies the reduced result out. The reduced image lies
// tightly packed at the start of the scratch. Since the copy comes after the success check, a
// failed drawing leaves the destination image with its earlier content.
bool RenderInto(MetaRenderer render, const AlbedoResources& r, const dynamic_array<GIRenderObject>& objects,
                uint32_t flags, uint8_t* scratch, uint8_t* destination)
{
    const int32_t width = r.width * 2;
    const int32_t height = r.height * 2;
    if (!render(width, height, objects.data(), int32_t(objects.size()), scratch, kAlbedoReductionSteps,
                kAlbedoDilationPasses, flags, true, ClusterMaskOf(*r.data, width, height)))
        return false;
    std::memcpy(destination, scratch, size_t(r.width) * size_t(r.height) * 4);
    return true;
}
}  // namespace

bool RenderSystemAlbedo(EnlightenRuntimeManager& manager, const Geo::GeoGuid& systemGuid, bool emission,
                        int32_t emissionMode)
{
    // A system that is not live has the hash {0, 0} and is turned away here, before the data store
    // is asked.
    const Hash128 dataHash = manager.FindDataHash(systemGuid);
    // Without a device the meta pass cannot draw; this routine fails quietly then.
    GfxDevice* device = PeekGfxDevice();
    if (dataHash == Hash128() || device == nullptr || device->GetRenderer() == kGfxRendererNull)
        return false;
    AlbedoResources resources;
    if (!GatherAlbedoResources(manager.GetDataStore().FindSystemData(dataHash), resources) || resources.width <= 0 ||
        resources.height <= 0)
        return false;
    dynamic_array<GIRenderObject> objects(kMemTempAlloc);
    CollectSystemRenderers(systemGuid, objects);
    // The meta pass takes the drawn size before its reduction, so the scratch holds that.
    dynamic_array<uint8_t> scratch(kMemTempAlloc);
    // Twice the width times twice the height times four bytes is 16 bytes per albedo texel: a 64
    // by 32 image needs 128 * 64 * 4 = 32768 bytes, of which the first 8192 hold the reduced
    // result.
    scratch.resize(size_t(resources.width) * size_t(resources.height) * 16);
    // Albedo is copied to its own image before emission is drawn, so both passes can share the
    // scratch. If the emission pass fails afterwards, the albedo image is already new while the
    // kit's buffers still hold the earlier colours.
    if (!RenderInto(&RenderGIAlbedo, resources, objects, kGIMetaAlbedo, scratch.data(), resources.albedoTexture))
        return false;
    // The emission image is cleared when no emission is wanted; otherwise the emissive buffer
    // prepared below would be filled from what an earlier rendering left there.
    if (!emission)
        std::memset(resources.emissiveTexture, 0, size_t(resources.width) * size_t(resources.height) * 4);
    else if (!RenderInto(&RenderGIEmission, resources, objects,
                         emissionMode != 0 ? kBakedAndRealtimeEmission : kGIMetaRealtimeEmission, scratch.data(),
                         resources.emissiveTexture))
        return false;
    return PrepareAlbedo(resources) && PrepareEmission(resources);
}

bool UpdateInstanceEmission(const Hash128& instanceHash, RadiosityData* data, const ColorRGBA& colour)
{
    AlbedoResources resources;
    if (!GatherAlbedoResources(data, resources))
        return false;
    // Alpha plays no part; the kit is given three linear channels.
    const float linear[3] = {GIGammaToLinear(colour.r), GIGammaToLinear(colour.g), GIGammaToLinear(colour.b)};
    const size_t lookupBytes = Enlighten::CalcMaterialGuidsLookupSize(data->materialData);
    void* lookup = Geo::AnsiAllocator::Allocate(lookupBytes, "MaterialGuidsLookup");
    const Geo::GeoGuid instance = ToGeoGuid(instanceHash);
    // The order matters: both setters search through the lookup, so it has to be built first, and
    // the instance is made dynamic before it receives its colour. The chain stops at the first
    // failure, and the temporary lookup is freed on either outcome.
    const bool set = lookup != nullptr && Enlighten::BuildMaterialGuidsLookup(data->materialData, lookup) &&
                     Enlighten::SetInstanceEmissionDynamic(data->materialData, lookup, resources.dynamicWorkspace,
                                                           instance) &&
                     Enlighten::SetInstanceEmissiveColour(data->materialData, lookup, resources.dynamicWorkspace,
                                                          instance, linear);
    Geo::AnsiAllocator::Free(lookup);
    return set && PrepareEmission(resources);
}

bool IssueAlbedoUpdate(EnlightenRuntimeManager& manager, const Geo::GeoGuid& systemGuid)
{
    RadiosityData* data = manager.GetDataStore().FindSystemData(manager.FindDataHash(systemGuid));
    AlbedoResources resources;
    HLRTManager* updateManager = manager.GetUpdateManager();
    // A system without loaded data yields a null record, which the gathering step rejects. Both
    // buffers are refilled before anything is queued, so a failed preparation sends the kit
    // nothing.
    if (updateManager == nullptr || !GatherAlbedoResources(data, resources) || !PrepareAlbedo(resources) ||
        !PrepareEmission(resources))
        return false;
    Enlighten::SystemAlbedoData albedo;
    // The parameter carries the addresses of the record's buffers, not their contents, so the
    // record has to stay loaded while the kit works with them.
    albedo.albedoBuffer = resources.albedoBuffer;
    albedo.emissiveBuffer = resources.emissiveBuffer;
    albedo.updated = true;
    albedo.pointCount = Enlighten::GetInputSampleCount(data->inputWorkspace);
    updateManager->EnqueueSetParameter(systemGuid, &Enlighten::BaseSystem::SetAlbedoData, albedo);
    return true;
}

#include "Runtime/Lighting/GI/Realtime/GIDebugTextures.h"

#include <cmath>
#include <cstring>

#include "Platform/Enlighten/SystemLayout.h"
#include "Runtime/CoreServices/Utilities/SpookyHash.h"
#include "Runtime/Lighting/GI/Realtime/EnlightenRuntimeManager.h"
#include "Runtime/Lighting/GI/Realtime/RadiosityData.h"

namespace
{
bool AlbedoDebugSize(RadiosityData& data, int32_t textype, int32_t& width, int32_t& height)
{
    if (data.system == nullptr)
        return false;
    const uint8_t* texels = textype == kGIDebugAlbedo ? data.PeekAlbedoTextureData() : data.PeekEmissiveTextureData();
    return texels != nullptr && data.GetAlbedoTextureSize(width, height);
}

// Input sample points laid out in rows of about the square root of their count.
bool InputLightingDebugSize(const RadiosityData& data, int32_t& width, int32_t& height)
{
    const uint32_t points = Enlighten::GetInputSampleCount(data.inputWorkspace);
    if (points < 1)
        return false;
    width = int32_t(std::sqrt(double(points)));
    if (width < 1)
        width = 1;
    height = int32_t(points / uint32_t(width)) + 1;
    return true;
}
}  // namespace

bool GetGIDebugTextureSize(EnlightenRuntimeManager& manager, const Geo::GeoGuid& systemGuid, int32_t textype,
                           int32_t& width, int32_t& height)
{
    RadiosityData* data = manager.GetDataStore().FindSystemData(manager.FindDataHash(systemGuid));
    if (data == nullptr)
        return false;
    switch (textype)
    {
        case kGIDebugAlbedo:
        case kGIDebugEmission:
            return AlbedoDebugSize(*data, textype, width, height);
        case kGIDebugNone:
        case kGIDebugIrradiance:
        case kGIDebugDirectionality:
            return Enlighten::GetOutputSize(data->system, width, height);
        case kGIDebugInputLighting:
            return InputLightingDebugSize(*data, width, height);
        default:
            return false;
    }
}

Hash128 GetGIDebugTextureHash(const EnlightenRuntimeManager& manager, const Geo::GeoGuid& systemGuid, int32_t textype)
{
    uint64_t seeds[2];
    std::memcpy(seeds, &systemGuid, sizeof(seeds));
    SpookyHash::Hash128(&textype, sizeof(textype), &seeds[0], &seeds[1]);
    int32_t counter = 0;
    bool counted = true;
    if (textype == kGIDebugAlbedo || textype == kGIDebugEmission)
        counter = manager.GetAlbedoUpdateCount();
    else if (textype == kGIDebugIrradiance || textype == kGIDebugDirectionality || textype == kGIDebugInputLighting)
        counter = manager.GetOutputUpdateCount();
    else
        counted = false;
    if (counted)
        SpookyHash::Hash128(&counter, sizeof(counter), &seeds[0], &seeds[1]);
    Hash128 result;
    std::memcpy(result.bytes, seeds, sizeof(seeds));
    return result;
}

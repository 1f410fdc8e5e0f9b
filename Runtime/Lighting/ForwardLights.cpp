/*
 * Sorts the lights that affect one object into a main light, per-pixel additive lights, up to four
 * per-vertex lights and spherical harmonics, and loads light sets into shader parameters and
 * keywords. BuildForwardObjectLights appends one variable-size block to a byte buffer: a header
 * followed by the additive and then the vertex light pointers. SetupForwardBaseLights reads such a
 * block for the base pass, while SetupVertexLights and SetupVertexLightsFromList load up to eight
 * vertex lights. The pointers refer into ActiveLights, so that list must outlive the blocks and
 * must not be resized while they are in use.
 */
#include "Runtime/Lighting/ForwardLights.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Runtime/RendererScene/VisibleNode.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/GfxDevice.h"
#include "Runtime/Lighting/ActiveLights.h"
#include "Runtime/Lighting/GI/LightmapSettings.h"
#include "Runtime/Lighting/LightBuiltinRows.h"
#include "Runtime/Lighting/LightSetup.h"
#include "Runtime/Lighting/SharedLightData.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Runtime/ShaderProperties/PassGlobals.h"
#include "Runtime/ShaderProperties/ShaderKeywords.h"

namespace
{
constexpr int32_t kMaxForwardVertexLights = 4;
constexpr int32_t kMaxVertexLitLights = 8;
// Lights further apart in importance than this are in different render-mode classes: no fading.
constexpr float kFadeImportanceLimit = 1000.0f;
constexpr uint16_t kFirstNoLightmapIndex = 0xFFFE;

// Probe lighting needs both a usage value that the caller's flags accept and no lightmap of either
// kind; a baked or a real-time lightmap alone rules it out.
bool IsProbeLit(const BaseRenderer& renderer, uint32_t flags)
{
    const uint32_t usage = renderer.GetUseLightProbes();
    const bool accepted = (usage == 1 && (flags & kForwardLightsProbeMode1) != 0) ||
                          (usage == 2 && (flags & kForwardLightsProbeMode2) != 0);
    return accepted && renderer.GetLightmapIndex() >= kFirstNoLightmapIndex &&
           renderer.GetRealtimeLightmapIndex() >= kFirstNoLightmapIndex;
}

// Shifting a 32-bit value by 32 or more, or by a negative amount, is undefined, so such layers
// give 0, which matches no culling mask.
uint32_t LayerMask(int32_t layer)
{
    return layer >= 0 && layer < 32 ? 1u << layer : 0u;
}

// How much of the light at `position` is kept, from the importances around it; false when the
// neighbours are too far apart to fade between.
bool FadeAt(const LightIndexEntry* lights, int32_t count, int32_t position, float& fade)
{
    // Both neighbours are needed, so the first and last entries never fade.
    if (position <= 0 || position >= count - 1)
        return false;
    const float span = lights[position - 1].importance - lights[position + 1].importance;
    if (!(span < kFadeImportanceLimit))
        return false;
    // Importances 10, 6 and 2 give 4 / 8.001, about 0.5; as the middle one drops towards 2 the
    // result goes to 0. The small addend keeps equal neighbours from dividing by zero.
    const float ratio = (lights[position].importance - lights[position + 1].importance) / (span + 0.001f);
    // Written so that a NaN importance gives 0 rather than passing through a clamp.
    fade = ratio >= 0.0f ? std::min(ratio, 1.0f) : 0.0f;
    return true;
}

// The block and `pointerCount` pointers after it, at the buffer's end; null when out of memory.
ForwardLightsBlock* AppendBlock(dynamic_array<uint8_t>& buffer, size_t pointerCount, size_t& offset)
{
    // Growing may move the storage, so pointers to blocks appended earlier may not survive this
    // call; the byte offset stays valid.
    offset = buffer.size();
    const size_t needed = offset + sizeof(ForwardLightsBlock) + pointerCount * sizeof(const ActiveLight*);
    if (needed > buffer.capacity() && !buffer.reserve(std::max(needed, buffer.capacity() * 2)))
        return nullptr;
    buffer.resize(needed);
    if (buffer.size() != needed)
        return nullptr;
    return reinterpret_cast<ForwardLightsBlock*>(buffer.data() + offset);
}

void InitBlock(ForwardLightsBlock& block)
{
    // The block is raw buffer memory on which no constructor has run, so the fields that later
    // code reads have to be set here.
    block.sh.SetZero();
    block.mainLight = nullptr;
    block.additiveLightCount = 0;
    block.vertexLightCount = 0;
    block.lastAdditiveFade = 1.0f;
    block.lastVertexFade = 1.0f;
}

Vector3f Position3(const Vector4f& v)
{
    return Vector3f(v.x, v.y, v.z);
}
}  // namespace

void BuildForwardObjectLights(dynamic_array<uint8_t>& buffer, const LightIndexEntry* lightList, int32_t count,
                              const ActiveLights& activeLights, const VisibleNode& objectInfo,
                              const ForwardLightsOptions& options)
{
    if (lightList == nullptr || count < 0)
        count = 0;
    const uint32_t flags = options.flags;
    const bool vertexLit = (flags & kForwardLightsVertexLit) != 0;
    const bool lightmapped = (flags & kForwardLightsLightmapped) != 0;
    const BaseRenderer* renderer = objectInfo.renderer;
    const int32_t layer = renderer != nullptr ? renderer->GetLayer() : 0;
    const bool probeLit = renderer != nullptr && IsProbeLit(*renderer, flags);
    const size_t activeCount = activeLights.lights.size();
    auto lightAt = [&](const LightIndexEntry& entry) -> const ActiveLight* {
        return entry.lightIndex < activeCount ? &activeLights.lights[entry.lightIndex] : nullptr;
    };

    // Off-screen lights light nothing the camera sees in per-pixel passes; the caller's list
    // stays as it is for the other passes.
    const LightIndexEntry* lights = lightList;
    dynamic_array<LightIndexEntry> onscreen(kMemTempAlloc);
    if (!vertexLit && objectInfo.hasOffscreenLights && count > 0)
    {
        onscreen.reserve(size_t(count));
        for (int32_t i = 0; i < count; ++i)
        {
            const ActiveLight* light = lightAt(lightList[i]);
            if (light == nullptr || !light->offscreen)
                onscreen.push_back(lightList[i]);
        }
        lights = onscreen.data();
        count = int32_t(onscreen.size());
    }

    size_t offset = 0;
    if (vertexLit)
    {
        const int32_t wanted = std::min(count, kMaxVertexLitLights);
        ForwardLightsBlock* block = AppendBlock(buffer, size_t(wanted), offset);
        if (block == nullptr)
            return;
        InitBlock(*block);
        const ActiveLight** pointers = reinterpret_cast<const ActiveLight**>(block + 1);
        int32_t n = 0;
        for (int32_t i = 0; i < count && n < wanted; ++i)
            if (const ActiveLight* light = lightAt(lights[i]))
                pointers[n++] = light;
        block->vertexLightCount = n;
        buffer.resize(offset + block->GetByteSize());
        return;
    }

    // Room for every light, plus the faded last additive light again as a vertex light; the
    // surplus is given back at the end.
    ForwardLightsBlock* blockPtr = AppendBlock(buffer, size_t(count) + 1, offset);
    if (blockPtr == nullptr)
        return;
    ForwardLightsBlock& block = *blockPtr;
    InitBlock(block);
    const ActiveLight** additive = reinterpret_cast<const ActiveLight**>(&block + 1);

    if (activeLights.hasMainLight && activeCount > 0)
    {
        // The main light, when there is one, is first in the gathered order. It is refused if the
        // object's layer is not in its mask, if it has a cookie, or if it is also baked and the
        // object takes its light from probes.
        const ActiveLight& candidate = activeLights.lights[0];
        if ((candidate.cullingMask & LayerMask(layer)) != 0 && !candidate.hasCookie &&
            !(probeLit && candidate.lightmapMode == 1))
            block.mainLight = &candidate;
    }
    // Probe-lit objects start from the zeroed harmonics and have their probe added near the end,
    // in place of the ambient term.
    if (!probeLit)
        block.sh = options.ambientSH;

    // One more than the forward limit: the faded last additive light may join in front.
    const ActiveLight* vertex[kMaxForwardVertexLights + 1];
    int32_t vertexPositions[kMaxForwardVertexLights + 1];  // in the list, for the last one's fade
    int32_t vertexCount = 0;
    int32_t additiveCount = 0;
    int32_t fadePosition = -1;
    const bool noAdditive = (flags & kForwardLightsNoAdditive) != 0;
    for (int32_t i = 0; i < count; ++i)
    {
        const ActiveLight* light = lightAt(lights[i]);
        if (light == nullptr)
            continue;
        const int32_t mode = light->renderMode;
        // On a lightmapped object a real-time-only light is not in the lightmap, so it passes both
        // main-light branches and can get an additive pass, even when it is the main light.
        const bool unbakedOnLightmapped = lightmapped && light->lightmapMode == 0;
        const bool directional = light->lightType == kLightDirectional;
        // The main light is drawn by the base pass already.
        if (light == block.mainLight && !unbakedOnLightmapped)
            continue;
        if (block.mainLight == nullptr && mode != 2 && directional && !unbakedOnLightmapped && !light->hasCookie)
        {
            block.mainLight = light;
            continue;
        }
        // Mode 1 is per-pixel regardless of the budget, mode 2 never is. With pixelLightCount 1
        // and modes 0, 1, 0 in order, the first two become additive and the third falls through to
        // the code below.
        if ((mode == 1 || (mode != 2 && additiveCount < options.pixelLightCount)) && !noAdditive)
        {
            additive[additiveCount++] = light;
            // Only a light that took the last budgeted slot fades; mode 1 lights stay per-pixel
            // however near the next importance is, so they do not set the position.
            if (additiveCount == options.pixelLightCount && mode != 1)
                fadePosition = i;
            continue;
        }
        if (lightmapped)
            continue;
        // Directional lights do not fit the vertex slots, which carry a position and no direction
        // flag; they and the local lights beyond the fourth are folded into the harmonics.
        if (directional || vertexCount >= kMaxForwardVertexLights)
            AddLightToSH(objectInfo, *light, block, 1.0f);
        else
        {
            vertexPositions[vertexCount] = i;
            vertex[vertexCount++] = light;
        }
    }

    // The last per-pixel light fades out into its vertex (or harmonics) twin as it nears the
    // next light's importance, so lights do not pop between per-pixel and per-vertex.
    float fade = 1.0f;
    if (fadePosition >= 0 && FadeAt(lights, count, fadePosition, fade))
    {
        block.lastAdditiveFade = fade;
        const ActiveLight* faded = lightAt(lights[fadePosition]);
        if (!lightmapped && faded != nullptr)
        {
            if (faded->lightType == kLightDirectional)
            {
                AddLightToSH(objectInfo, *faded, block, 1.0f - fade);
            }
            else
            {
                // The ranges overlap, hence memmove. Both arrays have a fifth element, so four
                // lights can shift without overrunning, and they move together so that each
                // position still belongs to its light. With A B C D present and F faded, the
                // result is F A B C and D is no longer counted.
                std::memmove(vertex + 1, vertex, sizeof(vertex[0]) * size_t(vertexCount));
                std::memmove(vertexPositions + 1, vertexPositions, sizeof(vertexPositions[0]) * size_t(vertexCount));
                vertex[0] = faded;
                vertexPositions[0] = fadePosition;
                // Past the limit the last vertex light falls off.
                if (vertexCount < kMaxForwardVertexLights)
                    ++vertexCount;
            }
        }
    }
    // The last vertex light fades by its own neighbours in the list: counting lights instead
    // would miss the main light and the lights folded into the harmonics before it.
    if (vertexCount > 0)
    {
        block.lastVertexFade = 1.0f;
        if (FadeAt(lights, count, vertexPositions[vertexCount - 1], fade))
            block.lastVertexFade = fade;
    }

    if (probeLit)
    {
        SphericalHarmonicsL2 probe;
        if (EvaluateRendererLightProbes(objectInfo, probe))
            block.sh.Add(probe);
    }

    block.additiveLightCount = additiveCount;
    block.vertexLightCount = vertexCount;
    // The vertex pointers can be placed only now, because they start right after the additive ones
    // and that count was open until the loop ended. Together they number at most count + 1, the
    // room reserved above.
    std::memcpy(additive + additiveCount, vertex, sizeof(vertex[0]) * size_t(vertexCount));
    buffer.resize(offset + block.GetByteSize());
}

void AddLightToSH(const VisibleNode& objectInfo, const ActiveLight& light, ForwardLightsBlock& block, float weight)
{
    if (light.lightData == nullptr)
        return;
    const SharedLightData& data = *light.lightData;
    const ColorRGBA& color = data.convertedColor;
    if (data.m_Type == kLightDirectional)
    {
        const Vector3f forward = data.localToWorld.GetAxis(2);
        block.sh.AddDirectionalLight(Vector3f(-forward.x, -forward.y, -forward.z),
                                     ColorRGBA(color.r * weight, color.g * weight, color.b * weight, color.a * weight));
        return;
    }
    // A point or spot light is approximated by a directional one seen from the centre of the
    // object's bounds; a spot's cone is ignored.
    const AABB& bounds = objectInfo.transformInfo.worldAABB;
    const Vector3f toLight = data.localToWorld.GetPosition() - bounds.m_Center;
    const float distanceSquared = SqrMagnitude(toLight);
    const float distance = std::sqrt(distanceSquared);
    const Vector3f direction = distance < 1e-5f ? Vector3f(0.0f, 0.0f, 0.0f) : toLight / distance;
    const float extentSquared = SqrMagnitude(bounds.m_Extent);
    // With range 10, distance 5 and a squared extent of 3, the attenuation is 1 / (1 + 0.25 * 25),
    // about 0.138. At distance 0 the extent takes over and gives 1 / 1.75, about 0.571, which caps
    // the brightness for a light inside the bounds.
    const float rangeSquared = data.m_Range * data.m_Range;
    // The whole object is lit as if it stood at its nearest point to the light, at most.
    float attenuation = 1.0f / (1.0f + 25.0f / rangeSquared * std::max(distanceSquared, extentSquared));
    // An object larger than the light's range is dimmed further: range 2 and a squared extent of
    // 16 scale the result by 4 / 16.
    if (extentSquared > rangeSquared)
        attenuation *= rangeSquared / extentSquared;
    const float scale = attenuation * weight;
    block.sh.AddDirectionalLight(direction, ColorRGBA(color.r * scale, color.g * scale, color.b * scale, color.a * scale));
}

void SetupForwardBaseLights(const ForwardLightsBlock& block, PassGlobals& passContext)
{
    BuiltinShaderParamValues& params = GetGfxDevice()->GetBuiltinParamValues();
    const LightBuiltinRows& rows = GetLightBuiltinRows();

    const int32_t count = std::clamp(block.vertexLightCount, 0, kMaxForwardVertexLights);
    if (count == 0)
    {
        passContext.keywords.Disable(kKeywordVertexLightOn);
    }
    else
    {
        float x[4] = {0, 0, 0, 0}, y[4] = {0, 0, 0, 0}, z[4] = {0, 0, 0, 0}, attenuation[4] = {1, 1, 1, 1};
        Vector4f colors[4] = {};
        const ActiveLight* const* lights = block.GetVertexLights();
        // The first vertex light takes what the faded additive pass leaves only when it is that
        // light's twin; a faded directional light went into the harmonics instead.
        auto isFadedTwin = [&block](const ActiveLight* light) {
            const ActiveLight* const* additive = block.GetAdditiveLights();
            return std::find(additive, additive + block.additiveLightCount, light) != additive + block.additiveLightCount;
        };
        for (int32_t i = 0; i < count; ++i)
        {
            const DeviceLightData& light = lights[i]->lightData->deviceLight;
            float weight = 1.0f;
            // This test comes first because a single vertex light is both first and last: a
            // lastAdditiveFade of 0.7 must then give 0.3, the additive pass's remainder, and not
            // lastVertexFade.
            if (i == 0 && block.lastAdditiveFade != 1.0f && isFadedTwin(lights[0]))
                weight = 1.0f - block.lastAdditiveFade;
            else if (i == count - 1)
                weight = block.lastVertexFade;
            x[i] = light.position.x;
            y[i] = light.position.y;
            z[i] = light.position.z;
            attenuation[i] = light.quadraticAttenuation;
            colors[i] = Vector4f(light.color.r * weight, light.color.g * weight, light.color.b * weight,
                                 light.color.a * weight);
        }
        params.SetVector(rows.fourLightPosX, Vector4f(x[0], x[1], x[2], x[3]));
        params.SetVector(rows.fourLightPosY, Vector4f(y[0], y[1], y[2], y[3]));
        params.SetVector(rows.fourLightPosZ, Vector4f(z[0], z[1], z[2], z[3]));
        params.SetVector(rows.fourLightAtten, Vector4f(attenuation[0], attenuation[1], attenuation[2], attenuation[3]));
        for (int32_t i = 0; i < 4; ++i)
            params.SetVector(rows.vertexLightColor[i], colors[i]);
        passContext.keywords.Enable(kKeywordVertexLightOn);
    }

    if (block.mainLight == nullptr || block.mainLight->lightData == nullptr)
    {
        params.SetVector(rows.lightColor0, Vector4f(0.0f, 0.0f, 0.0f, 0.0f));
        return;
    }
    const SharedLightData& main = *block.mainLight->lightData;
    const Vector3f forward = main.localToWorld.GetAxis(2);
    params.SetVector(rows.worldSpaceLightPos0, Vector4f(-forward.x, -forward.y, -forward.z, 0.0f));
    Matrix4x4f lightMatrix = params.GetMatrix(rows.lightMatrix0);
    CalculateLightMatrix(main, lightMatrix);
    params.SetMatrix(rows.lightMatrix0, lightMatrix);
    SetLightTypeKeywords(main, passContext);
    SetLightColorAndCookie(main, passContext, 1.0f);
}

void SetupVertexLights(int32_t count, const DeviceLightData* records, PassGlobals& passContext)
{
    GfxDevice& device = *GetGfxDevice();
    BuiltinShaderParamValues& params = device.GetBuiltinParamValues();
    const LightBuiltinRows& rows = GetLightBuiltinRows();
    // Positions and directions are sent in view space, so the device's view matrix must be set
    // before this call.
    const Matrix4x4f view = device.GetViewMatrix();
    count = records != nullptr ? std::clamp(count, 0, kMaxVertexLitLights) : 0;

    bool anySpot = false;
    bool anyLocal = false;
    for (int32_t i = 0; i < count; ++i)
    {
        const DeviceLightData& light = records[i];
        params.SetVector(rows.vertexLightColor[i], Vector4f(light.color.r, light.color.g, light.color.b, light.color.a));
        // A directional record keeps its direction in the position field; it is rotated without
        // translation and negated, with w = 0, while local lights use w = 1.
        if (light.lightType == kLightDirectional)
        {
            const Vector3f toLight = view.MultiplyVector3(Position3(light.position));
            params.SetVector(rows.vertexLightPosition[i], Vector4f(-toLight.x, -toLight.y, -toLight.z, 0.0f));
        }
        else
        {
            const Vector3f position = view.MultiplyPoint3(Position3(light.position));
            params.SetVector(rows.vertexLightPosition[i], Vector4f(position.x, position.y, position.z, 1.0f));
            anyLocal = true;
        }
        const float rangeSquared = light.range * light.range;
        if (light.spotAngle > 0.0f)
        {
            const Vector3f direction = view.MultiplyVector3(Position3(light.direction));
            params.SetVector(rows.vertexSpotDirection[i], Vector4f(-direction.x, -direction.y, -direction.z, 0.0f));
            const float angle = light.spotAngle / 360.0f * 2.0f * 3.1415927f;
            const float cosQuarter = std::cos(angle * 0.25f);
            const float cosHalf = std::cos(angle * 0.5f);
            // For a 60 degree spot, cosHalf is cos 30 = 0.866 and cosQuarter is cos 15 = 0.966, so
            // the scale is about 10: (cosine - 0.866) * 10 runs from 0 at the cone's edge to 1 at
            // half that angle. A very narrow cone can round both cosines to the same value, hence
            // the test for zero.
            const float difference = cosQuarter - cosHalf;
            params.SetVector(rows.vertexLightAtten[i], Vector4f(cosHalf, difference == 0.0f ? 1.0f : 1.0f / difference,
                                                                light.quadraticAttenuation, rangeSquared));
            anySpot = true;
        }
        else
        {
            params.SetVector(rows.vertexSpotDirection[i], Vector4f(0.0f, 0.0f, 1.0f, 0.0f));
            params.SetVector(rows.vertexLightAtten[i], Vector4f(-1.0f, 1.0f, light.quadraticAttenuation, rangeSquared));
        }
    }
    // Slots left from an earlier call with more lights must be blacked out, or those lights would
    // still shine.
    for (int32_t i = count; i < kMaxVertexLitLights; ++i)
    {
        params.SetVector(rows.vertexLightColor[i], Vector4f(0.0f, 0.0f, 0.0f, 0.0f));
        params.SetVector(rows.vertexLightPosition[i], Vector4f(0.0f, 0.0f, 1.0f, 0.0f));
    }
    params.SetVector(rows.vertexLightParams, Vector4f(float(count), 0.0f, 1.0f, 0.0f));

    ShaderKeywordMask& keywords = passContext.keywords;
    // Relies on the light keywords having consecutive values from kKeywordSpot to
    // kKeywordPointCookie. They are cleared first so that none set by an earlier pass lingers.
    for (int bit = kKeywordSpot; bit <= kKeywordPointCookie; ++bit)
        keywords.Disable(bit);
    // One keyword covers the whole set: a spot among point lights selects kKeywordSpot, and
    // directional lights alone select none.
    if (anySpot)
        keywords.Enable(kKeywordSpot);
    else if (anyLocal)
        keywords.Enable(kKeywordPoint);
}

void SetupVertexLightsFromList(int32_t count, const ActiveLight* const* activeLights, PassGlobals& passContext)
{
    count = activeLights != nullptr ? std::clamp(count, 0, kMaxVertexLitLights) : 0;
    DeviceLightData records[kMaxVertexLitLights];
    for (int32_t i = 0; i < count; ++i)
    {
        const ActiveLight& light = *activeLights[i];
        // The record is copied so that this camera's fade does not alter the light's shared data.
        records[i] = light.lightData->deviceLight;
        records[i].color.r *= light.fade;
        records[i].color.g *= light.fade;
        records[i].color.b *= light.fade;
        records[i].color.a = 1.0f;
    }
    SetupVertexLights(count, records, passContext);
}

// The result in `out` is written only when this returns true, so a caller must check before adding
// it.
bool EvaluateRendererLightProbes(const VisibleNode& objectInfo, SphericalHarmonicsL2& out)
{
    const BaseRenderer* renderer = objectInfo.renderer;
    // Usage 2 asks for a probe proxy volume, which nothing provides yet.
    if (renderer == nullptr || renderer->GetUseLightProbes() != 1)
        return false;
    const LightmapSettings* settings = FindLightmapSettings();
    if (settings == nullptr || !settings->HasLightProbeTetrahedra())
        return false;
    Vector3f position = objectInfo.transformInfo.worldAABB.m_Center;
    // An anchor moves the sampling point away from the bounds' centre, so several renderers
    // sharing one anchor are sampled at the same place.
    if (Transform* anchor = renderer->GetProbeAnchor().Dereference())
        position = anchor->GetPosition();
    int tetrahedronHint = -1;
    settings->GetInterpolatedLightProbe(position, tetrahedronHint, out);
    return true;
}

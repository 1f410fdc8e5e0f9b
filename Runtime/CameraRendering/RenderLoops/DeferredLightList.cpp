/*
 * Turns the active lights into the list that the deferred loops draw, pairing each light with a
 * shadow source. A map in the camera's cache wins over a new job, so a light has at most one of
 * the two. The entries point into the active lights, which must therefore outlive the list. The
 * list owns its jobs from the build until the release, while cached maps stay with the cache.
 */
#include "Runtime/CameraRendering/RenderLoops/DeferredLightList.h"

#include "Runtime/CameraRendering/RenderLoops/RenderLoopContext.h"
#include "Runtime/CameraRendering/ShadowCullSetup.h"
#include "Runtime/Lighting/ActiveLights.h"
#include "Runtime/Lighting/SharedLightData.h"
#include "Runtime/Lighting/Shadows/ShadowMapCache.h"
#include "Runtime/Lighting/Shadows/ShadowMapJobHeader.h"
#include "Runtime/Lighting/Shadows/ShadowMaps.h"
#include "Runtime/RendererScene/QualitySettings.h"

namespace
{
// Missing settings or an empty level list count as shadows off, and testing for levels first keeps
// GetCurrent from being asked when there are none.
bool QualityAllowsShadows()
{
    const QualitySettings* settings = FindQualitySettings();
    return settings != nullptr && !settings->GetLevels().empty() && settings->GetCurrent().shadows != 0;
}

DeferredLightEntry MakeDeferredLightEntry(const ActiveLight& light, RenderLoopContext& context,
                                          const MinMaxAABB& receiverBounds, bool shadowsAllowed)
{
    DeferredLightEntry entry;
    entry.light = &light;
    if (context.shadowMapCache != nullptr && light.lightData != nullptr)
        entry.cached = context.shadowMapCache->Find(light.lightData->ownerInstanceID);
    if (entry.cached == nullptr && light.shadowCasterRecord != nullptr && shadowsAllowed &&
        context.shadowCullData != nullptr)
        entry.shadowJob = PrepareShadowMap(*context.shadowCullData, MakeShadowCameraParameters(context.camera), light,
                                           receiverBounds.m_Min, receiverBounds.m_Max);
    return entry;
}
}  // namespace

void BuildDeferredLightList(DeferredLightList& list, const ActiveLights& activeLights, RenderLoopContext& context,
                            const MinMaxAABB& receiverBounds)
{
    // This drops old entries without giving their jobs back, so a list that was filled before must
    // go through ReleaseDeferredLightList first.
    list.entries.clear();
    list.hasMainLight = false;
    const bool shadowsAllowed = QualityAllowsShadows();
    for (size_t i = 0; i < activeLights.lights.size(); ++i)
    {
        const ActiveLight& light = activeLights.lights[i];
        // Only index 0 can be the main light, and it is taken without the visibility test that the
        // other lights must pass.
        const bool isMain = i == 0 && activeLights.hasMainLight;
        if (isMain)
        {
            list.mainLight = MakeDeferredLightEntry(light, context, receiverBounds, shadowsAllowed);
            list.hasMainLight = true;
        }
        else if (light.visible)
        {
            list.entries.push_back(MakeDeferredLightEntry(light, context, receiverBounds, shadowsAllowed));
        }
    }
}

bool MainLightCastsDirectionalShadows(const ActiveLights& activeLights)
{
    if (!activeLights.hasMainLight || activeLights.lights.empty())
        return false;
    const SharedLightData* main = activeLights.lights[0].lightData;
    return main != nullptr && main->m_Type == kLightDirectional && main->m_Shadows.m_Type != 0;
}

void ReleaseDeferredLightList(DeferredLightList& list)
{
    for (DeferredLightEntry& entry : list.entries)
        ReleaseShadowMapJob(entry.shadowJob);
    if (list.hasMainLight)
        ReleaseShadowMapJob(list.mainLight.shadowJob);
    list.entries.clear();
    // Resetting the entry also drops its job pointer, so a second release finds no job to give
    // back twice.
    list.mainLight = DeferredLightEntry{};
    list.hasMainLight = false;
}

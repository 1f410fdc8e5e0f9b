/*
 * Gives the quality settings and the lightmap settings plain functions with which they reach LOD
 * group managers, renderers and the scene. InstallLightingSeams registers them; the other
 * functions run only through those pointers.
 */
#include "Runtime/CameraRendering/LightingSeams.h"

#include "Runtime/Lighting/GI/LightmapSettings.h"
#include "Runtime/MeshesRenderers/LODGroupManager.h"
#include "Runtime/MeshesRenderers/Renderer.h"
#include "Runtime/RendererScene/QualitySettings.h"
#include "Runtime/RendererScene/RendererScene.h"
#include "Runtime/TexturesImages/BuiltinTextures.h"

namespace
{
void SetLODBias(float bias)
{
    for (LODGroupManager* manager : GetLiveLODGroupManagers())
        manager->SetLODBias(bias);
}

void SetMaximumLODLevel(int level)
{
    for (LODGroupManager* manager : GetLiveLODGroupManagers())
        manager->SetMaximumLODLevel(level);
}

// Returns false for an object that is not a renderer and then leaves both indices untouched.
bool GetRendererLightmapIndices(Object& object, uint16_t& staticIndex, uint16_t& dynamicIndex)
{
    Renderer* renderer = dynamic_cast<Renderer*>(&object);
    if (renderer == nullptr)
        return false;
    staticIndex = renderer->GetLightmapIndex();
    dynamicIndex = renderer->GetRealtimeLightmapIndex();
    return true;
}

void SetRendererLightmapIndices(Object& object, uint16_t staticIndex, uint16_t dynamicIndex)
{
    if (Renderer* renderer = dynamic_cast<Renderer*>(&object))
    {
        renderer->SetLightmapIndex(staticIndex);
        renderer->SetRealtimeLightmapIndex(dynamicIndex);
    }
}

void ForEachSceneRenderer(void (*visit)(Object& renderer, void* context), void* context)
{
    RendererScene* scene = TryGetRendererScene();
    if (scene == nullptr)
        return;
    // Count and node array are read again at each step and the node is not used after the visit,
    // so no pointer into the array is kept across the callback.
    for (size_t i = 0; i < scene->GetNodeCount(); ++i)
    {
        const SceneNode& node = scene->GetNodes()[i];
        if (node.removalPending || node.renderer == nullptr)
            continue;
        // A node's renderer need not be an Object, so the cast is checked and others are passed
        // over.
        if (Object* object = dynamic_cast<Object*>(node.renderer))
            visit(*object, context);
    }
}

int32_t BlackTextureID()
{
    return GetBuiltinBlackTextureID();
}
}  // namespace

void InstallLightingSeams()
{
    QualityLODTarget target;
    target.setLODBias = &SetLODBias;
    target.setMaximumLODLevel = &SetMaximumLODLevel;
    SetQualityLODTarget(target);

    // The real-time GI runtime's hooks stay as whoever installed them left them.
    LightmapSettingsHooks hooks = GetLightmapSettingsHooks();
    // Only these four entries of the fetched copy change before it is written back.
    hooks.getRendererLightmapIndices = &GetRendererLightmapIndices;
    hooks.setRendererLightmapIndices = &SetRendererLightmapIndices;
    hooks.forEachSceneRenderer = &ForEachSceneRenderer;
    hooks.blackTextureID = &BlackTextureID;
    SetLightmapSettingsHooks(hooks);
}

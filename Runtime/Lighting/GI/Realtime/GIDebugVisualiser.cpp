/*
 * Draws the selected renderer's GI texture over it and steps the selection through the scene
 * mapping. An update may first move the selection on, then refreshes the texture and then draws,
 * so the overlay already shows the new renderer in the same call. Selection and texture are held
 * as instance IDs and looked up at each use. One global instance is made and destroyed by the
 * functions at the end.
 */
#include "Runtime/Lighting/GI/Realtime/GIDebugVisualiser.h"

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/Lighting/GI/EnlightenSceneMapping.h"
#include "Runtime/Lighting/GI/GIDebugViews.h"
#include "Runtime/Lighting/GI/LightmapSettings.h"
#include "Runtime/Lighting/GI/Realtime/EnlightenRuntimeManager.h"
#include "Runtime/Lighting/GI/Realtime/GIDebugTextures.h"
#include "Runtime/Lighting/GI/Realtime/GIKey.h"
#include "Runtime/MeshesRenderers/Renderer.h"
#include "Runtime/ObjectModel/PPtr.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/TimeManager.h"
#include "Runtime/TexturesImages/Texture2D.h"

namespace
{
constexpr int32_t kRealtimeLightmapUVSet = 1;

GIDebugVisualiser* gGIDebugVisualiser = nullptr;

Renderer* ResolveRenderer(int32_t instanceID)
{
    return instanceID != 0 ? dynamic_cast<Renderer*>(Object::IDToPointer(instanceID)) : nullptr;
}

const EnlightenSceneMapping* CurrentMapping()
{
    LightmapSettings* settings = FindLightmapSettings();
    return settings != nullptr ? &settings->GetEnlightenSceneMapping() : nullptr;
}
}  // namespace

GIDebugVisualiser::~GIDebugVisualiser()
{
    ReleaseTexture();
}

Texture2D* GIDebugVisualiser::GetTexture() const
{
    return PPtr<Texture2D>(m_TextureID).Dereference();
}

void GIDebugVisualiser::ReleaseTexture()
{
    if (Texture2D* texture = GetTexture())
        DestroyObjectImmediate(texture, true);
    // Clearing the ID and the hash together keeps a released texture from matching in
    // RefreshTexture.
    m_TextureID = 0;
    m_TextureHash = Hash128();
}

void GIDebugVisualiser::Update()
{
    if (m_SelectedRenderer == 0)
        return;
    // With the default interval of 2 seconds, a step taken at 10.0 allows the next one at 12.0 or
    // later.
    if (m_AutoCycle)
        if (TimeManager* time = GetTimeManagerPtr())
            if (time->GetRealtimeSinceStartup() - m_LastCycleTime >= double(m_CycleInterval))
            {
                m_LastCycleTime = time->GetRealtimeSinceStartup();
                Cycle(1);
            }
    RefreshTexture();
    DrawGITextureOverlay(GetTexture(), kRealtimeLightmapUVSet, ResolveRenderer(m_SelectedRenderer), m_TextureType,
                         0.0f);
}

// The texture is made again only when what it would show changed.
void GIDebugVisualiser::RefreshTexture()
{
    EnlightenRuntimeManager* manager = GetEnlightenRuntimeManager();
    const EnlightenSceneMapping* mapping = CurrentMapping();
    if (manager == nullptr || mapping == nullptr)
        return ReleaseTexture();
    const Geo::GeoGuid system = ToGeoGuid(mapping->GetInputSystemHashOfRenderer(m_SelectedRenderer));
    const Hash128 hash = GetGIDebugTextureHash(*manager, system, m_TextureType);
    if (GetTexture() != nullptr && hash == m_TextureHash)
        return;
    ReleaseTexture();
    Texture2D* texture = CreateGIDebugTexture(*manager, system, m_TextureType);
    // When creation fails, no ID is kept, so the next update tries again even if the hash is the
    // same.
    m_TextureID = texture != nullptr ? texture->GetInstanceID() : 0;
    m_TextureHash = texture != nullptr ? hash : Hash128();
}

void GIDebugVisualiser::Cycle(int step)
{
    const EnlightenSceneMapping* mapping = CurrentMapping();
    if (mapping == nullptr || step == 0)
        return;
    // The mapping's renderers that are still alive, in its order.
    const int count = int(mapping->m_Renderers.size());
    int current = -1;
    for (int i = 0; i < count; ++i)
        if (mapping->m_Renderers[size_t(i)].renderer.GetInstanceID() == m_SelectedRenderer)
            current = i;
    const int direction = step > 0 ? 1 : -1;
    // With no current entry the start lies just outside the list, so the first step lands on index
    // 0 going forward or on the last one going back.
    int candidate = current < 0 ? (direction > 0 ? -1 : count) : current;
    for (int tried = 0; tried < count; ++tried)
    {
        // Adding count before the second modulo keeps the index from going negative: with 5
        // renderers, going back from 0 gives (-1 + 5) % 5 = 4. The current renderer is tried last,
        // and an empty list never reaches the modulo.
        candidate = ((candidate + direction) % count + count) % count;
        const int32_t id = mapping->m_Renderers[size_t(candidate)].renderer.GetInstanceID();
        if (id != 0 && Object::IDToPointer(id) != nullptr)
        {
            m_SelectedRenderer = id;
            return;
        }
    }
}

GIDebugVisualiser* GetGIDebugVisualiser()
{
    return gGIDebugVisualiser;
}

void InitializeGIDebugVisualiser()
{
    if (gGIDebugVisualiser == nullptr)
        gGIDebugVisualiser = NewLabeled<GIDebugVisualiser>(kMemGI);
}

void CleanupGIDebugVisualiser()
{
    // The destructor looks up and destroys the texture, so this must run while objects can still
    // be resolved.
    DeleteLabeled(gGIDebugVisualiser, kMemGI);
    gGIDebugVisualiser = nullptr;
}

/*
 * Owns the single halo manager and its list of halos, which callers reach by handle. Creating the
 * manager also registers it with the renderables through the installed hooks, and destroying it
 * takes it out again.
 */
#include "Runtime/Lighting/HaloManager.h"

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"

namespace
{
HaloManager* gHaloManager = nullptr;
RenderableRegistrationHooks gRegistration;
}  // namespace

int32_t HaloManager::AddHalo()
{
    Halo halo;
    // New halos go to the back, so handles rise along the list and no two live halos share one.
    // Counting starts at 1, which leaves 0 free to mean no halo.
    halo.handle = m_Halos.empty() ? 1 : m_Halos.back().handle + 1;
    m_Halos.push_back(halo);
    return halo.handle;
}

void HaloManager::UpdateHalo(int32_t handle, const Vector3f& position, const ColorRGBA32& color, int32_t layers,
                             const Light*, float size)
{
    for (Halo& halo : m_Halos)
    {
        if (halo.handle != handle)
            continue;
        halo.position = position;
        halo.color = color;
        halo.layers = layers;
        halo.size = size;
        return;
    }
}

void HaloManager::DeleteHalo(int32_t handle)
{
    for (auto halo = m_Halos.begin(); halo != m_Halos.end(); ++halo)
    {
        if (halo->handle == handle)
        {
            m_Halos.erase(halo);
            // The erase has invalidated the iterator, so the loop must not go on.
            return;
        }
    }
}

HaloManager* GetHaloManager()
{
    return gHaloManager;
}

void CreateHaloManager()
{
    if (gHaloManager != nullptr)
        return;
    gHaloManager = NewLabeled<HaloManager>(kMemDefault);
    // Registration happens only here, so the hooks have to be installed before the manager is
    // created.
    if (gHaloManager != nullptr && gRegistration.add != nullptr)
        gRegistration.add(gHaloManager, HaloManager::kRenderQueue);
}

void DestroyHaloManager()
{
    if (gHaloManager == nullptr)
        return;
    // Taken out of the renderables before it is freed, so that they don't keep a dangling pointer.
    if (gRegistration.remove != nullptr)
        gRegistration.remove(gHaloManager);
    DeleteLabeled(gHaloManager, kMemDefault);
    gHaloManager = nullptr;
}

void SetHaloRenderableRegistrationHooks(const RenderableRegistrationHooks& hooks)
{
    gRegistration = hooks;
}

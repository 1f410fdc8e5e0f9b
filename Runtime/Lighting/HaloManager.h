#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/CoreServices/Color/ColorRGBA32.h"
#include "Runtime/CoreServices/Math/Vector3.h"
#include "Runtime/ObjectModel/Serialize/LabeledStlAllocator.h"

class Light;

// One halo: a soft disc around a light.
struct Halo
{
    Vector3f position = Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f cameraPosition = Vector3f(0.0f, 0.0f, 0.0f);   // written while drawing
    ColorRGBA32 color = ColorRGBA32(0, 0, 0, 255);
    float size = 1.0f;
    int32_t handle = 0;
    int32_t layers = 1;
};

// The process-wide list of halos, in order of creation, which lights add, update and delete
// by handle. It draws from render queue 3000 of the forward loop once the renderer scene can
// call it (RenderManager registration goes through the hooks below).
class HaloManager
{
public:
    static constexpr int kRenderQueue = 3000;

    HaloManager() : m_Halos(LabeledStlAllocator<Halo>(kMemDefault)) {}

    // Handles count up from the last halo's, so deleting the last and adding reuses its number.
    int32_t AddHalo();
    // The light is not used; a handle that no halo has changes nothing.
    void UpdateHalo(int32_t handle, const Vector3f& position, const ColorRGBA32& color, int32_t layers,
                    const Light* light, float size);
    void DeleteHalo(int32_t handle);

    const std::vector<Halo, LabeledStlAllocator<Halo>>& GetHalos() const { return m_Halos; }

private:
    std::vector<Halo, LabeledStlAllocator<Halo>> m_Halos;
};

// Null before CreateHaloManager and after DestroyHaloManager.
HaloManager* GetHaloManager();
// Called by the camera registry's initialisation and clean-up.
void CreateHaloManager();
void DestroyHaloManager();

// How the halo manager joins the camera registry's renderables at its queue. The registry
// installs these; without them the manager exists but no loop calls it.
struct RenderableRegistrationHooks
{
    void (*add)(void* renderable, int queue) = nullptr;
    void (*remove)(void* renderable) = nullptr;
};
void SetHaloRenderableRegistrationHooks(const RenderableRegistrationHooks& hooks);

/*
 * Hands out flare slots by index and keeps, for each registered camera, a brightness array that
 * runs parallel to the slots. AddFlare and AddCamera keep those arrays as long as m_Flares, so one
 * handle indexes both. DeleteFlare only marks a slot free, so the handles of other flares stay
 * valid.
 */
#include "Runtime/Lighting/FlareManager.h"

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"

namespace
{
FlareManager* gFlareManager = nullptr;
}  // namespace

int32_t FlareManager::AddFlare()
{
    // The slot count never shrinks, and reuse takes the lowest free index: with slots 0 and 2 in
    // use, the next handle is 1.
    for (size_t slot = 0; slot < m_Flares.size(); ++slot)
    {
        if (m_Flares[slot].used)
            continue;
        m_Flares[slot].used = true;
        for (auto& camera : m_Cameras)
            camera.second[slot] = 0.0f;
        return int32_t(slot);
    }
    m_Flares.push_back(FlareEntry());
    for (auto& camera : m_Cameras)
        camera.second.push_back(0.0f);
    return int32_t(m_Flares.size() - 1);
}

void FlareManager::UpdateFlare(int32_t handle, int32_t flareInstanceID, const Vector3f& position, bool directional,
                               const ColorRGBA& color, int32_t layers, int32_t ignoreLayers, float brightness,
                               float fadeSpeed)
{
    if (!IsValidHandle(handle))
        return;
    FlareEntry& entry = m_Flares[size_t(handle)];
    entry.flare = flareInstanceID;
    entry.position = position;
    entry.directional = directional;
    entry.color = color;
    entry.layers = layers;
    entry.ignoreLayers = ignoreLayers;
    entry.brightness = brightness;
    entry.fadeSpeed = fadeSpeed;
}

void FlareManager::DeleteFlare(int32_t handle)
{
    if (IsValidHandle(handle))
        m_Flares[size_t(handle)].used = false;
}

void FlareManager::AddCamera(Camera& camera)
{
    // Adding a camera again keeps its current fades, because resize only appends zeros for missing
    // slots.
    m_Cameras[&camera].resize(m_Flares.size(), 0.0f);
}

void FlareManager::RemoveCamera(Camera& camera)
{
    m_Cameras.erase(&camera);
}

std::vector<float>* FlareManager::FindCameraBrightnessForWriting(const Camera& camera)
{
    auto found = m_Cameras.find(&camera);
    return found != m_Cameras.end() ? &found->second : nullptr;
}

const std::vector<float>* FlareManager::FindCameraBrightness(const Camera& camera) const
{
    auto found = m_Cameras.find(&camera);
    return found == m_Cameras.end() ? nullptr : &found->second;
}

FlareManager& GetFlareManager()
{
    if (gFlareManager == nullptr)
        gFlareManager = NewLabeled<FlareManager>(kMemRenderer);
    return *gFlareManager;
}

void DestroyFlareManager()
{
    DeleteLabeled(gFlareManager, kMemRenderer);
    // Cleared so that a later GetFlareManager builds a new manager rather than returning the
    // deleted one.
    gFlareManager = nullptr;
}

#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "Runtime/CoreServices/Color/ColorRGBA.h"
#include "Runtime/CoreServices/Math/Vector3.h"

class Camera;

// One flare slot, indexed by its handle.
struct FlareEntry
{
    ColorRGBA color;                       // the light's colour times intensity
    Vector3f position = Vector3f(0.0f, 0.0f, 0.0f);   // world position, or a directional flare's direction
    int32_t flare = 0;                     // instance ID of the flare asset; 0 none
    int32_t layers = -1;
    int32_t ignoreLayers = -1;             // layers that do not hide the flare
    float brightness = 0.0f;               // the render settings' flare strength
    float fadeSpeed = 3.0f;
    bool directional = false;
    bool used = true;
};

// The process-wide flare slots that lights take and give back, and one brightness per slot
// for every camera with a flare layer (the fade carries over from frame to frame).
// Only the slot bookkeeping lives here until flares are drawn.
class FlareManager
{
public:
    // The first free slot, or a new one; its brightness restarts at 0 for every camera.
    int32_t AddFlare();
    void UpdateFlare(int32_t handle, int32_t flareInstanceID, const Vector3f& position, bool directional,
                     const ColorRGBA& color, int32_t layers, int32_t ignoreLayers, float brightness, float fadeSpeed);
    // The slot stays in place for reuse.
    void DeleteFlare(int32_t handle);
    void AddCamera(Camera& camera);
    void RemoveCamera(Camera& camera);

    const std::vector<FlareEntry>& GetFlares() const { return m_Flares; }
    // Null for a camera without a flare layer.
    const std::vector<float>* FindCameraBrightness(const Camera& camera) const;
    // The same for the fade, which writes the values.
    std::vector<float>* FindCameraBrightnessForWriting(const Camera& camera);

private:
    bool IsValidHandle(int32_t handle) const { return handle >= 0 && size_t(handle) < m_Flares.size(); }

    std::map<const Camera*, std::vector<float>> m_Cameras;
    std::vector<FlareEntry> m_Flares;
};

// Created on first use.
FlareManager& GetFlareManager();
// Engine clean-up.
void DestroyFlareManager();

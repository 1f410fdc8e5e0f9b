#pragma once

#include <cstdint>

#include "Runtime/SceneGraph/Scenes/Hash128.h"

class Texture2D;

// The GI debug view: the selected renderer's system shown as a GI debug texture of one type over
// the renderer, the texture kept until its debug hash changes. It can step through the scene
// mapping's GI-lit renderers, by hand or every cycle interval. Main thread only.
class GIDebugVisualiser
{
public:
    static constexpr float kDefaultCycleInterval = 2.0f;

    GIDebugVisualiser() = default;
    ~GIDebugVisualiser();
    GIDebugVisualiser(const GIDebugVisualiser&) = delete;
    GIDebugVisualiser& operator=(const GIDebugVisualiser&) = delete;

    // Run when a camera finished rendering with debug drawing asked for; nothing without a
    // selected renderer.
    void Update();
    // Selects the next (step > 0) or previous GI-lit renderer of the scene mapping, wrapping.
    void Cycle(int step);

    void SetSelectedRenderer(int32_t instanceID) { m_SelectedRenderer = instanceID; }
    int32_t GetSelectedRenderer() const { return m_SelectedRenderer; }
    void SetTextureType(int32_t textype) { m_TextureType = textype; }
    int32_t GetTextureType() const { return m_TextureType; }
    float GetCycleInterval() const { return m_CycleInterval; }
    void SetAutoCycle(bool enabled) { m_AutoCycle = enabled; }
    bool GetAutoCycle() const { return m_AutoCycle; }
    // The texture shown last, or null.
    Texture2D* GetTexture() const;

private:
    void RefreshTexture();
    void ReleaseTexture();

    int32_t m_SelectedRenderer = 0;
    int32_t m_TextureType = 3;
    float m_CycleInterval = kDefaultCycleInterval;
    bool m_AutoCycle = false;
    double m_LastCycleTime = 0.0;
    int32_t m_TextureID = 0;
    Hash128 m_TextureHash;
};

// Made at start-up (see RealtimeGIModule.h) and gone at clean-up; null outside.
GIDebugVisualiser* GetGIDebugVisualiser();
void InitializeGIDebugVisualiser();
void CleanupGIDebugVisualiser();

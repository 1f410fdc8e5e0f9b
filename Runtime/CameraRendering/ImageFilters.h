#pragma once

#include <cstdint>

#include "Runtime/CoreServices/Utilities/dynamic_array.h"

class Component;
class RenderTexture;
struct RenderSurface;

// Called with the picture to read and the texture to write (null: the back buffer).
using ImageFilterCallback = void (*)(Component* component, RenderTexture* source, RenderTexture* destination);

// One image effect of a camera: a script component that receives the rendered picture,
// changes it and passes it on.
struct ImageFilter
{
    Component* component = nullptr;
    ImageFilterCallback callback = nullptr;
    // The effect turns a high-dynamic-range picture into a low-dynamic-range one.
    bool transformsToLDR = false;
    // Runs right after the opaque objects instead of at the end of the camera.
    bool afterOpaque = false;
};

// A camera's image effects: two ordered lists (after the opaque objects, at the end) and the two
// intermediate textures the camera draws into while effects are present. A run hands the
// picture from one effect to the next through a pair of ping-pong textures, so any number of
// effects needs two textures; the scene's depth buffer stays attached through the chain.
// Main thread only.
class ImageFilters
{
public:
    ImageFilters();
    ~ImageFilters();
    ImageFilters(const ImageFilters&) = delete;
    ImageFilters& operator=(const ImageFilters&) = delete;

    // Inserted in the order of the components on their game objects; effects of equal position
    // keep the order in which they were added.
    void Add(const ImageFilter& filter);
    // Every entry of that component and callback, from both lists.
    void Remove(Component* component, ImageFilterCallback callback);

    RenderTexture* GetFirstTarget() const { return m_FirstTarget; }
    RenderTexture* GetSecondTarget() const { return m_SecondTarget; }
    RenderTexture* GetLastTarget() const { return m_LastTarget; }
    RenderTexture* GetSourceTarget(bool needsIntermediate, bool forFinal) const;

    // Makes the intermediate textures the camera draws into.
    void Prepare(bool needsIntermediate, bool hdr, int32_t antiAliasing);
    // Runs one list into `destination` (null: the back buffer).
    void Apply(RenderTexture* destination, bool needsIntermediate, bool afterOpaque, bool cameraUsesIntermediate,
               bool hdr);

    const dynamic_array<ImageFilter>& GetAfterOpaqueFilters() const { return m_AfterOpaqueFilters; }
    const dynamic_array<ImageFilter>& GetFinalFilters() const { return m_FinalFilters; }
    bool IsEmpty() const { return m_AfterOpaqueFilters.empty() && m_FinalFilters.empty(); }

private:
    // Gives a temporary back to the pool, forgetting it as an intermediate when it was one.
    void ReleaseTemporary(RenderTexture* texture);

    dynamic_array<ImageFilter> m_AfterOpaqueFilters;
    dynamic_array<ImageFilter> m_FinalFilters;
    RenderTexture* m_FirstTarget = nullptr;   // with a depth buffer
    RenderTexture* m_SecondTarget = nullptr;  // without
    RenderTexture* m_LastTarget = nullptr;
};

// An intermediate texture ("ImageEffects Temp") of the current camera's pixel size from the
// temporary pool, not flipped; null when the pool cannot make one.
RenderTexture* CreateImageEffectsTemp(bool withDepth, bool hdr, int32_t antiAliasing);

// The surfaces an effect draws into: the texture's own (the back buffer's for null), but the
// scene's depth surface when the run's destination is written while an effect runs and the
// sizes match. False when the texture cannot be created.
bool GetImageFilterTargetSurfaces(RenderTexture* texture, RenderSurface*& color, RenderSurface*& depth);

// Whether an effect's callback is running right now (process-wide).
bool IsInsideImageFilter();

/*
 * Copies the current render target into temporary textures and binds them as global shader
 * properties for later passes to sample. ApplyGrabPass takes a texture from the pool, fills it
 * through GrabInto and publishes it through Bind. An unnamed grab is taken afresh each time, while
 * a named one is filled once and then shared by later passes of that name until the textures are
 * released. The textures are held in one static record and belong to the pool behind the installed
 * services, so ReleaseGrabTextures needs those services to hand them back.
 */
#include "Runtime/ShadersMaterials/Tessarine/GrabPasses.h"

#include <cmath>
#include <limits>

#include "Runtime/CoreServices/Math/Vector2.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"
#include "Runtime/ShaderProperties/PassGlobals.h"
#include "Runtime/ShadersMaterials/Tessarine/GrabPassServices.h"

namespace
{
// Not owned: the installer keeps the object alive while it is set here.
GrabPassServices* gGrabPassServices = nullptr;
}  // namespace

void SetGrabPassServices(GrabPassServices* services) { gGrabPassServices = services; }
GrabPassServices* GetGrabPassServices() { return gGrabPassServices; }

namespace Tessarine
{
namespace
{
constexpr int32_t kGrabDepthFormat = 2;
constexpr int32_t kBilinearFilter = 1;

// The texture is null when its creation failed; the entry stays, and a later pass of the same name
// tries again.
struct NamedGrabTexture
{
    int32_t propertyID;
    RenderTexture* texture;
};

struct GrabTextures
{
    RenderTexture* unnamed = nullptr;
    dynamic_array<NamedGrabTexture> named{kMemDynamicArray};
};

// Built at first use, so the list does not depend on the order in which globals are initialised.
GrabTextures& Grabs()
{
    static GrabTextures grabs;
    return grabs;
}

// Rounded to nearest; rectangles from cameras can hold any float.
int32_t RoundToInt(float value)
{
    // Halves go up: 2.5 becomes 3 and -2.5 becomes -2.
    const float rounded = std::floor(value + 0.5f);
    if (std::isnan(rounded))
        return 0;
    // Converting an out-of-range float to int is undefined, so NaN and both ends are handled
    // before the cast. The bound is 2^31, since a float cannot hold 2^31 - 1 exactly.
    if (rounded >= 2147483648.0f)
        return std::numeric_limits<int32_t>::max();
    if (rounded <= -2147483648.0f)
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(rounded);
}

RenderTexture* GetGrabTexture(GrabPassServices& services, Camera* camera)
{
    int32_t width = 0;
    int32_t height = 0;
    if (RenderTexture* active = services.GetActiveRenderTexture())
    {
        width = services.GetWidth(active);
        height = services.GetHeight(active);
    }
    else
    {
        const Rectf viewport = services.GetScreenViewportRect(camera);
        // The truncation already gives a whole number, 639.6 becoming 640; RoundToInt then adds
        // the range checks to the conversion.
        width = RoundToInt(std::trunc(viewport.width + 0.5f));
        height = RoundToInt(std::trunc(viewport.height + 0.5f));
    }
    const int32_t colorFormat = services.IsHDR(camera) ? kRenderTextureFormatDefaultHDR : kRenderTextureFormatDefault;
    RenderTexture* texture = services.GetTempBuffer(width, height, kGrabDepthFormat, colorFormat, 0, 0, 1);
    if (texture != nullptr)
        services.SetName(texture, "GrabPass Temp");
    return texture;
}

void GrabInto(GrabPassServices& services, Camera* camera, RenderTexture* texture)
{
    const Rectf area = services.GetRenderRect(camera);
    const int32_t x = RoundToInt(area.x);
    const int32_t y = RoundToInt(area.y);
    // The edges are rounded, not the size, so adjoining areas meet without a gap. With x = 0.4 and
    // width 10.2 the edges are 0 and 11, a width of 11, where rounding the width alone would give
    // 10.
    const int32_t right = RoundToInt(area.x + area.width);
    const int32_t top = RoundToInt(area.y + area.height);
    services.GrabPixels(texture, x, y, right - x, top - y);
    services.SetTexelSizeYSign(texture, false);
}

void Bind(GrabPassServices& services, RenderTexture* texture, FastPropertyName name, PassGlobals& globals)
{
    // Without a texture the global property keeps whatever it held before.
    if (texture == nullptr)
        return;
    services.SetFilterMode(texture, kBilinearFilter);
    const TexturePropertyValues values = services.GetPropertyValues(texture);
    globals.properties.SetTextureAndScaleOffset(name, &values, Vector2f(1.0f, 1.0f), Vector2f(0.0f, 0.0f));
}

FastPropertyName gUnnamedGrabTextureName("_GrabTexture");
}  // namespace

void ApplyGrabPass(FastPropertyName textureName, PassGlobals& globals)
{
    GrabPassServices* services = GetGrabPassServices();
    Camera* camera = services != nullptr ? services->GetCurrentCamera() : nullptr;
    if (camera == nullptr)
        return;
    GrabTextures& grabs = Grabs();
    if (!textureName.IsValid())
    {
        // Given back before the next request, so the pool can reuse it and no more than one
        // unnamed grab is held.
        if (grabs.unnamed != nullptr)
            services->ReleaseTempBuffer(grabs.unnamed);
        grabs.unnamed = GetGrabTexture(*services, camera);
        if (grabs.unnamed != nullptr)
            GrabInto(*services, camera, grabs.unnamed);
        Bind(*services, grabs.unnamed, gUnnamedGrabTextureName, globals);
        return;
    }
    for (NamedGrabTexture& entry : grabs.named)
    {
        if (entry.propertyID != textureName.index)
            continue;
        // An earlier creation failed: this pass makes the texture and fills it, or it would be
        // sampled with undefined contents.
        if (entry.texture == nullptr)
        {
            entry.texture = GetGrabTexture(*services, camera);
            if (entry.texture != nullptr)
                GrabInto(*services, camera, entry.texture);
        }
        // A texture that already existed is bound without a new copy, so later passes of this name
        // see the pixels of the first grab.
        Bind(*services, entry.texture, textureName, globals);
        return;
    }
    RenderTexture* texture = GetGrabTexture(*services, camera);
    // Recorded even when null, which is what lets the next pass of this name find the entry and
    // retry instead of adding a second one.
    grabs.named.push_back({textureName.index, texture});
    if (texture != nullptr)
        GrabInto(*services, camera, texture);
    Bind(*services, texture, textureName, globals);
}

void ReleaseGrabTextures()
{
    GrabTextures& grabs = Grabs();
    GrabPassServices* services = GetGrabPassServices();
    // Without services the textures cannot go back to the pool, and the pointers are simply
    // forgotten.
    if (services != nullptr)
    {
        if (grabs.unnamed != nullptr)
            services->ReleaseTempBuffer(grabs.unnamed);
        for (const NamedGrabTexture& entry : grabs.named)
            if (entry.texture != nullptr)
                services->ReleaseTempBuffer(entry.texture);
    }
    grabs.unnamed = nullptr;
    grabs.named.clear();
}

// Unlike ReleaseGrabTextures, this returns nothing to the pool, so any textures still held have to
// be released first.
void ResetGrabTextures()
{
    GrabTextures& grabs = Grabs();
    grabs.unnamed = nullptr;
    // Frees the list's storage too: this runs at engine clean-up, before the heaps go.
    grabs.named = dynamic_array<NamedGrabTexture>(kMemDynamicArray);
}
}  // namespace Tessarine

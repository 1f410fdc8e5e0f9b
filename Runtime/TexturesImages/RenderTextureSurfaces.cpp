/*
 * Keeps one process-wide hash map from surface pointer to render texture, built by whichever call
 * needs it first. Registering, removing and finding all go through the same accessor. The map owns
 * neither side, so an entry must be removed before its surface or texture is destroyed.
 */
#include "Runtime/TexturesImages/RenderTextureSurfaces.h"

#include <functional>
#include <unordered_map>

#include "Runtime/CoreServices/Memory/FixedLabelStlAllocator.h"

namespace
{
using SurfaceOwnerMap =
    std::unordered_map<const RenderSurface*, RenderTexture*, std::hash<const RenderSurface*>,
                       std::equal_to<const RenderSurface*>,
                       FixedLabelStlAllocator<std::pair<const RenderSurface* const, RenderTexture*>, kMemTexture>>;

// Lives to process end: render textures may be destroyed during any clean-up after it.
SurfaceOwnerMap& Registry()
{
    static SurfaceOwnerMap* registry = NewLabeled<SurfaceOwnerMap>(kMemTexture);
    return *registry;
}
}  // namespace

void CreateSurfaceRegistry()
{
    Registry();
}

void RegisterRenderTextureSurface(RenderSurface* surface, RenderTexture* texture)
{
    if (surface == nullptr)
        return;
    // Indexing overwrites an existing entry, so a surface address that is registered again maps to
    // its latest texture.
    Registry()[surface] = texture;
}

void UnregisterRenderTextureSurface(RenderSurface* surface)
{
    if (surface == nullptr)
        return;
    Registry().erase(surface);
}

RenderTexture* FindRenderTextureForSurface(const RenderSurface* surface)
{
    if (surface == nullptr)
        return nullptr;
    SurfaceOwnerMap& registry = Registry();
    auto found = registry.find(surface);
    return found != registry.end() ? found->second : nullptr;
}

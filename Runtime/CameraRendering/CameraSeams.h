#pragma once

#include <cstdint>

#include "Runtime/CoreServices/Math/Vector3.h"

class Camera;
class Material;
class Object;
struct ColorRGBAf;
struct CullResults;
struct PassGlobals;
struct RenderSurface;

// What the camera needs of subsystems that sit beside or above it and are not linked in
// directly: render textures (the camera keeps its target as an object reference), the culling
// and rendering entries, the sky, the image filters and the billboard parameters. Each owner
// installs its part when it starts; a null entry is skipped, which is how the camera behaves
// while that subsystem is absent (no render textures, nothing culled or drawn).

// A render texture seen through its object.
struct CameraRenderTextureSeam
{
    // False when the object is no render texture.
    bool (*getSize)(Object& texture, int& width, int& height) = nullptr;
    RenderSurface* (*getColorSurface)(Object& texture) = nullptr;
    RenderSurface* (*getDepthSurface)(Object& texture) = nullptr;
    int (*getAntiAliasing)(Object& texture) = nullptr;
    // Frees the GPU surfaces (backing out of being the active target first).
    void (*releaseSurfaces)(Object& texture) = nullptr;
    // The texture with its surfaces made, or null when render textures are unsupported.
    Object* (*createForRendering)(Object& texture) = nullptr;
    // Binds the texture (null: the back buffer) or, with count > 0, explicit surfaces.
    void (*activateTarget)(Object* texture, int colorCount, RenderSurface* const* colors, RenderSurface* depth) = nullptr;
    // Copies one texture's contents into another.
    void (*copyContents)(Object& source, Object& destination) = nullptr;
    // Clears the active target; without it the device clears directly.
    void (*clearCurrentTarget)(uint32_t flags, const ColorRGBAf& color, float depth, int32_t stencil) = nullptr;
};
CameraRenderTextureSeam& GetCameraRenderTextureSeam();

struct CameraRenderingSeam
{
    // Culling and the rendering entry; the camera registry calls them once per camera.
    void (*cull)(Camera& camera, CullResults& results) = nullptr;
    void (*render)(Camera& camera, CullResults& results) = nullptr;
    // The sky of the scene (the render settings' material) and its drawing.
    Material* (*sceneSkyboxMaterial)() = nullptr;
    // The material of an enabled sky component on the camera's game object, or null.
    Material* (*cameraSkyboxMaterial)(Camera& camera) = nullptr;
    void (*drawSkybox)(Camera& camera, Material& material) = nullptr;
    // The image filters of the camera's render loop.
    bool (*hasImageFilters)(Camera& camera) = nullptr;
    void (*prepareImageFilters)(Camera& camera, bool needsTarget, bool hdr, int antiAliasing) = nullptr;
    Object* (*imageFilterTexture)(Camera& camera, bool second) = nullptr;
    void (*refreshTimeParameters)() = nullptr;
    void (*setBillboardParameters)(PassGlobals& passGlobals, const Vector3f& position, bool faceCameraPosition) = nullptr;
    // The lens flares of the camera's enabled flare layer, and its GUI layer's elements; their
    // owners are not part of this system yet, so nothing is drawn while these are null.
    void (*renderFlares)(Camera& camera, PassGlobals& passGlobals) = nullptr;
    void (*renderGUILayer)(Camera& camera, PassGlobals& passGlobals) = nullptr;
    // The managed camera events around a render (preRender true before, false after it).
    void (*fireScriptCameraEvent)(Camera& camera, bool preRender) = nullptr;
    // The managed camera event as culling starts.
    void (*fireScriptPreCull)(Camera& camera) = nullptr;
    // Every LOD group forgets the camera.
    void (*forgetCameraInLODGroups)(Camera& camera) = nullptr;
};
CameraRenderingSeam& GetCameraRenderingSeam();

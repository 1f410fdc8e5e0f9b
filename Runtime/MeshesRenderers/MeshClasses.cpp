/*
 * Registers the native classes for meshes, sprites and their renderers with the object system, one
 * call per class, then links in the terrain registrations. The function keeps no state and simply
 * passes on the callbacks that the classes supply.
 */
#include "Runtime/MeshesRenderers/MeshClasses.h"

#include "Runtime/MeshesRenderers/LineRenderer.h"
#include "Runtime/MeshesRenderers/Mesh.h"
#include "Runtime/MeshesRenderers/MeshFilter.h"
#include "Runtime/MeshesRenderers/MeshRenderer.h"
#include "Runtime/MeshesRenderers/Renderer.h"
#include "Runtime/MeshesRenderers/Sprite.h"
#include "Runtime/MeshesRenderers/SpriteRenderer.h"
#include "Runtime/MeshesRenderers/TrailRenderer.h"
#include "Runtime/MeshesRenderers/TerrainRenderingRegistrations.h"
#include "Runtime/ObjectModel/NativeClassBinding.h"

void RegisterMeshClasses()
{
    RegisterNativeClass<Mesh>(nullptr, nullptr, nullptr);
    RegisterNativeClass<MeshFilter>(&MeshFilter::InitializeClass, nullptr, nullptr);
    // The arguments are the initialise, post-initialise and cleanup callbacks, in that order.
    // Renderer fills all three slots; the other classes here pass null for the slots they leave
    // out.
    RegisterNativeClass<Renderer>(&Renderer::InitializeClass, &Renderer::PostInitializeClass, &Renderer::CleanupClass);
    RegisterNativeClass<MeshRenderer>(&MeshRenderer::InitializeClass, nullptr, nullptr);
    RegisterNativeClass<TrailRenderer>(&TrailRenderer::InitializeClass, nullptr, &TrailRenderer::CleanupClass);
    RegisterNativeClass<LineRenderer>(&LineRenderer::InitializeClass, nullptr, &LineRenderer::CleanupClass);
    RegisterNativeClass<Sprite>(nullptr, nullptr, nullptr);
    RegisterNativeClass<SpriteRenderer>(&SpriteRenderer::InitializeClass, nullptr, &SpriteRenderer::CleanupClass);
    // Keeps the terrain start-up steps in the program.
    LinkTerrainRenderingRegistrations();
}

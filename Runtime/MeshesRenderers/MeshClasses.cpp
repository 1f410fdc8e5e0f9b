#include "Runtime/MeshesRenderers/MeshClasses.h"

#include "Runtime/MeshesRenderers/Mesh.h"
#include "Runtime/MeshesRenderers/MeshFilter.h"
#include "Runtime/MeshesRenderers/Renderer.h"
#include "Runtime/MeshesRenderers/TerrainRenderingRegistrations.h"
#include "Runtime/ObjectModel/NativeClassBinding.h"

void RegisterMeshClasses()
{
    RegisterNativeClass<Mesh>(nullptr, nullptr, nullptr);
    RegisterNativeClass<MeshFilter>(&MeshFilter::InitializeClass, nullptr, nullptr);
    RegisterNativeClass<Renderer>(&Renderer::InitializeClass, &Renderer::PostInitializeClass, &Renderer::CleanupClass);
    // Keeps the terrain start-up steps in the program.
    LinkTerrainRenderingRegistrations();
}

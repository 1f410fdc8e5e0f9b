/*
 * Keeps two process-wide hooks, the asset services and the lookup of shaders by name, both null
 * until installed.
 */
#include "Runtime/ShadersMaterials/Tessarine/ShaderAssetServices.h"

namespace
{
ShaderAssetServices* gShaderAssetServices = nullptr;
FindShaderForReferenceFunction gFindShaderForReference = nullptr;
}  // namespace

void SetShaderAssetServices(ShaderAssetServices* services) { gShaderAssetServices = services; }
ShaderAssetServices* GetShaderAssetServices() { return gShaderAssetServices; }

void SetFindShaderForReferenceFunction(FindShaderForReferenceFunction function) { gFindShaderForReference = function; }

Shader* FindShaderForReference(const char* name, ShaderDependencyList& dependencies, bool baked)
{
    // A missing hook and a null name give the same null as an unknown shader, so callers handle
    // one case.
    if (gFindShaderForReference == nullptr || name == nullptr)
        return nullptr;
    return gFindShaderForReference(name, dependencies, baked);
}

#include "Runtime/ShadersMaterials/ShaderAssets/ShaderAssetClasses.h"

#include <vector>

#include "Runtime/ObjectModel/NativeClassBinding.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Material.h"
#include "Runtime/ShadersMaterials/ShaderAssets/ScriptMapper.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Shader.h"
#include "Runtime/ShadersMaterials/ShaderAssets/ShaderAssetLayer.h"

namespace
{
void InitializeShaderClass() { InstallShaderAssetLayer(); }

void CleanupShaderClass()
{
    Shader::ClearQueuedShaders();
    UninstallShaderAssetLayer();
}

// Live sheets hold device texture IDs; none may outlive the engine's clean-up.
void CleanupMaterialClass()
{
    std::vector<Object*> materials;
    Object::FindObjectsOfType(Material::kClassID, materials, false);
    for (Object* material : materials)
        static_cast<Material*>(material)->ClearProperties();
    Material::ForgetCachedMaterials();
}
}  // namespace

void RegisterShaderAssetClasses()
{
    RegisterNativeClass<Shader>(&InitializeShaderClass, nullptr, &CleanupShaderClass);
    RegisterNativeClass<ScriptMapper>(nullptr, nullptr, nullptr);
    RegisterNativeClass<Material>(nullptr, nullptr, &CleanupMaterialClass);
}

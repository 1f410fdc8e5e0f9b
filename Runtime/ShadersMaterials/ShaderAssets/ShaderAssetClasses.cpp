#include "Runtime/ShadersMaterials/ShaderAssets/ShaderAssetClasses.h"

#include "Runtime/Mono/InternalCallRegistration.h"
#include "Runtime/ObjectModel/NativeClassBinding.h"
#include "Runtime/ShadersMaterials/ShaderAssets/EngineMaterialInternalCalls.h"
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

void CleanupMaterialClass() { Material::ForgetCachedMaterials(); }
}  // namespace

void RegisterShaderAssetClasses()
{
    RegisterNativeClass<Shader>(&InitializeShaderClass, nullptr, &CleanupShaderClass);
    RegisterNativeClass<ScriptMapper>(nullptr, nullptr, nullptr);
    RegisterNativeClass<Material>(nullptr, nullptr, &CleanupMaterialClass);
    size_t count = 0;
    const xelcor::InternalCallEntry* materialCalls = GetEngineMaterialInternalCalls(count);
    AddInternalCallTable(materialCalls, count);
}

#include "Runtime/ShadersMaterials/ShaderAssets/ShaderAssetLayer.h"

#include "Runtime/ShadersMaterials/ShaderAssets/ScriptMapper.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Shader.h"

namespace
{
ShaderAssetLayer gShaderAssetLayer;
}  // namespace

Shader* ShaderAssetLayer::GetErrorShader() { return Shader::GetDefault(); }

Tessarine::RuntimeShader* ShaderAssetLayer::GetRuntimeShader(Shader* shader)
{
    return shader != nullptr ? shader->GetRuntimeShader() : nullptr;
}

bool ShaderAssetLayer::IsPersistent(Shader* shader) { return shader != nullptr && shader->IsPersistent(); }

const ShaderSubProgramSource* ShaderAssetLayer::GetSubProgramSource(Shader* shader)
{
    return shader != nullptr ? shader->GetSubProgramSource() : nullptr;
}

void ShaderAssetLayer::QueueForErrorShader(Shader* shader) { Shader::QueueForErrorShader(shader); }

void ShaderAssetLayer::QueueForSubShaderCheck(Shader* shader) { Shader::QueueForSubShaderCheck(shader); }

void InstallShaderAssetLayer()
{
    SetShaderAssetServices(&gShaderAssetLayer);
    SetFindShaderForReferenceFunction(&ScriptMapper::FindShaderForReference);
}

void UninstallShaderAssetLayer()
{
    SetFindShaderForReferenceFunction(nullptr);
    SetShaderAssetServices(nullptr);
}

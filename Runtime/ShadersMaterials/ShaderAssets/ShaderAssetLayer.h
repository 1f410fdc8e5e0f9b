#pragma once

#include "Runtime/ShadersMaterials/Tessarine/ShaderAssetServices.h"

// What the runtime shaders ask of the Shader asset, answered by Shader: the error shader,
// sub-program data during a parse, repair queues and lookups by name.
class ShaderAssetLayer : public ShaderAssetServices
{
public:
    Shader* GetErrorShader() override;
    Tessarine::RuntimeShader* GetRuntimeShader(Shader* shader) override;
    bool IsPersistent(Shader* shader) override;
    const ShaderSubProgramSource* GetSubProgramSource(Shader* shader) override;
    void QueueForErrorShader(Shader* shader) override;
    void QueueForSubShaderCheck(Shader* shader) override;
};

// Installs the layer and the lookup by name; Uninstall takes both away again.
void InstallShaderAssetLayer();
void UninstallShaderAssetLayer();

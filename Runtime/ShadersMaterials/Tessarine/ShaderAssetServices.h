#pragma once

#include <cstdint>
#include <vector>

class Shader;
struct ShaderSubProgramSource;
namespace Tessarine
{
class RuntimeShader;
}

// A shader's dependency list: the instance IDs of the shaders it refers to by name.
using ShaderDependencyList = std::vector<int32_t>;

// What the runtime shaders need of the Shader asset, which lives above this library: the error
// shader that failed passes draw with, the queues that repair a failing shader at the end of
// the frame, and what construction reads of the shader being built. The asset layer installs
// one; without it there is no error shader and nothing is queued.
class ShaderAssetServices
{
public:
    virtual ~ShaderAssetServices() = default;

    // The error shader (the system's default shader), or null when it cannot be loaded.
    virtual Shader* GetErrorShader() = 0;
    virtual Tessarine::RuntimeShader* GetRuntimeShader(Shader* shader) = 0;
    // False for shaders created at run time from text.
    virtual bool IsPersistent(Shader* shader) = 0;
    // The compiled sub-program blob and the name program creation reports under.
    virtual const ShaderSubProgramSource* GetSubProgramSource(Shader* shader) = 0;
    virtual void QueueForErrorShader(Shader* shader) = 0;
    virtual void QueueForSubShaderCheck(Shader* shader) = 0;
};

void SetShaderAssetServices(ShaderAssetServices* services);
ShaderAssetServices* GetShaderAssetServices();

// Finding a shader by the name its text gives (fallbacks, dependencies, used passes); the
// lookup may load and parse that shader. With the baked flag only the dependency list is
// searched; without it a found shader is added to the list.
using FindShaderForReferenceFunction = Shader* (*)(const char* name, ShaderDependencyList& dependencies,
                                                   bool baked);
void SetFindShaderForReferenceFunction(FindShaderForReferenceFunction function);
// Null when nothing is installed or nothing has the name.
Shader* FindShaderForReference(const char* name, ShaderDependencyList& dependencies, bool baked);

#include <vector>

#include "Runtime/ObjectModel/Object.h"
#include "Runtime/SceneGraph/Scenes/BuiltinResourceManager.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Shader.h"
#include "Runtime/ShadersMaterials/Tessarine/ParseShaderText.h"
#include "Runtime/ShadersMaterials/Tessarine/RuntimeShader.h"

// The error shader and the clear shader come from the built-in resources; the error shader's
// runtime shader is the one every failed shader shares.
namespace
{
Shader* gErrorShader = nullptr;
Shader* gClearShader = nullptr;
Tessarine::RuntimeShader* gDefaultRuntimeShader = nullptr;

Shader* LoadBuiltinShader(const char* name)
{
    return dynamic_cast<Shader*>(GetBuiltinResourceManager().GetResource(Shader::kClassID, name));
}
}  // namespace

Shader* Shader::GetDefault()
{
    if (gErrorShader != nullptr)
        return gErrorShader;
    Shader* loaded = LoadBuiltinShader("Internal-ErrorShader.shader");
    if (loaded == nullptr)
        return nullptr;
    gErrorShader = loaded;
    gDefaultRuntimeShader = loaded->m_RuntimeShader;
    return loaded;
}

void Shader::LoadDefaultShaders() { GetDefault(); }

void Shader::SetDefault(Shader* shader)
{
    gErrorShader = shader;
    gDefaultRuntimeShader = shader != nullptr ? shader->m_RuntimeShader : nullptr;
}

Shader* Shader::GetClearShader()
{
    if (gClearShader == nullptr)
        gClearShader = LoadBuiltinShader("Internal-Clear.shader");
    return gClearShader;
}

Tessarine::RuntimeShader* Shader::GetDefaultRuntimeShader() { return gDefaultRuntimeShader; }

void Shader::ForgetDefaultShader(const Shader* shader)
{
    if (shader == gErrorShader)
        gErrorShader = nullptr;
    if (shader == gClearShader)
        gClearShader = nullptr;
}

void Shader::UnloadDefaultShader()
{
    Tessarine::RuntimeShader::Destroy(gDefaultRuntimeShader);
    gDefaultRuntimeShader = nullptr;
}

void Shader::ShutdownShaders()
{
    // Every failed shader shares the error shader's runtime shader: none may keep it, or its
    // own destruction would destroy it a second time.
    if (Tessarine::RuntimeShader* runtime = gDefaultRuntimeShader)
    {
        std::vector<Object*> shaders;
        Object::FindObjectsOfType(kClassID, shaders, false);
        for (Object* object : shaders)
        {
            Shader* shader = static_cast<Shader*>(object);
            if (shader->m_RuntimeShader != runtime)
                continue;
            shader->m_RuntimeShader = nullptr;
            shader->ClearShadowCasterPass();
        }
    }
    UnloadDefaultShader();
    ResetCurrentShaderName();
}

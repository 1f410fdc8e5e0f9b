#include "Runtime/CoreServices/Startup/InitCleanup.h"
#include "Runtime/ObjectModel/PPtr.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Shader.h"
#include "Runtime/ShadersMaterials/Tessarine/RuntimeShader.h"

// Shaders whose programs failed while drawing are repaired at the end of the frame, never in
// the middle of a draw: either every sub-shader is checked again (the recheck list) or the
// shader goes straight to the error shader (the error list). Entries are instance IDs, so a
// shader destroyed meanwhile is skipped.
namespace
{
dynamic_array<int32_t>& ErrorList()
{
    static dynamic_array<int32_t> list(kMemShader);
    return list;
}

dynamic_array<int32_t>& RecheckList()
{
    static dynamic_array<int32_t> list(kMemShader);
    return list;
}

void EmptyAndFree(dynamic_array<int32_t>& list) { list = dynamic_array<int32_t>(kMemShader); }

int32_t InstanceIDOf(const Shader* shader) { return shader != nullptr ? shader->GetInstanceID() : 0; }

void DoNothing(void*) {}
void ClearQueues(void*) { Shader::ClearQueuedShaders(); }

InitCleanupRegistrar gShaderQueueRegistration(&DoNothing, &ClearQueues, 0, nullptr);
}  // namespace

void Shader::QueueForErrorShader(const Shader* shader) { ErrorList().push_back(InstanceIDOf(shader)); }

void Shader::QueueForSubShaderCheck(const Shader* shader) { RecheckList().push_back(InstanceIDOf(shader)); }

void Shader::ClearQueuedShaders()
{
    EmptyAndFree(ErrorList());
    EmptyAndFree(RecheckList());
}

void Shader::ProcessQueuedShaders()
{
    dynamic_array<int32_t>& errors = ErrorList();
    dynamic_array<int32_t>& rechecks = RecheckList();
    if (errors.empty() && rechecks.empty())
        return;

    const size_t recheckCount = rechecks.size();
    for (size_t i = 0; i < recheckCount; ++i)
    {
        Shader* shader = PPtr<Shader>(rechecks[i]).Dereference();
        if (shader == nullptr || shader->m_RuntimeShader == nullptr ||
            shader->m_RuntimeShader == GetDefaultRuntimeShader())
            continue;
        shader->m_RuntimeShader->RemoveUnsupportedSubShaders(GetGraphicsCaps());
        if (shader->m_ShadowCasterPass != nullptr)
            shader->m_ShadowCasterPass = FindShadowCasterPass(*shader->m_RuntimeShader, shader->m_ShadowCasterPassIndex);
        if (shader->m_RuntimeShader->GetSubShaderCount() == 0)
            errors.push_back(shader->GetInstanceID());
    }
    EmptyAndFree(rechecks);

    for (size_t i = 0; i < errors.size(); ++i)
    {
        Shader* shader = PPtr<Shader>(errors[i]).Dereference();
        if (shader == nullptr || shader->m_RuntimeShader == GetDefaultRuntimeShader())
            continue;
        shader->DestroyOwnRuntimeShader();
        shader->m_RuntimeShader = GetDefaultRuntimeShader();
        shader->ClearShadowCasterPass();
    }
    EmptyAndFree(errors);
}

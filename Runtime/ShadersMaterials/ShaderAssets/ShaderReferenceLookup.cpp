#include <algorithm>
#include <cstring>
#include <string>

#include "Runtime/ObjectModel/PPtr.h"
#include "Runtime/ShadersMaterials/ShaderAssets/LegacyShaderNames.h"
#include "Runtime/ShadersMaterials/ShaderAssets/ScriptMapper.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Shader.h"
#include "Runtime/ShadersMaterials/Tessarine/ParseShaderText.h"

// Parsing another shader changes the parser's current shader name, which the messages of the
// parse in progress still need.
namespace
{
void ParseKeepingCurrentName(Shader& shader)
{
    if (!shader.NeedsParsing())
        return;
    const std::string saved = GetCurrentShaderName();
    shader.ParseIfNeeded();
    SetCurrentShaderName(saved);
}

bool NamesShader(const char* name, const Shader& shader)
{
    if (std::strcmp(shader.GetName(), name) == 0)
        return true;
    const char* newName = LookUpLegacyShaderName(name);
    return newName != nullptr && std::strcmp(shader.GetName(), newName) == 0;
}

Shader* FindInDependencies(const char* name, const ShaderDependencyList& dependencies)
{
    for (int32_t instanceID : dependencies)
    {
        Shader* shader = PPtr<Shader>(instanceID).Dereference();
        if (shader == nullptr)
            continue;
        ParseKeepingCurrentName(*shader);
        if (NamesShader(name, *shader))
            return shader;
    }
    return nullptr;
}
}  // namespace

Shader* ScriptMapper::FindShaderForReference(const char* name, ShaderDependencyList& dependencies, bool baked)
{
    if (name == nullptr)
        return nullptr;
    const std::string saved = GetCurrentShaderName();
    Shader* found = nullptr;
    if (baked)
        found = FindInDependencies(name, dependencies);
    else if (ScriptMapper* mapper = GetScriptMapper())
        found = mapper->FindShader(name);
    SetCurrentShaderName(saved);
    if (found == nullptr)
        return nullptr;
    ParseKeepingCurrentName(*found);
    const int32_t instanceID = found->GetInstanceID();
    if (!baked && std::find(dependencies.begin(), dependencies.end(), instanceID) == dependencies.end())
        dependencies.push_back(instanceID);
    return found;
}

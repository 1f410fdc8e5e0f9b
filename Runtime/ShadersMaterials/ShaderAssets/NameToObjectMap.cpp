#include "Runtime/ShadersMaterials/ShaderAssets/NameToObjectMap.h"

#include "Runtime/ShadersMaterials/ShaderAssets/Shader.h"

namespace
{
// The hide flags of the engine's built-in hidden objects.
constexpr uint32_t kBuiltinHiddenFlags = 61;

bool IsBuiltinHidden(const Shader& shader) { return (shader.GetHideFlags() & kBuiltinHiddenFlags) == kBuiltinHiddenFlags; }
}  // namespace

Shader* NameToObjectMap::FindByName(const char* name) const
{
    Shader* result = nullptr;
    const auto [first, last] = m_NameIndex.equal_range(name != nullptr ? name : "");
    for (auto entry = first; entry != last; ++entry)
    {
        Shader* shader = entry->second.Dereference();
        if (shader == nullptr)
            continue;
        if (result == nullptr || !IsBuiltinHidden(*shader))
            result = shader;
    }
    return result;
}

void NameToObjectMap::Add(Shader* shader, const std::string& name)
{
    m_ObjectToName.emplace(PPtr<Shader>(shader), name);
    RebuildNameIndex();
}

void NameToObjectMap::RebuildNameIndex()
{
    m_NameIndex.clear();
    for (const auto& [shader, name] : m_ObjectToName)
        m_NameIndex.emplace(name, shader);
}

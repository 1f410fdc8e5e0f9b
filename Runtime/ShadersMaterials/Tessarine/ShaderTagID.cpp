#include "Runtime/ShadersMaterials/Tessarine/ShaderTagID.h"

#include <vector>

#include "Runtime/CoreServices/Strings/StringComparison.h"

namespace
{
struct LessIgnoringCase
{
    bool operator()(const std::string& a, const std::string& b) const
    {
        return CompareIgnoreCase(a.c_str(), b.c_str()) < 0;
    }
};

struct ShaderTagRegistry
{
    std::map<std::string, int32_t, LessIgnoringCase> idOfText;
    std::vector<std::string> textOfID;
};

const char* const kBuiltinTagTexts[kShaderTagBuiltinCount] = {
    "LIGHTMODE", "SHADOWCASTER", "SHADOWCOLLECTOR", "Vertex",          "VertexLM",        "VertexLMRGBM",
    "true",      "QUEUE",        "REQUIREOPTIONS",  "FORCENOSHADOWCASTING", "IGNOREPROJECTOR", "SHADOWSUPPORT",
};

ShaderTagRegistry* g_TagRegistry = nullptr;

int32_t Register(ShaderTagRegistry& registry, const char* text)
{
    auto [it, inserted] = registry.idOfText.try_emplace(text, static_cast<int32_t>(registry.textOfID.size()));
    if (inserted)
        registry.textOfID.push_back(text);
    return it->second;
}

ShaderTagRegistry& Registry()
{
    if (g_TagRegistry == nullptr)
    {
        g_TagRegistry = new ShaderTagRegistry();
        for (const char* text : kBuiltinTagTexts)
            Register(*g_TagRegistry, text);
    }
    return *g_TagRegistry;
}
}  // namespace

int32_t GetShaderTagID(const char* text)
{
    return Register(Registry(), text != nullptr ? text : "");
}

std::string GetShaderTagName(int32_t id)
{
    const ShaderTagRegistry& registry = Registry();
    if (id < 0 || static_cast<size_t>(id) >= registry.textOfID.size())
        return "<unknown tag>";
    return registry.textOfID[static_cast<size_t>(id)];
}

void RegisterBuiltinShaderTags()
{
    Registry();
}

void DestroyShaderTagRegistry()
{
    delete g_TagRegistry;
    g_TagRegistry = nullptr;
}

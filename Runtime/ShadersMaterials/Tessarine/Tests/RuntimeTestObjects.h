#pragma once

#include <map>
#include <string>
#include <vector>

#include "Runtime/GraphicsDevice/TessarineProgram.h"
#include "Runtime/GraphicsDevice/TessarineSubProgram.h"
#include "Runtime/GraphicsDevice/Tests/TessarineTestDevice.h"
#include "Runtime/ShadersMaterials/Tessarine/Pass.h"
#include "Runtime/ShadersMaterials/Tessarine/RuntimeShader.h"
#include "Runtime/ShadersMaterials/Tessarine/ShaderAssetServices.h"
#include "Runtime/ShadersMaterials/Tessarine/ShaderTagID.h"
#include "Runtime/ShadersMaterials/Tessarine/SubShader.h"

// Runtime shader objects built by hand on the test device, whose GPU programs are supported
// unless their code says "unsupported".
namespace RuntimeTestObjects
{
inline Tessarine::SubProgram* MakeSubProgram(const ShaderKeywordMask& keywords, const std::string& code = "ok")
{
    auto* subProgram =
        new Tessarine::SubProgram(4, reinterpret_cast<const uint8_t*>(code.data()), code.size(), nullptr);
    subProgram->SetKeywords(keywords);
    return subProgram;
}

// A program of one variant per code; the caller holds the returned reference.
inline Tessarine::Program* MakeProgram(int32_t stage, const std::vector<std::string>& codes = {"ok"},
                                       const std::vector<ShaderKeywordMask>& keywords = {})
{
    auto* program = new Tessarine::Program(codes.size(), stage);
    for (size_t i = 0; i < codes.size(); ++i)
        program->AddSubProgram(MakeSubProgram(i < keywords.size() ? keywords[i] : ShaderKeywordMask(), codes[i]));
    return program;
}

inline void GiveProgram(Tessarine::Pass& pass, int32_t stage, Tessarine::Program* program)
{
    pass.GetState().SetStageProgram(stage, program);
    program->Release();
}

// A pass with vertex and fragment programs (drawable), tagged with a light mode unless null.
inline Tessarine::Pass* MakePass(const char* lightMode, bool drawable = true, const char* name = "")
{
    Tessarine::Pass* pass = Tessarine::Pass::Create(Tessarine::Pass::kNormal);
    pass->SetName(name);
    if (lightMode != nullptr)
        pass->GetTags()[kShaderTagLightMode] = GetShaderTagID(lightMode);
    if (drawable)
    {
        GiveProgram(*pass, 1, MakeProgram(1));
        GiveProgram(*pass, 2, MakeProgram(2));
    }
    pass->GetState().PrepareDeviceStates(0, nullptr, nullptr);
    return pass;
}

inline Tessarine::SubShader* MakeSubShader(std::initializer_list<Tessarine::Pass*> passes, int32_t lod = 0)
{
    Tessarine::SubShader* subShader = Tessarine::SubShader::Create(passes.size());
    for (Tessarine::Pass* pass : passes)
        subShader->AppendPass(pass);
    subShader->SetLOD(lod);
    return subShader;
}

// Stands in for the Shader asset: shaders are addresses of this object's slots, each with a
// runtime shader and a name the lookup finds it by; queued repairs are recorded.
class FakeShaderAssets : public ShaderAssetServices
{
public:
    FakeShaderAssets()
    {
        SetShaderAssetServices(this);
        Current() = this;
        SetFindShaderForReferenceFunction([](const char* name, ShaderDependencyList& dependencies, bool baked) {
            return Current()->Find(name, dependencies, baked);
        });
    }
    ~FakeShaderAssets() override
    {
        SetFindShaderForReferenceFunction(nullptr);
        SetShaderAssetServices(nullptr);
        Current() = nullptr;
        for (auto& [shader, entry] : m_Entries)
            if (entry.owned)
                Tessarine::RuntimeShader::Destroy(entry.runtime);
    }

    // A shader known by `name` with `runtime` (owned here), or without one (a failed parse).
    Shader* Add(const std::string& name, Tessarine::RuntimeShader* runtime, bool persistent = true)
    {
        Shader* shader = reinterpret_cast<Shader*>(&m_Slots[m_Entries.size()]);
        m_Entries[shader] = Entry{name, runtime, persistent, true};
        return shader;
    }
    // A shader asset with nothing yet; its runtime shader may be set later.
    void SetRuntime(Shader* shader, Tessarine::RuntimeShader* runtime) { m_Entries[shader].runtime = runtime; }
    // Destroys a shader's runtime shader now, as unloading the shader would.
    void Unload(Shader* shader)
    {
        Tessarine::RuntimeShader::Destroy(m_Entries[shader].runtime);
        m_Entries[shader].runtime = nullptr;
    }
    void SetErrorShader(Shader* shader) { m_ErrorShader = shader; }

    Shader* GetErrorShader() override { return m_ErrorShader; }
    Tessarine::RuntimeShader* GetRuntimeShader(Shader* shader) override
    {
        auto found = m_Entries.find(shader);
        return found != m_Entries.end() ? found->second.runtime : nullptr;
    }
    bool IsPersistent(Shader* shader) override { return m_Entries[shader].persistent; }
    const ShaderSubProgramSource* GetSubProgramSource(Shader*) override { return subProgramSource; }
    void QueueForErrorShader(Shader* shader) override { errorQueue.push_back(shader); }
    void QueueForSubShaderCheck(Shader* shader) override { recheckQueue.push_back(shader); }

    std::vector<Shader*> errorQueue;
    std::vector<Shader*> recheckQueue;
    std::vector<std::string> lookups;
    // The compiled sub-programs every shader reads its indexed entries from.
    const ShaderSubProgramSource* subProgramSource = nullptr;

private:
    struct Entry
    {
        std::string name;
        Tessarine::RuntimeShader* runtime = nullptr;
        bool persistent = true;
        bool owned = true;
    };

    Shader* Find(const char* name, ShaderDependencyList&, bool)
    {
        lookups.push_back(name);
        for (auto& [shader, entry] : m_Entries)
            if (entry.name == name)
                return shader;
        return nullptr;
    }
    static FakeShaderAssets*& Current()
    {
        static FakeShaderAssets* current = nullptr;
        return current;
    }

    int m_Slots[64] = {};
    std::map<Shader*, Entry> m_Entries;
    Shader* m_ErrorShader = nullptr;
};
}  // namespace RuntimeTestObjects

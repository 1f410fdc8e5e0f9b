/*
 * Assembles a shader from its sub-shaders and then decides which of them serve drawing.
 * Construction appends the shader's own sub-shaders, then clones of the fallback's, and prunes
 * those the device cannot run before the state properties are collected. PostLoad records its
 * choices as indices into m_SubShaders, and the tag and queue getters read through them. Adding or
 * removing sub-shaders therefore has to come before PostLoad, or be followed by another one.
 */
#include "Runtime/ShadersMaterials/Tessarine/RuntimeShader.h"

#include <new>

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Logging/PrintConsole.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/ShaderProperties/ShaderPropertySheet.h"
#include "Runtime/ShadersMaterials/Tessarine/ParseShaderText.h"
#include "Runtime/ShadersMaterials/Tessarine/Pass.h"
#include "Runtime/ShadersMaterials/Tessarine/ShaderQueue.h"
#include "Runtime/ShadersMaterials/Tessarine/SubShader.h"

namespace Tessarine
{
RuntimeShader* RuntimeShader::Create()
{
    // The object is built by placement new in labeled memory, so Destroy has to run the destructor
    // by hand and free under the same label; a plain delete would not match.
    void* memory = AllocateLabeled(sizeof(RuntimeShader), kMemShader, 16, "", __LINE__);
    if (memory == nullptr)
        return nullptr;
    return new (memory) RuntimeShader();
}

void RuntimeShader::Destroy(RuntimeShader* shader)
{
    if (shader == nullptr)
        return;
    shader->~RuntimeShader();
    FreeLabeled(shader, kMemShader);
}

// Drops this shader's reference to the property sheet and destroys every listed sub-shader. Those
// taken from a fallback are clones, so the fallback shader keeps its own.
RuntimeShader::~RuntimeShader()
{
    if (m_Properties != nullptr)
        m_Properties->Release(kMemShader);
    for (SubShader* subShader : m_SubShaders)
        SubShader::Destroy(subShader);
}

void RuntimeShader::SetProperties(ShaderPropertySheet* properties)
{
    if (m_Properties != nullptr)
        m_Properties->Release(kMemShader);
    m_Properties = properties;
}

void RuntimeShader::AppendSubShader(SubShader* subShader)
{
    // Null comes from a sub-shader that could not be built. Keeping it out matters because the
    // loops over the list dereference each entry unchecked.
    if (subShader != nullptr)
        m_SubShaders.push_back(subShader);
}

SubShader* RuntimeShader::GetActiveSubShader() const
{
    // The index stays 0 when the list is empty, so the size test is what gives null for a shader
    // without sub-shaders.
    if (m_ActiveSubShader < 0 || static_cast<size_t>(m_ActiveSubShader) >= m_SubShaders.size())
        return nullptr;
    return m_SubShaders[static_cast<size_t>(m_ActiveSubShader)];
}

void RuntimeShader::SetFallback(ShaderDependencyList& dependencies, bool baked)
{
    if (m_FallbackName.empty())
        return;
    // Read before the lookup, which may parse another shader, so that both messages below use the
    // name that was current on entry.
    const std::string shaderName = ::GetCurrentShaderName();
    Shader* fallback = FindShaderForReference(m_FallbackName.c_str(), dependencies, baked);
    if (fallback == nullptr)
    {
        PrintConsole("Shader '%s': fallback shader '%s' not found\n", shaderName.c_str(), m_FallbackName.c_str());
        return;
    }
    ShaderAssetServices* services = GetShaderAssetServices();
    RuntimeShader* fallbackRuntime = services != nullptr ? services->GetRuntimeShader(fallback) : nullptr;
    if (fallbackRuntime == nullptr)
    {
        PrintConsole("Shader '%s': failed to set fallback shader '%s'\n", shaderName.c_str(), m_FallbackName.c_str());
        return;
    }
    // Clones go behind the shader's own sub-shaders. Selection takes the first match, so a
    // fallback serves only where nothing earlier does.
    m_SubShaders.reserve(m_SubShaders.size() + fallbackRuntime->m_SubShaders.size());
    for (const SubShader* subShader : fallbackRuntime->m_SubShaders)
        AppendSubShader(SubShader::Clone(*subShader));
}

void RuntimeShader::FinishConstruction(ShaderDependencyList& dependencies, bool baked, const GraphicsCaps& caps)
{
    for (const auto& [dependencyName, shaderName] : m_Dependencies)
    {
        // The result is only tested for null; without the baked flag the lookup itself adds the
        // found shader to the dependency list.
        if (FindShaderForReference(shaderName.c_str(), dependencies, baked) == nullptr)
            PrintConsole("Shader '%s': dependency '%s' shader '%s' not found\n", ::GetCurrentShaderName().c_str(),
                         dependencyName.c_str(), shaderName.c_str());
    }
    // Pruning comes first so that properties read only by dropped passes do not enter
    // m_StateProperties.
    RemoveUnsupportedSubShaders(caps);
    if (m_Properties == nullptr)
        return;
    for (SubShader* subShader : m_SubShaders)
        for (int32_t i = 0; i < subShader->GetPassCount(); ++i)
            subShader->GetPass(i)->GetState().CollectStateProperties(*m_Properties, m_StateProperties);
}

void RuntimeShader::PreparePassStates(int32_t stateKey, const ShaderPropertySheet* first,
                                      const ShaderPropertySheet* second)
{
    // Covers all sub-shaders, not just the active one, so a later change of the active index needs
    // no new preparation for this key.
    for (SubShader* subShader : m_SubShaders)
        for (int32_t i = 0; i < subShader->GetPassCount(); ++i)
            subShader->GetPass(i)->GetState().PrepareDeviceStates(stateKey, first, second);
}

void RuntimeShader::RemoveUnsupportedSubShaders(const GraphicsCaps& caps)
{
    // Going backwards, an erase moves only entries already visited: removing index 1 of 3 shifts
    // old index 2 to 1, and the next one examined is 0. The test precedes the decrement, so the
    // unsigned index ends the loop at 0 instead of wrapping into it.
    for (size_t i = m_SubShaders.size(); i-- > 0;)
    {
        if (m_SubShaders[i]->RemoveUnsupportedPasses(caps))
            continue;
        SubShader::Destroy(m_SubShaders[i]);
        m_SubShaders.erase(m_SubShaders.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void RuntimeShader::PostLoad()
{
    m_HasLitPass = false;
    for (SubShader* subShader : m_SubShaders)
    {
        subShader->PostLoad();
        m_HasLitPass = m_HasLitPass || subShader->HasLitPass();
    }
    // The tags are read from the active sub-shader, so it has to be chosen first.
    ChooseSubShaders();
    ReadActiveSubShaderTags();
}

void RuntimeShader::ChooseSubShaders()
{
    // A limit of -1 on the shader means that the global limit applies.
    const int32_t maximumLOD = m_MaximumLOD != -1 ? m_MaximumLOD : GetGlobalMaximumShaderLOD();
    int32_t active = -1;
    for (int32_t path = 0; path < kRenderPathCount; ++path)
    {
        m_PathSubShader[path] = -1;
        for (size_t i = 0; i < m_SubShaders.size(); ++i)
        {
            const SubShader& subShader = *m_SubShaders[i];
            if (subShader.GetPassCount() == 0 || subShader.GetLOD() > maximumLOD)
                continue;
            // Set once, to the first sub-shader that has passes and fits the LOD limit, whatever
            // paths it supports. The scan for path 0 already settles it if there is one.
            if (active < 0)
                active = static_cast<int32_t>(i);
            // Each path owns one bit of the mask, so path 2 tests the value 4. The first
            // sub-shader with the bit wins.
            if ((subShader.GetRenderPathMask() & (1u << path)) != 0)
            {
                m_PathSubShader[path] = static_cast<int32_t>(i);
                break;
            }
        }
    }
    // A path is served only by a sub-shader no later than those serving the paths below it;
    // the lightmapped vertex path is exempt.
    for (int32_t path = 0; path < kRenderPathCount; ++path)
    {
        if (path == kRenderPathVertexLightmaps || m_PathSubShader[path] < 0)
            continue;
        for (int32_t lower = 0; lower < path; ++lower)
        {
            // With path 0 on sub-shader 0 and path 2 on sub-shader 1, path 2 is cleared when it is
            // not the exempt path; with the two indices swapped it stays. The exempt path still
            // counts when it is the lower one.
            if (m_PathSubShader[lower] >= 0 && m_PathSubShader[lower] < m_PathSubShader[path])
            {
                m_PathSubShader[path] = -1;
                break;
            }
        }
    }
    // With nothing usable the index becomes 0, not -1, so GetActiveSubShader still returns the
    // first sub-shader if the list has one.
    m_ActiveSubShader = active >= 0 ? active : 0;
}

void RuntimeShader::ReadActiveSubShaderTags()
{
    // The batching tag texts are not built in; their IDs are asked for once.
    static const int32_t kDisableBatchingTag = GetShaderTagID("DisableBatching");
    static const int32_t kTrueTag = GetShaderTagID("true");
    static const int32_t kLodFadingTag = GetShaderTagID("LodFading");

    // Reset before the null test, so a repeated PostLoad does not keep values from an earlier
    // active sub-shader.
    m_Queue = 2000;
    m_IgnoreProjector = false;
    m_BatchingMode = kBatchingAllowed;
    const SubShader* active = GetActiveSubShader();
    if (active == nullptr)
        return;
    const int32_t queueValue = active->FindTag(kShaderTagQueue);
    if (queueValue >= 0)
    {
        const std::string text = GetShaderTagName(queueValue);
        if (!ParseShaderQueue(text.c_str(), m_Queue))
            ErrorString("Undefined Queue: '" + text + "'");
    }
    m_IgnoreProjector = active->FindTag(kShaderTagIgnoreProjector) == kShaderTagTrue;
    const int32_t batching = active->FindTag(kDisableBatchingTag);
    // A missing tag or any other value leaves batching allowed.
    if (batching == kTrueTag)
        m_BatchingMode = kBatchingDisabled;
    else if (batching == kLodFadingTag)
        m_BatchingMode = kBatchingDisabledForLODFading;
}

int32_t RuntimeShader::GetTag(int32_t tagID, bool activeOnly) const
{
    if (activeOnly)
    {
        const SubShader* active = GetActiveSubShader();
        return active != nullptr ? active->FindTag(tagID) : -1;
    }
    // List order decides, so the shader's own sub-shaders answer before those cloned from its
    // fallback.
    for (const SubShader* subShader : m_SubShaders)
    {
        const int32_t value = subShader->FindTag(tagID);
        if (value >= 0)
            return value;
    }
    return -1;
}

int32_t RuntimeShader::GetQueue(int32_t subShaderIndex) const
{
    // An index out of range is answered with the shader's queue, so callers may pass -1 for no
    // particular sub-shader.
    if (subShaderIndex < 0 || static_cast<size_t>(subShaderIndex) >= m_SubShaders.size())
        return m_Queue;
    const int32_t queue = m_SubShaders[static_cast<size_t>(subShaderIndex)]->GetQueue();
    return queue != -1 ? queue : m_Queue;
}
}  // namespace Tessarine

/*
 * Keeps a sub-shader as a list of shared, reference-counted passes, cuts it down to what the
 * device can draw and derives its render data. Create or Clone makes the object, AppendPass and
 * AppendPassesNamed fill it, and Destroy gives back one reference per pass.
 * RemoveUnsupportedPasses may shrink the list, and PostLoad then reads light modes and tags to set
 * the render-path mask, the lighting flags, the shadow-caster index and the queue. Passes are
 * addressed by position, so a removal makes a stored index stale.
 */
#include "Runtime/ShadersMaterials/Tessarine/SubShader.h"

#include <cstring>
#include <new>

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Logging/PrintConsole.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Strings/StringComparison.h"
#include "Runtime/ShadersMaterials/Tessarine/LightModes.h"
#include "Runtime/ShadersMaterials/Tessarine/ParseShaderText.h"
#include "Runtime/ShadersMaterials/Tessarine/Pass.h"
#include "Runtime/ShadersMaterials/Tessarine/ShaderQueue.h"

namespace Tessarine
{
namespace
{
// Passes of these light modes (or of none) are the sub-shader's core: losing one loses it all.
bool IsEssentialPass(const Pass& pass)
{
    // FindTag gives -1 for a pass without the tag, and such a pass counts as essential.
    const int32_t lightMode = pass.FindTag(kShaderTagLightMode);
    return lightMode < 0 || lightMode == kShaderTagVertex || lightMode == kShaderTagVertexLM ||
           lightMode == kShaderTagVertexLMRGBM;
}

bool IsRenderPathLightMode(int32_t lightMode)
{
    switch (lightMode)
    {
    case kLightModeVertex:
    case kLightModeVertexLM:
    case kLightModeVertexLMRGBM:
    case kLightModeForwardBase:
    case kLightModeForwardAdd:
    case kLightModePrePassBase:
    case kLightModePrePassFinal:
    case kLightModeDeferred: return true;
    default: return false;
    }
}

// Paths 0, 2 and 3 draw with lights.
constexpr uint32_t kLitRenderPaths = (1u << kRenderPathVertex) | (1u << kRenderPathForward) | (1u << kRenderPathPrePass);
constexpr uint32_t kAlwaysPassRenderPaths = (1u << kRenderPathVertex) | (1u << kRenderPathForward);
}  // namespace

SubShader* SubShader::Create(size_t passCapacity)
{
    void* memory = AllocateLabeled(sizeof(SubShader), kMemShader, 16, "", __LINE__);
    if (memory == nullptr)
        return nullptr;
    SubShader* subShader = new (memory) SubShader();
    subShader->m_Passes.reserve(passCapacity);
    return subShader;
}

SubShader* SubShader::Clone(const SubShader& source)
{
    SubShader* clone = Create(source.m_Passes.size());
    if (clone == nullptr)
        return nullptr;
    for (Pass* pass : source.m_Passes)
    {
        // The clone's destructor releases its passes too, so each needs a reference of its own;
        // without it the second sub-shader destroyed would release passes already gone.
        pass->AddRef();
        clone->m_Passes.push_back(pass);
    }
    clone->m_Tags = source.m_Tags;
    clone->m_LOD = source.m_LOD;
    clone->m_CastsShadows = source.m_CastsShadows;
    // The index still fits because the passes were copied in the same order.
    clone->m_ShadowCasterPass = source.m_ShadowCasterPass;
    return clone;
}

void SubShader::Destroy(SubShader* subShader)
{
    if (subShader == nullptr)
        return;
    // The object was placed into labelled memory, so it is destroyed by hand and freed under the
    // label it was allocated with; a plain delete would not match.
    subShader->~SubShader();
    FreeLabeled(subShader, kMemShader);
}

SubShader::~SubShader()
{
    for (Pass* pass : m_Passes)
        pass->Release();
}

void SubShader::AppendPass(Pass* pass)
{
    if (pass != nullptr)
        m_Passes.push_back(pass);
}

int SubShader::AppendPassesNamed(const SubShader& source, const char* name, SubShader& destination)
{
    int appended = 0;
    for (Pass* pass : source.m_Passes)
    {
        if (std::strcmp(pass->GetName().c_str(), name) != 0)
            continue;
        pass->AddRef();
        // `source` and `destination` must be different objects: growing the array that the loop
        // walks could move it.
        destination.m_Passes.push_back(pass);
        ++appended;
    }
    return appended;
}

int32_t SubShader::FindTag(int32_t tagID) const
{
    const auto found = m_Tags.find(tagID);
    return found != m_Tags.end() ? found->second : -1;
}

int32_t SubShader::FindShadowCasterPass() const
{
    for (size_t i = 0; i < m_Passes.size(); ++i)
    {
        const int32_t value = m_Passes[i]->FindTag(kShaderTagLightMode);
        if (value >= 0 && CompareIgnoreCase(GetShaderTagName(value).c_str(), "SHADOWCASTER") == 0)
            return static_cast<int32_t>(i);
    }
    return -1;
}

void SubShader::RemovePassAt(size_t index)
{
    // The reference goes first, while the slot still holds the pointer. Erasing then moves later
    // passes down by one, so a loop that removes at i must look at i again.
    m_Passes[index]->Release();
    m_Passes.erase(m_Passes.begin() + index);
}

bool SubShader::RemoveUnsupportedPasses(const GraphicsCaps& caps)
{
    uint32_t removedPaths = 0;
    bool removedAny = false;
    for (size_t i = 0; i < m_Passes.size();)
    {
        Pass& pass = *m_Passes[i];
        // Done for passes that stay as well, since the second loop reads their light mode to find
        // their path.
        pass.ParseLightMode();
        if (pass.IsSupported(caps))
        {
            ++i;
            continue;
        }
        // Leaves the object half filtered, with earlier removals done and the caster index not
        // refreshed, so after false it is fit only for destruction.
        if (IsEssentialPass(pass))
            return false;
        removedPaths |= 1u << GetLightModeRenderPath(pass.GetState().GetLightMode());
        RemovePassAt(i);
        removedAny = true;
    }
    // A render path is served whole or not at all.
    if (removedPaths != 0)
    {
        for (size_t i = 0; i < m_Passes.size();)
        {
            // Supported passes go too when their path lost one: if ForwardBase and ForwardAdd
            // share a path, losing the second removes the first.
            const int32_t path = GetLightModeRenderPath(m_Passes[i]->GetState().GetLightMode());
            if ((removedPaths & (1u << path)) != 0)
                RemovePassAt(i);
            else
                ++i;
        }
    }
    // Removals shift positions: with the caster at 2 and pass 0 removed, it now sits at 1. If the
    // caster itself went, the search finds a later one or gives -1.
    if (removedAny && m_ShadowCasterPass >= 0)
        m_ShadowCasterPass = FindShadowCasterPass();
    if (!m_Passes.empty())
        return true;
    PrintConsole("WARNING: Shader ");
    PrintConsole("Unsupported: '%s' - All passes removed\n", ::GetCurrentShaderName().c_str());
    return false;
}

void SubShader::PostLoad()
{
    m_RenderPathMask = 0;
    m_HasForwardAdd = false;
    m_ForwardAddShadows = false;
    m_HasLitPass = false;
    bool hasAlwaysPass = false;
    for (Pass* pass : m_Passes)
    {
        const int32_t lightMode = pass->GetState().GetLightMode();
        if (IsRenderPathLightMode(lightMode))
            m_RenderPathMask |= 1u << GetLightModeRenderPath(lightMode);
        m_HasLitPass = m_HasLitPass || (m_RenderPathMask & kLitRenderPaths) != 0;
        if (lightMode == kLightModeAlways)
            hasAlwaysPass = true;
        if (lightMode == kLightModeForwardAdd)
        {
            m_HasForwardAdd = true;
            if (pass->GetState().UsesShadowKeywords() || pass->FindTag(kShaderTagShadowSupport) >= 0)
                m_ForwardAddShadows = true;
        }
    }
    // Comes after the loop, so a sub-shader drawn through its always pass alone gets these two
    // paths while m_HasLitPass stays false.
    if (m_RenderPathMask == 0 && hasAlwaysPass)
        m_RenderPathMask = kAlwaysPassRenderPaths;
    m_ShadowCasterPass = FindShadowCasterPass();
    // PostLoad clears this flag but does not set it again, so a cleared value that Clone copied
    // stays cleared.
    if (FindTag(kShaderTagForceNoShadowCasting) == kShaderTagTrue)
        m_CastsShadows = false;

    // Reset first, so a repeated PostLoad does not keep an old queue; without a Queue tag it stays
    // -1.
    m_Queue = -1;
    const int32_t queueValue = FindTag(kShaderTagQueue);
    if (queueValue >= 0)
    {
        const std::string text = GetShaderTagName(queueValue);
        if (!ParseShaderQueue(text.c_str(), m_Queue))
            ErrorString("Undefined Queue: '" + text + "'");
    }
}
}  // namespace Tessarine

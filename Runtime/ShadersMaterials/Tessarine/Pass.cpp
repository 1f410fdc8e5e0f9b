/*
 * Manages a pass's lifetime, reads its tags and decides whether it can be used with the given
 * graphics capabilities. ParseLightMode turns tag value IDs back into text and stores the results
 * in the pass and its state, so the tags must be filled in before it is called. The support check
 * likewise needs the stage programs to be in place.
 */
#include "Runtime/ShadersMaterials/Tessarine/Pass.h"

#include <new>

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Logging/PrintConsole.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Strings/StringComparison.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"
#include "Runtime/ShadersMaterials/Tessarine/LightModes.h"
#include "Runtime/ShadersMaterials/Tessarine/ParseShaderText.h"

namespace Tessarine
{
namespace
{
constexpr int kVertexStage = 1;
constexpr int kFragmentStage = 2;

void PrintUnsupportedPass(const Pass& pass, const char* missing)
{
    PrintConsole("WARNING: Shader ");
    PrintConsole("Unsupported: '%s' - Pass '%s' has no %s shader\n", ::GetCurrentShaderName().c_str(),
                 pass.GetName().c_str(), missing);
}
}  // namespace

Pass* Pass::Create(Type type)
{
    void* memory = AllocateLabeled(sizeof(Pass), kMemShader, 16, "", __LINE__);
    if (memory == nullptr)
        return nullptr;
    return new (memory) Pass(type);
}

void Pass::Release()
{
    // The last release ends the object itself, so its caller must not touch the pass again.
    if (--m_RefCount > 0)
        return;
    this->~Pass();
    FreeLabeled(this, kMemShader);
}

int32_t Pass::FindTag(int32_t tagID) const
{
    const auto found = m_Tags.find(tagID);
    // Callers test for >= 0, so a value ID of 0 counts as present.
    return found != m_Tags.end() ? found->second : -1;
}

void Pass::ParseLightMode()
{
    int32_t lightMode = kLightModeAlways;
    const int32_t lightModeValue = FindTag(kShaderTagLightMode);
    if (lightModeValue >= 0)
    {
        const std::string text = GetShaderTagName(lightModeValue);
        lightMode = FindLightMode(text.c_str());
        if (lightMode < 0)
        {
            // An unknown text is reported and then treated like a missing tag, so the state gets a
            // valid index.
            ErrorString("Invalid lightMode: " + text);
            lightMode = kLightModeAlways;
        }
    }
    m_State.SetLightMode(lightMode);

    m_RequiresSoftVegetation = false;
    const int32_t optionsValue = FindTag(kShaderTagRequireOptions);
    if (optionsValue >= 0)
    {
        std::string options = GetShaderTagName(optionsValue);
        for (char& c : options)
            c = ToUpperAscii(c);
        // A substring test on upper-cased text, so the option is found in any letter case and
        // among others in the same value.
        m_RequiresSoftVegetation = options.find("SOFTVEGETATION") != std::string::npos;
    }
}

bool Pass::IsSupported(const GraphicsCaps& caps) const
{
    if (m_Type == kGrab)
        return caps.hasRenderToTexture && caps.npotRenderTextureSupport > 0;
    // Both stages are required, and only the first one missing is reported.
    if (m_State.GetStageProgram(kVertexStage) == nullptr)
    {
        PrintUnsupportedPass(*this, "vertex");
        return false;
    }
    if (m_State.GetStageProgram(kFragmentStage) == nullptr)
    {
        PrintUnsupportedPass(*this, "fragment");
        return false;
    }
    return m_State.IsSupported(caps);
}
}  // namespace Tessarine

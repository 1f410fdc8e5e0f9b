/*
 * Turns shader text into parse records and the records into a runtime shader.
 * ParseAndCreateRuntimeShader parses and hands the records to CreateRuntimeShader, which builds
 * each sub-shader through CreateRuntimeSubShader and then adds fallbacks and prunes. Passes used
 * from other shaders and fallbacks are found by name through the same dependency list. Messages
 * gather in the ShaderErrors passed along, and a sub-shader that comes back null is simply left
 * out.
 */
#include "Runtime/ShadersMaterials/Tessarine/ShaderConstruction.h"

#include <string>

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Strings/FormatString.h"
#include "Runtime/CoreServices/Math/Vector4.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"
#include "Runtime/ShaderProperties/ShaderPropertySheet.h"
#include "Runtime/ShadersMaterials/Tessarine/ParseShaderText.h"
#include "Runtime/ShadersMaterials/Tessarine/ParserShader.h"
#include "Runtime/ShadersMaterials/Tessarine/Pass.h"
#include "Runtime/ShadersMaterials/Tessarine/RuntimeShader.h"
#include "Runtime/ShadersMaterials/Tessarine/ShaderErrors.h"
#include "Runtime/ShadersMaterials/Tessarine/SubShader.h"

namespace
{
// Used-pass shader names are looked up through a fixed 256-byte buffer elsewhere; longer names
// are treated as naming nothing.
constexpr size_t kMaxUsePassShaderName = 256;

// Builds the sheet of default values from the property records. The caller owns the returned
// reference; null means the allocation failed, and the runtime shader is then built without a
// sheet.
ShaderPropertySheet* CreateDefaultProperties(const ParserShader& parsed)
{
    ShaderPropertySheet* sheet = NewLabeled<ShaderPropertySheet>(kMemShader, kMemShader);
    if (sheet == nullptr)
        return nullptr;
    for (const ParserProperty& property : parsed.properties)
    {
        const FastPropertyName name(property.name.c_str());
        const bool gamma = (property.flags & ParserProperty::kGamma) != 0;
        const float* d = property.defaultValue;
        switch (property.type)
        {
        // A color passes true whatever its flags say, while vectors, floats and ranges follow the
        // record's kGamma bit.
        case ParserProperty::kColor: sheet->SetVector(name, Vector4f(d[0], d[1], d[2], d[3]), true); break;
        case ParserProperty::kVector: sheet->SetVector(name, Vector4f(d[0], d[1], d[2], d[3]), gamma); break;
        case ParserProperty::kFloat:
        case ParserProperty::kRange: sheet->SetFloat(name, d[0], gamma); break;
        case ParserProperty::kTexture:
            // The default texture is stored as the index of its name; no texture is looked up
            // here.
            sheet->AddTextureProperty(name, property.texDim, FastPropertyName(property.defaultTextureName.c_str()).index);
            break;
        default: break;
        }
    }
    return sheet;
}

// Appends the passes a `UsePass` text names ("Shader/PASSNAME"); returns how many.
int AppendUsedPasses(const std::string& text, Tessarine::SubShader& destination, ShaderDependencyList& dependencies,
                     bool baked, ShaderErrors& errors)
{
    // Splitting at the last slash lets shader names contain slashes: "A/B/SHADOW" gives shader
    // "A/B" and pass "SHADOW". A slash at position 0 would leave an empty shader name and is
    // refused.
    const size_t slash = text.rfind('/');
    if (slash == std::string::npos || slash == 0)
    {
        errors.AddError("UsePass: unable to separate shader/passname part in '" + text + "'", -1, false, false);
        return 0;
    }
    const std::string shaderName = text.substr(0, slash);
    const std::string passName = text.substr(slash + 1);
    // A name of 255 characters is still looked up; one of 256 gives 0 passes.
    if (shaderName.size() >= kMaxUsePassShaderName)
        return 0;
    Shader* found = FindShaderForReference(shaderName.c_str(), dependencies, baked);
    ShaderAssetServices* services = GetShaderAssetServices();
    Tessarine::RuntimeShader* runtime =
        found != nullptr && services != nullptr ? services->GetRuntimeShader(found) : nullptr;
    // GetSubShader does not check its index, so the count has to be tested before sub-shader 0 is
    // read. Passes are taken from that sub-shader alone.
    if (runtime == nullptr || runtime->GetSubShaderCount() == 0)
        return 0;
    return Tessarine::SubShader::AppendPassesNamed(*runtime->GetSubShader(0), passName.c_str(), destination);
}
}  // namespace

Tessarine::RuntimeShader* ParseAndCreateRuntimeShader(const char* text, size_t length,
                                                      ShaderDependencyList& dependencies, bool baked,
                                                      ParserShader*& parsed, ShaderErrors& errors,
                                                      int32_t rendererCode, Shader* shader)
{
    errors.ClearNonProgramErrors();
    parsed = ParseShaderText(text, length, rendererCode, errors);
    // Warnings do not stop the build. On an error the records stay in parsed for the caller to
    // destroy.
    if (parsed == nullptr || errors.HasErrors())
        return nullptr;
    Tessarine::RuntimeShader* runtime = CreateRuntimeShader(*parsed, dependencies, baked, errors, shader);
    // Success is judged by what is left after fallbacks were added and unsupported sub-shaders
    // removed, so a shader whose own sub-shaders all fail still succeeds through its fallback.
    if (runtime != nullptr && runtime->GetSubShaderCount() > 0)
        return runtime;
    if (!parsed->fallbackOff)
    {
        ShaderAssetServices* services = GetShaderAssetServices();
        // Without an asset or installed services the origin is unknown, and the message about the
        // GPU is used.
        const bool createdAtRunTime = shader != nullptr && services != nullptr && !services->IsPersistent(shader);
        errors.AddError(createdAtRunTime ? "Shader is not supported. Are you creating a fixed function shader using "
                                           "Material(string) constructor?"
                                         : "Shader is not supported on this GPU (none of subshaders/fallbacks are "
                                           "suitable)",
                        -1, true, false);
    }
    // Destroy accepts null, so this covers both a failed creation and a shader left with no
    // sub-shaders.
    Tessarine::RuntimeShader::Destroy(runtime);
    return nullptr;
}

Tessarine::RuntimeShader* CreateRuntimeShader(const ParserShader& parsed, ShaderDependencyList& dependencies,
                                              bool baked, ShaderErrors& errors, Shader* shader)
{
    // With the baked flag the list is input that lookups search; otherwise it is output, emptied
    // here so that shaders no longer referred to drop out.
    if (!baked)
        dependencies.clear();
    Tessarine::RuntimeShader* runtime = Tessarine::RuntimeShader::Create();
    if (runtime == nullptr)
        return nullptr;
    // A shader naming itself gets only a warning and keeps an empty fallback name, which makes
    // SetFallback return at once. The empty test keeps an unnamed shader without a fallback from
    // being reported.
    if (!parsed.fallbackName.empty() && parsed.fallbackName == parsed.name)
        errors.AddError(FormatString("can't fallback to the same shader name '%s'", parsed.fallbackName.c_str()), 0,
                        true, false);
    else
        runtime->SetFallbackName(parsed.fallbackName);
    runtime->SetCustomEditorName(parsed.customEditorName);
    runtime->GetDependencies() = parsed.dependencies;
    // The sheet's reference passes to the runtime shader, so it is not released here.
    runtime->SetProperties(CreateDefaultProperties(parsed));

    for (const auto& parsedSubShader : parsed.subShaders)
        runtime->AppendSubShader(CreateRuntimeSubShader(*parsedSubShader, dependencies, baked, errors, shader));
    // Has to precede FinishConstruction, so that the clones are also checked against the device
    // and their state properties collected.
    runtime->SetFallback(dependencies, baked);
    runtime->FinishConstruction(dependencies, baked, GetGraphicsCaps());
    return runtime;
}

Tessarine::SubShader* CreateRuntimeSubShader(const ParserSubShader& parsed, ShaderDependencyList& dependencies,
                                             bool baked, ShaderErrors& errors, Shader* shader)
{
    Tessarine::SubShader* subShader = Tessarine::SubShader::Create(parsed.passes.size());
    if (subShader == nullptr)
        return nullptr;
    for (const auto& parsedPass : parsed.passes)
    {
        // The kind is what makes the static casts below valid; each record's kind has to match its
        // class.
        switch (parsedPass->kind)
        {
        case Tessarine::ParserBasePass::kNormal:
            subShader->AppendPass(CreateRuntimePass(static_cast<const Tessarine::ParserPass&>(*parsedPass), shader));
            break;
        case Tessarine::ParserBasePass::kGrabPass:
            subShader->AppendPass(CreateRuntimeGrabPass(static_cast<const Tessarine::ParserGrabPass&>(*parsedPass)));
            break;
        case Tessarine::ParserBasePass::kUsePass:
        {
            const auto& usePass = static_cast<const Tessarine::ParserUsePass&>(*parsedPass);
            const std::string text(usePass.name.data(), usePass.name.size());
            // One used pass that yields nothing discards the whole sub-shader, including passes
            // already appended. The other sub-shaders of the shader are still built.
            if (AppendUsedPasses(text, *subShader, dependencies, baked, errors) == 0)
            {
                Tessarine::SubShader::Destroy(subShader);
                return nullptr;
            }
            break;
        }
        default: break;
        }
    }
    subShader->GetTags().insert(parsed.tags.begin(), parsed.tags.end());
    // The LOD is the record's own, whichever shaders the used passes came from.
    subShader->SetLOD(parsed.lod);
    return subShader;
}

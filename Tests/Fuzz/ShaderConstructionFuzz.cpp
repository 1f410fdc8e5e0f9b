// Links: Tessarine GraphicsDevice ShaderProperties CoreServices
#include <cstddef>
#include <cstdint>

#include "Runtime/ShaderProperties/GraphicsDeviceQueries.h"
#include "Runtime/ShaderProperties/RendererCodes.h"
#include "Runtime/ShadersMaterials/Tessarine/ParserShader.h"
#include "Runtime/ShadersMaterials/Tessarine/RuntimeShader.h"
#include "Runtime/ShadersMaterials/Tessarine/ShaderConstruction.h"
#include "Runtime/ShadersMaterials/Tessarine/ShaderErrors.h"
#include "Tests/Fuzz/FuzzSupport.h"

// The input is a shader text from an asset. It is parsed and built into a runtime shader as on
// the null device (every program type counts as supported, no device objects are made), then
// post-processed and destroyed.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool started = [] {
        StartQuietRuntimeForFuzzing();
        SetCurrentRendererQuery([] { return static_cast<int32_t>(kGfxRendererNull); });
        return true;
    }();
    (void)started;

    ShaderDependencyList dependencies;
    ShaderErrors errors;
    ParserShader* parsed = nullptr;
    Tessarine::RuntimeShader* shader = ParseAndCreateRuntimeShader(reinterpret_cast<const char*>(data), size,
                                                                   dependencies, false, parsed, errors,
                                                                   kGfxRendererNull, nullptr);
    if (shader != nullptr)
    {
        shader->PostLoad();
        for (int32_t i = 0; i < shader->GetSubShaderCount(); ++i)
            shader->GetQueue(i);
    }
    Tessarine::RuntimeShader::Destroy(shader);
    DestroyParserShader(parsed);
    return 0;
}

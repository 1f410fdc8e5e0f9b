// Links: Tessarine GraphicsDevice ShaderProperties CoreServices
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "Runtime/ShaderProperties/GraphicsCaps.h"
#include "Runtime/ShadersMaterials/Tessarine/ParseShaderText.h"
#include "Runtime/ShadersMaterials/Tessarine/ParserShader.h"
#include "Runtime/ShadersMaterials/Tessarine/ParserStateStack.h"
#include "Runtime/ShadersMaterials/Tessarine/ShaderErrors.h"
#include "Tests/Fuzz/FuzzSupport.h"

// The input is a shader text from an asset. It is parsed for a renderer that keeps every
// sub-program and for a GLES renderer that filters them by platform tag.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool started = [] {
        StartQuietRuntimeForFuzzing();
        GLESCaps& gles = GetGraphicsCaps().gles;
        gles.shaderPlatformTags[0] = "gles3 ";
        gles.shaderPlatformTagCount = 1;
        return true;
    }();
    (void)started;

    const char* text = reinterpret_cast<const char*>(data);
    for (int32_t renderer : {16, 11})
    {
        ShaderErrors errors;
        ParserShader* shader = ParseShaderText(text, size, renderer, errors);
        if (GetParserStateStack().Size() != 0)
            abort();  // every state a parse pushes goes again, however it ended
        if (shader == nullptr && !errors.HasErrors())
            abort();  // a rejected text always says why
        DestroyParserShader(shader);
    }
    return 0;
}

// Links: ContentBuilder Tessarine GraphicsDevice ShaderProperties CoreServices
#include <cstddef>
#include <cstdint>
#include <string>

#include "Tests/Fuzz/FuzzSupport.h"
#include "Tools/DataBuilder/Content/ContentDescription.h"
#include "Tools/DataBuilder/Content/ContentShaderSource.h"

// The input is a content source the data builder reads: a scene description, and the same
// bytes as a shader source whose program blocks are split out and whose text is parsed.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool started = [] {
        StartQuietRuntimeForFuzzing();
        return true;
    }();
    (void)started;

    const std::string text(reinterpret_cast<const char*>(data), size);
    ContentDescription description;
    std::string error;
    if (ParseContentDescription(text, "fuzz.scene", description, error))
    {
        for (const ContentBlock& block : description.blocks)
            for (const ContentProperty& property : block.properties)
            {
                std::string value;
                OptionOf(property, "a", value);
            }
    }
    ContentShaderSource prepared;
    PrepareContentShader(text, "fuzz.shader", prepared, error);
    return 0;
}

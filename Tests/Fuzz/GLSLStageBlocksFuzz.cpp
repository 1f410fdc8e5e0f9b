// Links: GraphicsDevice
// A combined GLSL program text from a shader file: split it into its stages as the GL back end
// does, each call on the remainder of the one before.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Runtime/GraphicsDevice/GLSLStageBlocks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), size);
    const char* const kStages[] = {"VERTEX", "FRAGMENT", "GEOMETRY", "DOMAIN", "HULL"};
    for (const char* stage : kStages)
    {
        std::string remainder;
        const std::string block = ExtractDefineBlocks(stage, text, &remainder);
        // Taking blocks out never adds text.
        if (block.size() + remainder.size() > text.size())
            abort();
        text = remainder;
    }
    return 0;
}

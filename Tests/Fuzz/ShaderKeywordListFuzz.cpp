// Links: ShaderProperties CoreServices
// A material's saved keyword text from outside bytes: parse it, format it and parse it back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Runtime/CoreServices/Startup/RuntimeInitialize.h"
#include "Runtime/ShaderProperties/ShaderKeywords.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool initialized = [] {
        RuntimeInitialize();
        return true;
    }();
    (void)initialized;

    const std::string text(reinterpret_cast<const char*>(data), size);  // stops at the first NUL
    ShaderKeywordMask mask;
    ParseShaderKeywordList(text.c_str(), mask);
    std::string formatted;
    FormatShaderKeywordList(mask, formatted);
    ShaderKeywordMask again;
    ParseShaderKeywordList(formatted.c_str(), again);
    if (again != mask)
        abort();  // a formatted list must name exactly the keywords it came from
    return 0;
}

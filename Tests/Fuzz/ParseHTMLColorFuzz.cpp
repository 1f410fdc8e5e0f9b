// Links: CoreServices
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "Runtime/CoreServices/Color/ColorRGBA32.h"
#include "Runtime/CoreServices/Color/ParseHTMLColor.h"

// Colour values come from text markup the game does not control.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ColorRGBA32 color;
    const bool parsed = ParseHTMLColor(std::string_view(reinterpret_cast<const char*>(data), size), color);
    if (!parsed && color.Packed() != 0xFFFFFFFFu)
        __builtin_trap();  // a refused text must leave opaque white
    return 0;
}

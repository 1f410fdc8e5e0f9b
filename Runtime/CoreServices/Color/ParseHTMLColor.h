#pragma once

#include <string_view>

struct ColorRGBA32;

// "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or one of the engine's colour names (any ASCII
// case). The output is opaque white first in every case, and stays so when the text fails.
bool ParseHTMLColor(std::string_view text, ColorRGBA32& color);

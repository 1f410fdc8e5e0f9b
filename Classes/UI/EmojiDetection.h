#pragma once

#include <string>

// Whether typed text holds an emoji, judged per composed character sequence (a base character
// with its combining marks, variation selectors, modifiers, joined parts, or a flag's pair of
// regional indicators) by the sequence's first two UTF-16 units: a supplementary character in
// U+1D000..U+1F9FF, a keycap (second unit U+20E3), a raised-hand sign U+270A..U+270D followed by
// more, or a lone symbol in U+2100..U+27FF, U+2900..U+297F or U+2B05..U+2BFF.
bool StringContainsEmoji(const std::string& utf8);

#pragma once

#include <cstdint>
#include <cstring>
#include <string>

// Style bits of a face request and of a rendered character.
constexpr int32_t kFontStyleBold = 1;
constexpr int32_t kFontStyleItalic = 2;

// A family name and style bits. Keys order bytewise by name (the shorter first on a common
// prefix), then by style.
struct FontFaceKey
{
    std::string name;
    int32_t style = 0;

    bool operator<(const FontFaceKey& other) const
    {
        const size_t common = name.size() < other.name.size() ? name.size() : other.name.size();
        const int order = std::memcmp(name.data(), other.name.data(), common);
        if (order != 0)
            return order < 0;
        if (name.size() != other.name.size())
            return name.size() < other.name.size();
        return style < other.style;
    }
};

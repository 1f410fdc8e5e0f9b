#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Stand-in for the system's font descriptors: every face of the font files below the
// machine's font folders, described by FreeType (names, style bits, file path). The folders
// are read again whenever they are set; tests point them at a fixture folder.
constexpr uint32_t kHostFontTraitItalic = 1u << 0;
constexpr uint32_t kHostFontTraitBold = 1u << 1;

struct HostFontDescriptor
{
    std::string fontName;     // the face's PostScript name, else family and style
    std::string familyName;
    std::string styleName;
    std::string path;         // absolute path of the font file
    uint32_t symbolicTraits;  // kHostFontTraitItalic, kHostFontTraitBold
};

void HostSetFontFolders(const std::vector<std::string>& folders);
// The machine's own folders: /usr/share/fonts and /usr/local/share/fonts.
void HostResetFontFolders();

// A face of the family (compared exactly; the family is the only mandatory attribute). The
// traits only steer the choice: the face with the same italic and bold bits, else the one
// differing in the fewest, else the first in path order. None when the family is missing.
std::optional<HostFontDescriptor> HostMatchFontDescriptor(const std::string& family, uint32_t traits);

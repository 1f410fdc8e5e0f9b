#include "Runtime/PlatformIOS/SystemFontLookup.h"

#include <optional>

#include "Platform/Host/FontCatalog.h"

namespace
{
// The platform converts a font's location into a buffer of this size, terminator included.
constexpr size_t kFontPathBufferSize = 256;

// The Korean family stands in the table under both of its spellings.
const char* const kPlatformFallbackFontNames[] = {
    "Hiragino Kaku Gothic ProN", "Heiti TC", "Heiti SC", "AppleSDGothic Neo", "Apple SD Gothic Neo",
    ".Sukhumvit Set UI", "AppleGothic", "Noto Sans Yi", "Helvetica", "Helvetica Neue", "Arial Hebrew",
    "Kohinoor Devanagari", "Kohinoor Bangla", "Kohinoor Telugu", "Lao Sangam MN", ".LastResort", nullptr,
};
}  // namespace

SystemFontInfo LookupSystemFont(const std::string& family, bool bold, bool italic)
{
    uint32_t traits = (italic ? kHostFontTraitItalic : 0u) | (bold ? kHostFontTraitBold : 0u);
    std::optional<HostFontDescriptor> match = HostMatchFontDescriptor(family, traits);
    SystemFontInfo info;
    if (!match)
        return info;
    if (!match->path.empty() && match->path.size() + 1 <= kFontPathBufferSize)
        info.path = match->path;
    info.fontName = match->fontName;
    info.familyName = match->familyName;
    info.styleName = match->styleName;
    info.italic = (match->symbolicTraits & kHostFontTraitItalic) != 0;
    info.bold = (match->symbolicTraits & kHostFontTraitBold) != 0;
    return info;
}

const char* const* GetPlatformFallbackFontNames()
{
    return kPlatformFallbackFontNames;
}

// The Font's field routine and its readers of older stored forms.
#include <algorithm>
#include <cmath>
#include <type_traits>

#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Material.h"
#include "Runtime/TextCanvasGUI/Text/Font.h"
#include "Runtime/TexturesImages/Texture.h"

namespace TextRenderingPrivate
{
namespace
{
// A grid of more cells than this is not a font but corrupt data: it must not drive an allocation.
constexpr int64_t kMaximumGridCells = 65536;

int32_t StoredFontSizeToInt(float stored)
{
    // NaN and values beyond int32 have no integer meaning, and glyphs of a size past the largest
    // texture fit no atlas; they read as "no size".
    const float limit = float(Font::kTextureSizeLimit);
    if (!(stored > -limit - 1.0f && stored < limit + 1.0f))
        return 0;
    return int32_t(stored);
}

// Spacing or padding of more pixels than the largest texture has leaves no room for a glyph:
// bounded there, every character fails to fit with the message for a full texture.
int32_t StoredPackingPixels(int32_t stored)
{
    return std::clamp(stored, -Font::kTextureSizeLimit, Font::kTextureSizeLimit);
}
}  // namespace

template <class TransferFunction>
void Font::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(4);
    transfer.Transfer(m_AsciiStartOffset, "m_AsciiStartOffset");
    transfer.Transfer(m_Tracking, "m_Tracking");
    transfer.Transfer(m_LineSpacing, "m_LineSpacing");
    transfer.Transfer(m_CharacterSpacing, "m_CharacterSpacing");
    transfer.Transfer(m_CharacterPadding, "m_CharacterPadding");
    if (transfer.IsReading())
    {
        m_CharacterSpacing = StoredPackingPixels(m_CharacterSpacing);
        m_CharacterPadding = StoredPackingPixels(m_CharacterPadding);
    }
    transfer.Transfer(m_ConvertCase, "m_ConvertCase");
    transfer.Transfer(m_DefaultMaterial, "m_DefaultMaterial");
    if (IsDynamic())
    {
        // A dynamic font's characters are rendered anew on every run and never persisted.
        std::vector<CharacterInfo> none;
        transfer.Transfer(none, "m_CharacterRects");
    }
    else
    {
        transfer.Transfer(m_CharacterRects, "m_CharacterRects");
    }
    transfer.Transfer(m_Texture, "m_Texture", kMetaFlagHidden);
    transfer.Transfer(m_KerningValues, "m_KerningValues", kMetaFlagHidden);
    if constexpr (std::is_same_v<TransferFunction, CheckedReadTransfer>)
        if (transfer.IsOldVersion(1))
            m_LineSpacing += 1.0f;
    transfer.Transfer(m_PixelScale, "m_PixelScale", kMetaFlagHidden | kMetaFlagAlignBytes);
    if constexpr (std::is_same_v<TransferFunction, CheckedReadTransfer>)
        if (transfer.IsVersionSmallerOrEqual(3))
            TransferOlderForms(transfer);
    transfer.Transfer(m_FontData, "m_FontData", kMetaFlagHidden | kMetaFlagAlignBytes);
    float fontSize = float(m_FontSize);
    transfer.Transfer(fontSize, "m_FontSize", kMetaFlagHidden);
    if (transfer.IsReading())
        m_FontSize = StoredFontSizeToInt(fontSize);
    transfer.Transfer(m_Ascent, "m_Ascent", kMetaFlagHidden);
    transfer.Transfer(m_DefaultStyle, "m_DefaultStyle", kMetaFlagHidden);
    transfer.Transfer(m_FontNames, "m_FontNames", kMetaFlagHidden);
    transfer.Transfer(m_FallbackFonts, "m_FallbackFonts", kMetaFlagHidden | kMetaFlagAlignBytes);
    transfer.Transfer(m_FontRenderingMode, "m_FontRenderingMode");
}

// Grid fonts of stored version 3 and below: a texture cut into X by Y equal cells, one
// character each, with optional per-character advances.
template <class TransferFunction>
void Font::TransferOlderForms(TransferFunction& transfer)
{
    bool gridFont = false;
    transfer.Transfer(gridFont, "m_GridFont");
    if (!gridFont)
        return;
    int32_t countX = 0;
    int32_t countY = 0;
    transfer.Transfer(countX, "m_FontCountX");
    transfer.Transfer(countY, "m_FontCountY");
    std::vector<std::pair<int32_t, float>> kerning;
    transfer.Transfer(kerning, "m_PerCharacterKerning");
    ConvertGridFont(countX, countY, kerning);
}

void Font::ConvertGridFont(int32_t countX, int32_t countY, const std::vector<std::pair<int32_t, float>>& kerning)
{
    m_PixelScale = -float(countX);
    if (countX <= 0 || countY <= 0 || int64_t(countX) * int64_t(countY) > kMaximumGridCells)
        return;
    const float cellWidth = 1.0f / float(countX);
    const float cellHeight = 1.0f / float(countY);
    const int32_t cells = countX * countY;
    // The last pair naming a cell gives its advance.
    std::vector<float> advances(size_t(cells), 1.0f);
    for (const std::pair<int32_t, float>& pair : kerning)
    {
        const int64_t cell = int64_t(pair.first) - int64_t(m_AsciiStartOffset);
        if (cell >= 0 && cell < cells)
            advances[size_t(cell)] = pair.second;
    }
    m_CharacterRects.reserve(m_CharacterRects.size() + size_t(cells));
    for (int32_t i = 0; i < cells; ++i)
    {
        const int32_t column = i % countX;
        const int32_t row = i / countX;
        const float left = float(column) * cellWidth;
        const float top = 1.0f - float(row) * cellHeight;
        const float bottom = top - cellHeight;
        CharacterInfo entry;
        entry.index = i;
        entry.uv = Rectf(left, bottom, (cellWidth + left) - left, top - bottom);
        entry.vert = Rectf(0.0f, 0.0f, 1.0f, -1.0f);
        entry.advance = advances[size_t(i)];
        entry.size = 0;
        entry.style = 0;
        entry.lastUsedFrame = 0;
        m_CharacterRects.push_back(entry);
    }
}

ORVEX_IMPLEMENT_OBJECT_CLASS(Font)
}  // namespace TextRenderingPrivate

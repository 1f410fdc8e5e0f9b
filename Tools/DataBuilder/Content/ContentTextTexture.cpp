// Textures of rendered text: "texture <name>" with "text <words> [font=<font>] [size=<pixels>]
// [color=r,g,b,a] [glow=<pixels>]", the words rasterised by the engine's font engine in one
// line, tightly bounded, with a soft glow of the text's colour around the letters.
#include <algorithm>
#include <cmath>

#include "Runtime/AssetLoading/Files/FileUtilities.h"
#include "Runtime/CoreServices/Color/ColorRGBA32.h"
#include "Runtime/CoreServices/Strings/UTFConversion.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/TextCanvasGUI/Text/Font.h"
#include "Runtime/TexturesImages/GLTextureSettings.h"
#include "Runtime/TexturesImages/Texture2D.h"
#include "Tools/DataBuilder/Content/ContentBuilder.h"

namespace
{
// BuildTextTexture's messages quote the limits below as plain numbers, so a changed limit needs
// its message changed too.
constexpr float kTextTextureDefaultSize = 32.0f;
constexpr float kTextTextureMaxSize = 300.0f;
constexpr float kTextTextureMaxGlow = 32.0f;
constexpr int32_t kTextTextureMaxExtent = 2048;
// How opaque the glow is where it meets the letters.
constexpr float kTextTextureGlowStrength = 0.75f;

// One rasterised character: its coverage rows (top first) and where they sit: `left` from the
// pen's start, `top` above the baseline.
struct TextTextureGlyph
{
    // Rows are packed without padding, so row y starts at y * width whatever pitch the rasteriser
    // used.
    std::vector<uint8_t> coverage;
    int32_t width = 0;
    int32_t rows = 0;
    int32_t left = 0;
    int32_t top = 0;
};

// A coverage map, top row first.
struct TextTextureCoverage
{
    int32_t width = 0;
    int32_t height = 0;
    std::vector<float> values;

    // Does no bounds check; callers keep x and y inside the map.
    float& At(int32_t x, int32_t y) { return values[size_t(y) * size_t(width) + size_t(x)]; }
};

// Returns an empty list both for empty words and for text that is not valid UTF-8; the caller
// reports the two alike.
std::vector<uint16_t> TextTextureCharacters(const std::string& words)
{
    // UTF-8 never yields more UTF-16 units than it has bytes, so the byte count is room enough;
    // "é" is two bytes and one unit.
    std::vector<uint16_t> characters(words.size() + 1);
    size_t count = 0;
    if (!ConvertUTF8toUTF16(words.data(), words.size(), characters.data(), count))
        return {};
    characters.resize(count);
    return characters;
}

// Every sample replaced by the mean of the 2 * radius + 1 samples around it along one axis.
void BoxBlur(TextTextureCoverage& map, int32_t radius, bool horizontal)
{
    const int32_t lines = horizontal ? map.height : map.width;
    const int32_t length = horizontal ? map.width : map.height;
    // The line is copied first because results overwrite the map, while the sliding window still
    // needs the old samples.
    std::vector<float> line(static_cast<size_t>(length));
    for (int32_t l = 0; l < lines; ++l)
    {
        auto at = [&](int32_t i) -> float& { return horizontal ? map.At(i, l) : map.At(l, i); };
        for (int32_t i = 0; i < length; ++i)
            line[size_t(i)] = at(i);
        float sum = 0.0f;
        for (int32_t i = -radius; i <= radius; ++i)
            sum += i >= 0 && i < length ? line[size_t(i)] : 0.0f;
        for (int32_t i = 0; i < length; ++i)
        {
            at(i) = sum / float(2 * radius + 1);
            const int32_t leaving = i - radius;
            const int32_t entering = i + radius + 1;
            sum += (entering < length ? line[size_t(entering)] : 0.0f) - (leaving >= 0 ? line[size_t(leaving)] : 0.0f);
        }
    }
}

uint8_t TextTextureChannel(float value)
{
    // Clamping comes before the narrowing cast, which would otherwise wrap; 0.5 becomes 128.
    return uint8_t(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}
// The characters' glyphs along one line; false when a character has no face that renders it.
bool RasterizeTextLine(TextRenderingPrivate::Font& rasterizer, const std::vector<uint16_t>& characters, int32_t size,
                       std::vector<TextTextureGlyph>& glyphs)
{
    // Reads the faces from m_FontData, so the caller must have filled it.
    rasterizer.LoadFacesFromFontData();
    float pen = 0.0f;
    for (uint16_t character : characters)
    {
        uint32_t width = 0, rows = 0;
        int32_t pitch = 0;
        Rectf vert;
        // Starts negative so that a character no face renders can be told from one with zero
        // advance.
        float advance = -1.0f;
        const uint8_t* bitmap = rasterizer.RasterizeGlyph(character, size, 1.0f, 0, width, rows, pitch, vert, advance);
        if (advance < 0.0f)
            return false;
        // A character without a bitmap, such as a space, adds no glyph but still moves the pen
        // below.
        if (bitmap != nullptr)
        {
            TextTextureGlyph glyph;
            glyph.width = int32_t(width);
            glyph.rows = int32_t(rows);
            // The pen stays fractional and only the glyph's position is rounded, so rounding
            // errors do not add up along the line.
            glyph.left = int32_t(std::lround(pen + vert.x));
            glyph.top = int32_t(std::lround(vert.y));
            for (uint32_t row = 0; row < rows; ++row)
            {
                // A negative pitch means the rows lie bottom first in memory. With pitch -8 and 3
                // rows, the top row is read from offset 16.
                const uint8_t* source = pitch >= 0 ? bitmap + size_t(row) * size_t(pitch)
                                                   : bitmap + size_t(rows - 1 - row) * size_t(-pitch);
                glyph.coverage.insert(glyph.coverage.end(), source, source + width);
            }
            glyphs.push_back(std::move(glyph));
        }
        pen += advance;
    }
    return true;
}

struct TextTexturePixels
{
    int32_t width = 0;
    int32_t height = 0;
    std::vector<ColorRGBA32> pixels;  // bottom row first, as textures store them
};

// The glyphs' letters in the colour, the glow's haze of the same colour around them; false when
// the picture would be larger than one texture may be.
bool ComposeTextPixels(const std::vector<TextTextureGlyph>& glyphs, int32_t glow, const ColorRGBA& color,
                       TextTexturePixels& out)
{
    // Needs at least one glyph, which BuildTextTexture checks beforehand. Heights count upwards
    // from the baseline, so a glyph's bottom is top - rows: top 12 with 15 rows reaches down to
    // -3.
    int32_t minX = glyphs.front().left, maxX = minX, maxTop = glyphs.front().top, minBottom = maxTop;
    for (const TextTextureGlyph& glyph : glyphs)
    {
        minX = std::min(minX, glyph.left);
        maxX = std::max(maxX, glyph.left + glyph.width);
        maxTop = std::max(maxTop, glyph.top);
        minBottom = std::min(minBottom, glyph.top - glyph.rows);
    }
    // One clear pixel beyond the glow on every side, so clamped sampling fades to nothing.
    const int32_t margin = glow + 1;
    TextTextureCoverage letters;
    letters.width = maxX - minX + 2 * margin;
    letters.height = maxTop - minBottom + 2 * margin;
    // Checked before the maps are allocated, so oversized text costs no memory.
    if (letters.width > kTextTextureMaxExtent || letters.height > kTextTextureMaxExtent)
        return false;
    letters.values.assign(size_t(letters.width) * size_t(letters.height), 0.0f);
    for (const TextTextureGlyph& glyph : glyphs)
        for (int32_t y = 0; y < glyph.rows; ++y)
            for (int32_t x = 0; x < glyph.width; ++x)
            {
                // Turns a height above the baseline into a row counted from the top: with maxTop
                // 12, a glyph top of 9 and margin 1, the glyph's first row lands in row 4.
                float& value = letters.At(glyph.left - minX + margin + x, maxTop - glyph.top + margin + y);
                // The maximum keeps the stronger coverage where neighbouring glyphs' boxes
                // overlap; plain assignment would let one glyph's empty corner erase another's
                // ink.
                value = std::max(value, glyph.coverage[size_t(y) * size_t(glyph.width) + size_t(x)] / 255.0f);
            }
    // The blur works on a copy, so the letters themselves stay sharp.
    TextTextureCoverage halo = letters;
    if (glow > 0)
    {
        // A horizontal and then a vertical pass give the mean over a square of 2 * glow + 1 pixels
        // a side.
        BoxBlur(halo, glow, true);
        BoxBlur(halo, glow, false);
    }
    out.width = letters.width;
    out.height = letters.height;
    out.pixels.resize(letters.values.size());
    for (int32_t y = 0; y < letters.height; ++y)
        for (int32_t x = 0; x < letters.width; ++x)
        {
            const float ink = letters.At(x, y);
            // Just outside a long straight edge almost half of the blur's square is ink, so
            // doubling brings the haze there close to full strength. With glow 4 and ink at least
            // 4 pixels deep, the mean is 4/9, doubled 8/9, and the haze about 0.67.
            const float haze = glow > 0 ? std::min(1.0f, 2.0f * halo.At(x, y)) * kTextTextureGlowStrength : 0.0f;
            // The ink lies over the haze, which fills only what the ink leaves open: ink 0.5 and
            // haze 0.6 give 0.8. The colour's alpha then scales both. Clear pixels keep the text's
            // colour as well, so filtering does not darken the edges.
            const float alpha = (ink + (1.0f - ink) * haze) * color.a;
            // Textures store their rows bottom first.
            out.pixels[size_t(letters.height - 1 - y) * size_t(letters.width) + size_t(x)] =
                ColorRGBA32(TextTextureChannel(color.r), TextTextureChannel(color.g), TextTextureChannel(color.b),
                            TextTextureChannel(alpha));
        }
    return true;
}
}  // namespace

bool ContentBuilder::BuildTextTexture(const ContentBlock& block)
{
    // The block must have a "text" property, as the result of Find is dereferenced at once.
    const ContentProperty& text = *block.Find("text");
    // Comparing addresses also refuses a second "text" line, which the key alone would let
    // through.
    for (const ContentProperty& property : block.properties)
        if (property.key != "text" || &property != &text)
            return m_Values.Fail(property.line, "a texture of text has one text line and no '" + property.key + "'");
    std::string words;
    // Values holding '=' are options and are not drawn; the rest are joined by single spaces, so
    // "Hello World size=48" draws "Hello World".
    for (const std::string& value : text.values)
        if (value.find('=') == std::string::npos)
            words += (words.empty() ? "" : " ") + value;
    float size = kTextTextureDefaultSize;
    float glow = 0.0f;
    ColorRGBA color(1, 1, 1, 1);
    Object* font = nullptr;
    if (!m_Values.OptionNumbers(text, "size", &size, 1, false) || !m_Values.OptionNumbers(text, "glow", &glow, 1, false) ||
        !m_Values.OptionColor(text, "color", color, false) || !FindTextFont(text, font))
        return false;
    // The negated range refuses NaN as well, and the whole-number test makes the later casts to
    // int32_t exact.
    if (!(size >= 1.0f && size <= kTextTextureMaxSize) || std::floor(size) != size)
        return m_Values.Fail(text.line, "a text's size is a whole number of pixels from 1 to 300");
    if (!(glow >= 0.0f && glow <= kTextTextureMaxGlow) || std::floor(glow) != glow)
        return m_Values.Fail(text.line, "glow is a whole number of pixels from 0 to 32");
    const std::vector<uint16_t> characters = TextTextureCharacters(words);
    if (characters.empty())
        return m_Values.Fail(text.line, "a texture of text needs words in UTF-8");

    std::string fontData;
    // The bytes come from the font found for the text, or from the built-in file when there is
    // none.
    if (font != nullptr)
        fontData.assign(static_cast<TextRenderingPrivate::Font*>(font)->m_FontData.begin(),
                        static_cast<TextRenderingPrivate::Font*>(font)->m_FontData.end());
    else if (!ReadStringFromFile(fontData, std::string(ORVEX_BUILTIN_FONT_FOLDER) + "/DejaVuSans.ttf"))
        return m_Values.FailWith(block.name + ": the built-in font's file cannot be read");
    // Rasterising uses a temporary font with its own copy of the bytes, so the content's font
    // object is not the one that loads faces.
    TextRenderingPrivate::Font* rasterizer = Make<TextRenderingPrivate::Font>();
    rasterizer->m_ConvertCase = TextRenderingPrivate::Font::kDynamicFontCase;
    rasterizer->m_FontSize = int32_t(size);
    rasterizer->m_FontData.append(fontData.data(), fontData.data() + fontData.size());
    std::vector<TextTextureGlyph> glyphs;
    const bool rendered = RasterizeTextLine(*rasterizer, characters, int32_t(size), glyphs);
    // Destroyed before the result is looked at, so success and failure both release it; the glyphs
    // hold copies of their coverage and outlive it.
    DestroyObjectImmediate(rasterizer, false);
    if (!rendered)
        return m_Values.Fail(text.line, "the font renders not every character of the words");
    // Words can render and still leave no bitmap, and ComposeTextPixels reads the first glyph
    // unconditionally.
    if (glyphs.empty())
        return m_Values.Fail(text.line, "the words leave no letter to draw");
    TextTexturePixels picture;
    if (!ComposeTextPixels(glyphs, int32_t(glow), color, picture))
        return m_Values.Fail(text.line, "the text is larger than 2048 pixels");

    Texture2D* texture = Make<Texture2D>();
    texture->SetName(block.name.c_str());
    if (!AddAsset(block, texture))
        return false;
    if (!texture->Initialize(picture.width, picture.height, kTexFormatRGBA32, 0, 1, -1, 0) ||
        !texture->SetPixels32(0, picture.pixels.data(), int32_t(picture.pixels.size())))
        return m_Values.Fail(text.line, "the text does not make a texture");
    texture->SetFilterMode(GLTextureSettings::kFilterBilinear);
    // Clamping repeats the clear border outside the picture; wrapping round would bring in the
    // opposite side.
    texture->SetWrapMode(GLTextureSettings::kWrapClamp);
    return true;
}


// Text: glyphs rendered and packed into a dynamic font against FreeType rendering the same
// glyphs into one buffer by itself, and the layout of a wrapped 1,000-character paragraph whose
// glyphs are cached against a plain loop that reads each character's advance and rectangle and
// writes its four vertices. Every timed iteration checks that it did the whole of its work.
// (The GUI repaint part waits for the immediate-mode GUI.)
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "Runtime/CameraRendering/RenderingClassesStartup.h"
#include "Runtime/CoreServices/Startup/RuntimeInitialize.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/Tests/RecordingGfxDevice.h"
#include "Runtime/MeshesRenderers/MeshClasses.h"
#include "Runtime/SceneGraph/FrameManagerClasses.h"
#include "Runtime/SceneGraph/TransformClasses.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"
#include "Runtime/ShadersMaterials/ShaderAssets/ShaderAssetClasses.h"
#include "Runtime/TextCanvasGUI/Text/Font.h"
#include "Runtime/TextCanvasGUI/Text/NativeTextGenerator.h"
#include "Runtime/TextCanvasGUI/Text/TextClasses.h"
#include "Runtime/TexturesImages/Texture2D.h"
#include "Runtime/TexturesImages/TextureClasses.h"

using TextRenderingPrivate::Font;

namespace
{
// Both FreeType benchmarks use this path: the font object is filled with the file's bytes and the
// baseline opens the same file as a face, so the two render the same outlines.
const char kFontPath[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const int32_t kSizes[] = {12, 16, 24, 32, 48};

// Codes 32 to 126, space through tilde, give 95 characters; with the five sizes above, one pass
// covers 95 * 5 = 475 glyphs.
std::vector<uint16_t> PrintableAscii()
{
    std::vector<uint16_t> characters;
    for (uint16_t c = 32; c < 127; ++c)
        characters.push_back(c);
    return characters;
}

// The device is a member because SetGfxDevice is handed its address: it has to live as long as the
// font that draws into textures through it.
struct TextWorld
{
    RecordingGfxDevice device;
    Font* font = nullptr;

    TextWorld()
    {
        // Classes are registered before InitializeRegisteredClasses, and both come before the
        // first Object::Produce below, which looks a class up by its ID.
        RegisterTransformClasses();
        RegisterFrameManagerClasses();
        RegisterTextureClasses();
        RegisterShaderAssetClasses();
        RegisterMeshClasses();
        RegisterTextClasses();
        InitializeRegisteredClasses();
        SetGfxDevice(&device);
        GetGraphicsCaps().maxTextureSize = 4096;
        std::ifstream file(kFontPath, std::ios::binary);
        const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        font = static_cast<Font*>(Object::Produce(Font::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        font->Reset();
        font->m_ConvertCase = Font::kDynamicFontCase;
        font->m_FontData.append(bytes.data(), bytes.data() + bytes.size());
        font->m_FontSize = 16;
        font->m_FontNames = {"DejaVu Sans"};
        font->m_Texture =
            static_cast<Texture2D*>(Object::Produce(Texture2D::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        // Comes last, once the case, font bytes, size, names and texture are in place, so that
        // loading sees a complete font.
        font->AfterLoad(1);
    }
};

// Built on the first call rather than at namespace scope, so the constructor runs after main has
// called RuntimeInitialize. The benchmarks share this one font, so glyphs cached by one are still
// there for the next.
TextWorld& World()
{
    static TextWorld world;
    return world;
}

void BM_GlyphsPackedIntoADynamicFont(benchmark::State& state)
{
    Font& font = *World().font;
    const std::vector<uint16_t> characters = PrintableAscii();
    const size_t expected = characters.size() * std::size(kSizes);
    for (auto _ : state)
    {
        // The reset stays out of the measured time, but has to happen on each pass: glyphs left
        // from the previous pass would turn the calls below into cache lookups.
        state.PauseTiming();
        font.RebuildDynamicTexture();  // a fresh texture with no characters
        state.ResumeTiming();
        for (int32_t size : kSizes)
            font.CacheFontForText(characters.data(), int32_t(characters.size()), size, 0, {}, 1.0f);
        // The font keeps one entry per character and size, so a full pass leaves exactly 475; a
        // glyph that did not fit or was not rendered makes the count differ.
        if (font.m_CharacterRects.size() != expected)
        {
            state.SkipWithError("not every glyph was packed");
            break;
        }
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(expected));
}
BENCHMARK(BM_GlyphsPackedIntoADynamicFont)->Unit(benchmark::kMillisecond);

void BM_GlyphsRenderedByFreeTypeAlone(benchmark::State& state)
{
    FT_Library library = nullptr;
    FT_Init_FreeType(&library);
    FT_Face face = nullptr;
    FT_New_Face(library, kFontPath, 0, &face);
    const std::vector<uint16_t> characters = PrintableAscii();
    std::vector<uint8_t> buffer(1 << 20);
    for (auto _ : state)
    {
        size_t written = 0;
        size_t glyphs = 0;
        for (int32_t size : kSizes)
        {
            // FreeType takes sizes in 64ths of a point, and a width of 0 means the same as the
            // height. At 72 dpi a point is a pixel, so size 16 is passed as 1024 and gives 16
            // pixels.
            FT_Set_Char_Size(face, 0, size * 64, 72, 72);
            for (uint16_t c : characters)
            {
                // The bitmap belongs to the face's single glyph slot and is overwritten by the
                // next load, so it is copied out at once. A failed load is not counted, which the
                // check after the loops then reports.
                if (FT_Load_Char(face, c, FT_LOAD_RENDER | FT_LOAD_NO_HINTING) != 0)
                    continue;
                const FT_Bitmap& bitmap = face->glyph->bitmap;
                for (uint32_t row = 0; row < bitmap.rows; ++row)
                {
                    // Rows are packed end to end, dropping the padding between pitch and width.
                    // The offset wraps at 1,048,576 - 4,096 = 1,044,480, so a row of up to 4,096
                    // bytes starting at any offset stays inside the buffer.
                    std::memcpy(buffer.data() + (written % (buffer.size() - 4096)), bitmap.buffer + row * bitmap.pitch,
                                bitmap.width);
                    written += bitmap.width;
                }
                ++glyphs;
            }
        }
        if (glyphs != characters.size() * std::size(kSizes) || written == 0)
        {
            state.SkipWithError("not every glyph was rendered");
            break;
        }
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(characters.size() * std::size(kSizes)));
    // The face goes first, because closing the library also frees the faces it still owns.
    FT_Done_Face(face);
    FT_Done_FreeType(library);
}
BENCHMARK(BM_GlyphsRenderedByFreeTypeAlone)->Unit(benchmark::kMillisecond);

std::string Paragraph()
{
    // The phrase is 76 characters long, so 14 copies make 1,064 and the resize cuts them to 1,000,
    // ending inside a word.
    const std::string words = "the quick brown fox jumps over the lazy dog while seven wizards quietly box ";
    std::string text;
    while (text.size() < 1000)
        text += words;
    text.resize(1000);
    return text;
}

TextGenerationSettings WrappedSettings()
{
    TextGenerationSettings settings;
    settings.fontSize = 16;
    // The width of 400 forces wrapping, while the height is far beyond what the paragraph needs,
    // so lines are not lost at the bottom.
    settings.extents = Vector2f(400.0f, 10000.0f);
    settings.pivot = Vector2f(0.0f, 1.0f);
    return settings;
}

void BM_LayoutOfAWrappedParagraph(benchmark::State& state)
{
    Font& font = *World().font;
    const std::string text = Paragraph();
    NativeTextGenerator generator;
    generator.Populate(text, &font, WrappedSettings());  // every glyph cached before timing
    for (auto _ : state)
    {
        generator.Populate(text, &font, WrappedSettings());
        // The generator emits four vertices per character and one extra quad at the end: 4 *
        // (1,000 + 1) = 4,004. At least two lines shows that wrapping really took place.
        if (generator.vertexCount != 4 * (int32_t(text.size()) + 1) || generator.lines.size() < 2)
        {
            state.SkipWithError("the paragraph was not laid out whole");
            break;
        }
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_LayoutOfAWrappedParagraph)->Unit(benchmark::kMicrosecond);

void BM_LayoutBaselineReadingAdvancesAndRectangles(benchmark::State& state)
{
    Font& font = *World().font;
    const std::string text = Paragraph();
    std::vector<UIVertex> vertices(text.size() * 4 + 4);
    for (auto _ : state)
    {
        float x = 0.0f;
        size_t written = 0;
        for (char c : text)
        {
            Rectf vert, uv;
            bool flipped = false;
            // The cast to an unsigned byte keeps a char above 127 from becoming a negative code.
            font.GetCharacterRenderInfo(uint8_t(c), 16, 0, vert, uv, flipped);
            const float advance = font.GetCharacterAdvance(uint8_t(c), 16, 0);
            UIVertex* quad = &vertices[written];
            // The corners run around the rectangle from the vert.y edge, with y negated, and x is
            // the pen position on a single unwrapped line.
            quad[0].position = Vector3f(x + vert.x, -vert.y, 0.0f);
            quad[1].position = Vector3f(x + vert.x + vert.width, -vert.y, 0.0f);
            quad[2].position = Vector3f(x + vert.x + vert.width, -(vert.y + vert.height), 0.0f);
            quad[3].position = Vector3f(x + vert.x, -(vert.y + vert.height), 0.0f);
            quad[0].uv0 = Vector2f(uv.x, uv.y + uv.height);
            quad[2].uv0 = Vector2f(uv.x + uv.width, uv.y);
            // The pen moves only after the quad is placed, so each character starts where the
            // advances before it end.
            x += advance;
            written += 4;
        }
        if (written != text.size() * 4 || x <= 0.0f)
        {
            state.SkipWithError("not every character was written");
            break;
        }
        benchmark::DoNotOptimize(vertices.data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_LayoutBaselineReadingAdvancesAndRectangles)->Unit(benchmark::kMicrosecond);
}  // namespace

int main(int argc, char** argv)
{
    // The world's objects live until the process ends.
    RuntimeInitialize();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

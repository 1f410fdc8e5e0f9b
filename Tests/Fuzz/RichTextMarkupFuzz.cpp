// Links: TextCanvasGUI CameraRendering MeshesRenderers TexturesImages ShaderAssets SceneGraph ObjectModel AssetLoading CoreServices
// Arbitrary UTF-16 text laid out with rich text on: unterminated tags, quad attributes and
// numbers of any length included. The first byte steers the wrap width and the alignment; the
// rest is the text, two bytes a unit. Every index must name a vertex that was written.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "Runtime/CameraRendering/RenderingClassesStartup.h"
#include "Runtime/CoreServices/Strings/UTFConversion.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/MeshesRenderers/MeshClasses.h"
#include "Runtime/SceneGraph/FrameManagerClasses.h"
#include "Runtime/SceneGraph/TransformClasses.h"
#include "Runtime/ShadersMaterials/ShaderAssets/ShaderAssetClasses.h"
#include "Runtime/TextCanvasGUI/Text/Font.h"
#include "Runtime/TextCanvasGUI/Text/NativeTextGenerator.h"
#include "Runtime/TextCanvasGUI/Text/TextClasses.h"
#include "Runtime/TextCanvasGUI/Text/TextLayoutState.h"
#include "Runtime/TexturesImages/TextureClasses.h"
#include "Tests/Fuzz/FuzzSupport.h"

using TextRenderingPrivate::Font;

namespace
{
Font* gFont = nullptr;

// A fixed font of the printable ASCII characters, so that layout is all that runs.
Font* MakeFixedFont()
{
    Font* font = static_cast<Font*>(Object::Produce(Font::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    font->Reset();
    font->m_FontSize = 16;
    font->m_LineSpacing = 19.0f;
    font->m_Ascent = 15.0f;
    for (uint32_t c = 32; c < 127; ++c)
    {
        CharacterInfo entry;
        entry.index = int32_t(c);
        entry.vert = Rectf(1.0f, 12.0f, float(c % 7 + 3), -12.0f);
        entry.uv = Rectf(float(c) / 128.0f, 0.0f, 1.0f / 128.0f, 1.0f);
        entry.advance = float(c % 7 + 5);
        font->m_CharacterRects.push_back(entry);
    }
    font->m_KerningValues[{uint16_t('A'), uint16_t('V')}] = -2.0f;
    font->AfterLoad(1);
    return font;
}

void CheckIndices(const TextLayoutState& layout)
{
    for (int32_t material = 0; material < TextLayoutState::kMaterialCount; ++material)
        for (uint16_t index : layout.GetIndices(material))
            if (index >= uint32_t(layout.GetVertexCount()))
                std::abort();  // a mesh would read past its vertices
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool started = [] {
        StartQuietRuntimeForFuzzing();
        RegisterTransformClasses();
        RegisterFrameManagerClasses();
        RegisterTextureClasses();
        RegisterShaderAssetClasses();
        RegisterMeshClasses();
        RegisterTextClasses();
        InitializeRegisteredClasses();
        gFont = MakeFixedFont();
        return true;
    }();
    (void)started;
    if (size < 1)
        return 0;
    const uint8_t steer = data[0];
    std::vector<uint16_t> text((size - 1) / 2);
    for (size_t i = 0; i < text.size(); ++i)
        text[i] = uint16_t(data[1 + 2 * i] | (data[2 + 2 * i] << 8));

    TextLayoutSettings settings;
    settings.richText = true;
    settings.extents = Vector2f(float(steer & 0x3F) * 4.0f, (steer & 0x40) ? 60.0f : 1.0e30f);
    settings.alignment = (steer >> 6) & 3;
    settings.pixelRounding = (steer & 1) != 0;
    settings.generateOutOfBounds = (steer & 2) != 0;
    dynamic_array<UIVertex> vertices(kMemTempAlloc);
    vertices.resize(text.size() * 4 + 4);
    TextLayoutState layout(vertices, text.data(), int32_t(text.size()), *gFont, settings);
    layout.Prepare();
    layout.Run();
    layout.GetBounds();
    CheckIndices(layout);

    // The managed-facing driver over the same text as UTF-8, with best fit.
    std::vector<char> utf8(text.size() * 4 + 1);
    size_t bytes = utf8.size();
    ConvertUTF16toUTF8(reinterpret_cast<const UTF16Char*>(text.data()), text.size(), utf8.data(), bytes);
    TextGenerationSettings generation;
    generation.richText = true;
    generation.bestFit = (steer & 4) != 0;
    generation.minimumSize = 8;
    generation.maximumSize = 40;
    generation.fontSize = 16;
    generation.anchor = steer % 9;
    generation.extents = Vector2f(float(steer), 40.0f);
    generation.pivot = Vector2f(0.5f, 0.5f);
    NativeTextGenerator generator;
    generator.Populate(std::string_view(utf8.data(), bytes), gFont, generation);
    if (generator.vertices.size() != size_t(generator.vertexCount))
        std::abort();
    return 0;
}

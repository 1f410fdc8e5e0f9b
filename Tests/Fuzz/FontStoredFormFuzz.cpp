// Links: TextCanvasGUI CameraRendering MeshesRenderers TexturesImages ShaderAssets SceneGraph ObjectModel AssetLoading CoreServices
// Stored fonts read by the streamed reader, the byte-swapping reader and the type-tree reader
// (under the current layout and under the grid-font layout of older builds), then loaded as the
// player loads them: the font file bytes go to FreeType, and a few characters are rasterised and
// packed into the font's texture.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

#include "Runtime/CameraRendering/RenderingClassesStartup.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/MeshesRenderers/MeshClasses.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/GenerateTypeTree.h"
#include "Runtime/ObjectModel/Serialize/MemoryCacheReader.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTree.h"
#include "Runtime/SceneGraph/FrameManagerClasses.h"
#include "Runtime/SceneGraph/TransformClasses.h"
#include "Runtime/ShadersMaterials/ShaderAssets/ShaderAssetClasses.h"
#include "Runtime/TextCanvasGUI/Text/Font.h"
#include "Runtime/TextCanvasGUI/Text/RichTextMarkup.h"
#include "Runtime/TextCanvasGUI/Text/TextClasses.h"
#include "Runtime/TexturesImages/Texture2D.h"
#include "Runtime/TexturesImages/TextureClasses.h"
#include "Tests/Fuzz/FuzzSupport.h"

using TextRenderingPrivate::Font;

namespace
{
// The layout of a version-3 grid font, the older form the type-tree reader converts.
struct StoredGridFont
{
    float lineSpacing = 0.0f;
    std::vector<std::pair<int32_t, float>> kerning;
    float pixelScale = 0.0f;
    bool gridFont = false;
    int32_t countX = 0;
    int32_t countY = 0;
    std::vector<char> fontData;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(3);
        transfer.Transfer(lineSpacing, "m_LineSpacing");
        transfer.Transfer(pixelScale, "m_PixelScale");
        transfer.Transfer(gridFont, "m_GridFont", kMetaFlagAlignBytes);
        transfer.Transfer(countX, "m_FontCountX");
        transfer.Transfer(countY, "m_FontCountY");
        transfer.Transfer(kerning, "m_PerCharacterKerning");
        transfer.Transfer(fontData, "m_FontData", kMetaFlagAlignBytes);
    }
};

Texture2D* gTexture = nullptr;

void UseFont(Font& font)
{
    // The stored references are whatever the bytes said; the texture is the one a build would give.
    font.m_Texture = gTexture;
    font.AfterLoad(1);
    static const uint16_t kText[] = {'A', 'g', ' ', 0x00E9, 'W'};
    font.CacheFontForText(kText, 5, 0, 0, {}, 1.0f);
    font.CacheFontForText(kText, 2, 24, 3, {}, 2.0f);
    for (uint16_t c : kText)
    {
        Rectf vert, uv;
        bool flipped = false;
        font.GetCharacterRenderInfo(c, 0, 0, vert, uv, flipped);
    }
    if (font.m_TextureWidth > 4096 || font.m_TextureHeight > 4096)
        std::abort();  // the texture never grows past the limit
}

template <class Reader>
void ReadStreamed(const dynamic_array<uint8_t>& bytes, uint32_t flags)
{
    Font* font = static_cast<Font*>(Object::Produce(Font::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    MemoryCacheReader source(bytes);
    Reader transfer(flags);
    transfer.GetStream().Init(source, 0, bytes.size());
    transfer.TransferRoot(*font, "Font");
    UseFont(*font);
    DeleteObject(font);
}

void ReadByTypeTree(const dynamic_array<uint8_t>& bytes, const TypeTree& tree, bool swapped)
{
    Font* font = static_cast<Font*>(Object::Produce(Font::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    MemoryCacheReader source(bytes);
    CheckedReadTransfer transfer(tree.Root(), swapped ? kTransferOptionSwapEndianess : 0);
    transfer.Init(source, 0, bytes.size());
    transfer.TransferRoot(*font, "Font");
    UseFont(*font);
    DeleteObject(font);
}

void StartFontClasses()
{
    StartQuietRuntimeForFuzzing();
    RegisterTransformClasses();
    RegisterFrameManagerClasses();
    RegisterTextureClasses();
    RegisterShaderAssetClasses();
    RegisterMeshClasses();
    RegisterTextClasses();
    InitializeRegisteredClasses();
    gTexture = static_cast<Texture2D*>(Object::Produce(Texture2D::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static TypeTree currentTree;
    static TypeTree gridTree;
    static const bool started = [] {
        StartFontClasses();
        Font* layout = static_cast<Font*>(Object::Produce(Font::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        GenerateTypeTree(*layout, "Font", currentTree, 0);
        DeleteObject(layout);
        StoredGridFont grid;
        GenerateTypeTree(grid, "Font", gridTree, 0);
        return true;
    }();
    (void)started;
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    bytes.append(data, data + size);
    ReadStreamed<StreamReadTransfer>(bytes, 0);
    ReadStreamed<SwappedStreamReadTransfer>(bytes, kTransferOptionSwapEndianess);
    ReadByTypeTree(bytes, currentTree, false);
    ReadByTypeTree(bytes, currentTree, true);
    ReadByTypeTree(bytes, gridTree, false);
    return 0;
}

// The default skin end to end on Mesa's GLES: the data builder writes it into the built-in
// resources with its images and the built-in font, the engine loads it as the GUI's skin, and a
// game script's OnGUI, run by the player loop's GUI repaint, draws its box and its button with
// "Play"; the frame is read back and written as a PNG.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Managed/EngineAPI/IMGUI/GUI.h"
#include "Managed/EngineAPI/IMGUI/GUISkin.h"
#include "Managed/EngineAPI/IMGUI/GUIStyle.h"
#include "Managed/EngineAPI/IMGUI/GUIUtility.h"
#include "Managed/EngineAPI/IMGUI/IMGUIClasses.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Runtime/AssetLoading/FileSystem/FileSystem.h"
#include "Runtime/CoreServices/Modules/ModuleInterfaces.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/GLES/Tests/FramePNG.h"
#include "Runtime/GraphicsDevice/GLES/Tests/GLESDeviceTestShell.h"
#include "Runtime/GraphicsDevice/GLES/TextureRecordGLES.h"
#include "Runtime/GraphicsDevice/ImageReference.h"
#include "Runtime/GraphicsDevice/TextureIDMap.h"
#include "Runtime/Mono/AddComponentByManagedType.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/ObjectModel/PersistentManager.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/Player/PlayerLoopHooks.h"
#include "Runtime/SceneGraph/Player/ScriptExceptionForwarding.h"
#include "Runtime/SceneGraph/Scenes/BuiltinResourceManager.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"
#include "Runtime/ShaderProperties/GraphicsDeviceQueries.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Material.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Shader.h"
#include "Runtime/ShadersMaterials/Tessarine/ParseShaderText.h"
#include "Runtime/ShellInterface/ScreenManagerIPhone.h"
#include "Runtime/TextCanvasGUI/IMGUI/GUIState.h"
#include "Runtime/TextCanvasGUI/IMGUI/GUIStyle.h"
#include "Runtime/TextCanvasGUI/IMGUI/GUIStyleResources.h"
#include "Runtime/TextCanvasGUI/IMGUI/IMGUIModule.h"
#include "Runtime/TextCanvasGUI/Text/Font.h"
#include "Runtime/TextCanvasGUI/Text/TextMeshGenerator.h"
#include "Runtime/TextCanvasGUI/Text/TextRenderingModule.h"
#include "Runtime/TexturesImages/ImageDecoder.h"
#include "Runtime/TexturesImages/RenderTexture.h"
#include "Runtime/TexturesImages/TemporaryRenderTexture.h"
#include "Runtime/TexturesImages/Texture2D.h"
#include "Tests/Support/TemporaryFolder.h"
#include "Tools/DataBuilder/BuiltinResourceFile.h"
#include "Tools/DataBuilder/DefaultSkinWriter.h"
#include "Tools/DataBuilder/SerializedFileBuilder.h"
#include "artifacts/generated/common/runtime/Tests/BindingTestSupport.h"
#include "artifacts/generated/common/runtime/Tests/IMGUIScriptFixtures.h"

namespace IMGUIDefaultSkinGLESTesting
{
using TextRenderingPrivate::Font;

// One size serves the screen, the render target, the read-back and the PNG. The texel positions
// probed in the test are chosen for it and have to be revisited when it changes.
constexpr int kFrameWidth = 256;
constexpr int kFrameHeight = 128;

// A file that cannot be opened yields an empty string and no error, so a wrong folder shows up
// only when the bytes are used.
std::string ReadBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The class is part of the lookup because one name can stand for several resources: "Arial.ttf" is
// both a texture and a font. A name that is not found fails the test but still returns 0, since an
// EXPECT does not stop the caller.
int64_t BuiltinID(const std::string& name, int classID)
{
    int64_t localID = 0;
    EXPECT_TRUE(FindBuiltinResourceRowOfClass(name, classID, localID)) << name;
    return localID;
}

// Builds the resources as the data builder would, then drops the source objects so that the test
// can only see what was loaded from the file. SetUp replaces many process-wide pieces, such as the
// device, the hooks, the interfaces and the caches, and TearDown has to put each of them back or
// empty it for the tests that follow.
class IMGUIDefaultSkinGLES : public GfxDeviceGLESTest
{
protected:
    void SetUp() override
    {
        // Saved before the base class creates its device and restored after the base class has
        // torn it down, so that changes made to the capabilities in between are undone.
        m_SavedCaps = GetGraphicsCaps();
        GfxDeviceGLESTest::SetUp();
        // A GTEST_SKIP or a fatal failure in the base SetUp only returns from that function, so it
        // has to be asked for here. Going on would install globals without a usable device.
        if (IsSkipped() || HasFatalFailure())
            return;
        SetGfxDevice(m_Device);
        SetCurrentRendererQuery([] { return 11; });
        CreateTextureIDMap();
        ::GetScreenManagerIPhone().UpdateScreenSize(kFrameWidth, kFrameHeight, 3);
        SetTextRenderingInterface(&m_TextModule);
        SetForwardScriptExceptions(false);
        // The copy has to be taken before the GUI module is created, so that restoring it in
        // TearDown brings back the hooks as they were without the module.
        m_SavedHooks = GetPlayerLoopHooks();
        CreateIMGUIModule();
        // Created only when no earlier test has done so, and not destroyed in TearDown, so the
        // manager may already exist when this fixture starts.
        if (GetPersistentManagerPtr() == nullptr)
            CreatePersistentManager();
        // The callback fills the file while the staged objects are alive; they are needed only
        // until the writer returns.
        ASSERT_TRUE(WriteBuiltinResourceFile(m_Folder.Child(kBuiltinResourceFileName),
                                             [this](SerializedFileBuilder& file) { AddSkinResources(file); }));
        // The staged originals go before the path is mapped. Any skin, font or image found later
        // must therefore come from the written file, which is what makes this an end-to-end test.
        DestroyStaging();
        // The engine asks for its resources under this fixed path. The mapping to the temporary
        // file must be in place before the resource manager is initialized on the next line.
        GetPersistentManager().SetPathRemap("library/orvex default resources", m_Folder.Child(kBuiltinResourceFileName));
        GetBuiltinResourceManager().InitializeResources();
    }
    void TearDown() override
    {
        // When the base SetUp found no device, none of the globals below were installed, so only
        // the base class and the saved capabilities are dealt with.
        if (m_Device != nullptr)
        {
            // Latest first, and by instance ID: an object that is already gone resolves to null
            // and is skipped, where a stored pointer would dangle.
            for (auto it = m_Created.rbegin(); it != m_Created.rend(); ++it)
                if (Object* object = Object::IDToPointer(*it))
                    DestroyObjectImmediate(object, true);
            if (MonoScript* script = FindScriptByClass(IMGUIScriptFixture::SkinPainterClass()))
                DestroyObjectImmediate(script, false);
            // The loaded skin's styles free their native parts before the skin is unloaded.
            if (OrvexEngine::GUISkin* skin = OrvexEngine::GUISkin::current)
                for (int32_t slot = 0; slot < OrvexEngine::GUISkin::kBuiltinStyleCount; ++slot)
                    if (OrvexEngine::GUIStyle* style = skin->GetSlot(slot))
                        style->Finalize();
            // These statics would otherwise keep pointing at the skin after its resources are
            // unloaded. They are cleared after the loop above, which still needs the current skin
            // to reach the styles.
            OrvexEngine::GUISkin::current = nullptr;
            OrvexEngine::GUI::s_Skin = nullptr;
            DestroyIMGUIModule();
            OrvexEngine::ReleaseEngineIMGUIStatics();
            GetPlayerLoopHooks() = m_SavedHooks;
            SetTextRenderingInterface(nullptr);
            TextMeshGenerator::ClearCache();
            DestroyGUIStates();
            // RepaintFrame leaves its temporary target active, so the target is unbound before the
            // buffer manager destroys its textures.
            RenderTexture::SetActive(nullptr, 0, -1, 0);
            GetRenderBufferManager().Cleanup();
            // Materials and shaders are let go before the resources they came from are unloaded.
            // The texture records and the ID map follow, and the device pointer is cleared last,
            // since the earlier steps may still need it.
            Material::ForgetCachedMaterials();
            Shader::ShutdownShaders();
            GetBuiltinResourceManager().UnloadAllResources();
            Shader::SetDefault(nullptr);
            ResetCurrentShaderName();
            ForgetAllTextureRecordsGLES();
            DestroyTextureIDMap();
            SetCurrentRendererQuery(nullptr);
            SetGfxDevice(nullptr);
            ::GetScreenManagerIPhone().UpdateScreenSize(200, 100, 3);
            SetForwardScriptExceptions(true);
        }
        // Outside the condition, because the base class needs its TearDown also when the test was
        // skipped.
        GfxDeviceGLESTest::TearDown();
        GetGraphicsCaps() = m_SavedCaps;
    }

    // Books the object for DestroyStaging and hands it back, so that a Produce call can be wrapped
    // in place. The ID is kept instead of the pointer, which lets the cleanup notice objects that
    // no longer exist.
    template <class T>
    T* Staged(T* object)
    {
        m_Staging.push_back(object->GetInstanceID());
        return object;
    }
    void DestroyStaging()
    {
        // The reverse order destroys the images first, then the font, and the font's texture last,
        // so the font never outlives by its own doing the texture it refers to.
        for (auto it = m_Staging.rbegin(); it != m_Staging.rend(); ++it)
            if (Object* object = Object::IDToPointer(*it))
                DestroyObjectImmediate(object, true);
        m_Staging.clear();
    }

    // The built-in font over DejaVu Sans, the skin's images from the project's content and the
    // skin itself, at their built-in local IDs.
    void AddSkinResources(SerializedFileBuilder& file)
    {
        // Staged first because the font points to it. Both are produced as ordinary engine
        // objects, so the file holds what the engine's own serialization writes.
        auto* fontTexture = Staged(static_cast<Texture2D*>(Object::Produce(Texture2D::kClassID, 0, kMemBaseObject, kCreateObjectDefault)));
        fontTexture->SetName("Arial");
        auto* font = Staged(static_cast<Font*>(Object::Produce(Font::kClassID, 0, kMemBaseObject, kCreateObjectDefault)));
        font->Reset();
        font->SetName("Arial");
        // The font data comes from DejaVu Sans while the object keeps the name Arial, the name
        // under which the built-in resource is looked up.
        const std::string fontBytes = ReadBytes(std::string(ORVEX_DEJAVU_FONT_FOLDER) + "/DejaVuSans.ttf");
        font->m_FontData.append(fontBytes.data(), fontBytes.data() + fontBytes.size());
        font->m_ConvertCase = Font::kDynamicFontCase;
        font->m_FontNames = {"Arial"};
        font->m_FontSize = 16;
        font->m_Texture = fontTexture;
        file.AddObject(BuiltinID("Arial.ttf", Texture2D::kClassID), *fontTexture);
        file.AddObject(BuiltinID("Arial.ttf", Font::kClassID), *font);
        for (const char* fileName : GetDefaultSkinImageFiles())
        {
            Texture2D* image = DecodeSkinImage(fileName);
            // An ASSERT returns from the enclosing function, which is why this method returns void
            // and the decoding helper reports failure with a null pointer.
            ASSERT_NE(image, nullptr) << fileName;
            file.AddObject(BuiltinID(std::string("GameSkin/") + fileName, Texture2D::kClassID), *image);
        }
        // The skin refers to its images and font by built-in ID. Passing BuiltinID as the lookup
        // makes those references agree with the IDs under which the objects were added above.
        WriteDefaultSkin(file, [](const std::string& name, int32_t classID) { return BuiltinID(name, classID); });
    }
    Texture2D* DecodeSkinImage(const char* fileName)
    {
        const std::string bytes =
            ReadBytes(std::string(ORVEX_CONTENT_FOLDER) + "/" + kDefaultSkinImageFolder + "/" + fileName);
        PngDecoder decoder;
        if (!LoadFromMemory(decoder, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()))
            return nullptr;
        const int32_t width = decoder.GetWidth();
        const int32_t height = decoder.GetHeight();
        // Each factor is widened before the multiplication, so the product is computed in size_t
        // and not in 32 bits.
        std::vector<ColorRGBA32> pixels(size_t(width) * size_t(height));
        // Four bytes per RGBA32 pixel make the row stride width * 4, which matches the tightly
        // packed vector: 64 pixels would take 256 bytes.
        decoder.Decode(reinterpret_cast<uint8_t*>(pixels.data()), width * 4, true, kTexFormatRGBA32);
        // Staged before Initialize, so a texture whose setup fails is still destroyed even though
        // the caller only receives null.
        auto* texture = Staged(static_cast<Texture2D*>(Object::Produce(Texture2D::kClassID, 0, kMemBaseObject, kCreateObjectDefault)));
        texture->SetName(fileName);
        if (!texture->Initialize(width, height, kTexFormatRGBA32, 0, 1, -1, 0) ||
            !texture->SetPixels32(0, pixels.data(), int32_t(pixels.size())))
            return nullptr;
        texture->SetFilterMode(0);
        return texture;
    }

    // Goes through the managed type, as a game script is added, and gets the native behaviour back
    // from the wrapper. Only the host object is recorded, because destroying it takes the
    // component along.
    MonoBehaviour& AddPainter()
    {
        GameObject* host = CreateGameObjectWithTransform("Painter");
        m_Created.push_back(host->GetInstanceID());
        ScriptingObjectPtr wrapper =
            AddComponentByManagedType(*host, ScriptingClassGetReflectionType(IMGUIScriptFixture::SkinPainterClass()));
        auto& painter = *static_cast<MonoBehaviour*>(GetNativePointerFromManagedObject(wrapper));
        // Without the layout pass the script gets the repaint alone.
        painter.SetUseGUILayout(false);
        return painter;
    }

    // One frame's GUI repaint of display 0 into a cleared target, read back.
    std::vector<uint8_t> RepaintFrame()
    {
        RenderTexture* target = GetRenderBufferManager().GetTempBuffer(kFrameWidth, kFrameHeight, 0, kRTFormatARGB32, 0,
                                                                        RenderBufferManager::kReadWriteLinear, 1);
        EXPECT_NE(target, nullptr);
        EXPECT_TRUE(RenderTexture::SetActive(target, 0, -1, 0));
        // Opaque black makes blended colours predictable and gives the probes outside the box and
        // the button a known value.
        Device().Clear(kGfxClearColor | kGfxClearDepth, ColorRGBAf{0, 0, 0, 1}, 1.0f, 0);
        // Enters through the hook the GUI module installed, the same path the player loop takes,
        // instead of calling the behaviour directly.
        GetPlayerLoopHooks().DisplayGUIRender(0);
        // The filler shows a read-back that wrote nothing: 0x5A is 90 in each channel, too far
        // from every colour the test expects to pass.
        std::vector<uint8_t> pixels(size_t(kFrameWidth) * kFrameHeight * 4, 0x5A);
        ImageReference image{kTexFormatRGBA32, kFrameWidth, kFrameHeight, kFrameWidth * 4, pixels.data()};
        EXPECT_TRUE(Device().ReadbackImage(image, 0, 0, kFrameWidth, kFrameHeight, 0, 0));
        GetRenderBufferManager().ReleaseTempBuffer(target);
        return pixels;
    }

    TemporaryFolder m_Folder;
    std::vector<int32_t> m_Staging;
    std::vector<int32_t> m_Created;
    TextRenderingModule m_TextModule;
    PlayerLoopHooks m_SavedHooks;
    GraphicsCaps m_SavedCaps;
};

// Integers rather than bytes, so that a failing check prints numbers; a stream would print a
// uint8_t as a character.
struct Texel
{
    int r, g, b, a;
};

// GUI coordinates: y from the top; the read-back rows start at the bottom.
Texel TexelAt(const std::vector<uint8_t>& rgba, int x, int y)
{
    // Flips the row and then addresses four bytes per texel. For (5, 5) the row is 128 - 1 - 5 =
    // 122, so the offset is (122 * 256 + 5) * 4 = 124948.
    const uint8_t* p = rgba.data() + (size_t(kFrameHeight - 1 - y) * size_t(kFrameWidth) + size_t(x)) * 4;
    return {p[0], p[1], p[2], p[3]};
}

// Compares each channel on its own, the limit included, and ignores alpha. Expected colours are
// blends rounded to whole numbers: 64 at alpha 230 over black is 64 * 230 / 255, about 58, and 80
// gives about 72.
bool Near(const Texel& texel, int r, int g, int b, int tolerance = 12)
{
    return std::abs(texel.r - r) <= tolerance && std::abs(texel.g - g) <= tolerance && std::abs(texel.b - b) <= tolerance;
}

// Bright texels of the button's text inside the rectangle (x0, y0) .. (x1, y1).
int GlyphTexels(const std::vector<uint8_t>& rgba, int x0, int y0, int x1, int y1)
{
    // The upper bounds are excluded. All three channels must exceed 180, so the fills do not count
    // as text: the normal one reaches 128 at most, and the hovered one passes the limit only in
    // blue with 192.
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
        {
            const Texel t = TexelAt(rgba, x, y);
            if (t.r > 180 && t.g > 180 && t.b > 180)
                ++count;
        }
    return count;
}

TEST_F(IMGUIDefaultSkinGLES, AGameScriptDrawsTheDefaultSkinsBoxAndButtonThroughThePlayerLoop)
{
    OrvexEngine::GUISkin* skin = OrvexEngine::GUIUtility::GetDefaultSkin();
    ASSERT_NE(skin, nullptr) << "the built-in skin loads";
    EXPECT_EQ(System::String::ToUtf8(skin->get_name()), "GameSkin");
    ASSERT_NE(skin->get_button(), nullptr);
    // The hover image has to have survived writing and loading, or the second frame below could
    // not differ from the first.
    EXPECT_NE(static_cast<::GUIStyle*>(skin->get_button()->m_Ptr)->states[::GUIStyle::kHover].background, 0);
    // The lookup by name ignores case and returns the very object that the button property holds.
    EXPECT_EQ(skin->GetStyle(Text("BUTTON")), skin->get_button());

    AddPainter();
    // The script's statics outlive a single test, so they are set before the frame rather than
    // assumed.
    IMGUIScriptFixture::SkinPainter::s_Hover = false;
    IMGUIScriptFixture::SkinPainter::s_Repaints = 0;
    const std::vector<uint8_t> frame = RepaintFrame();
    WritePNG("IMGUIDefaultSkin.png", frame, kFrameWidth, kFrameHeight);
    EXPECT_EQ(IMGUIScriptFixture::SkinPainter::s_Repaints, 1);

    // The box's fill (64, 64, 80 at alpha 230 over black), outside the button.
    EXPECT_TRUE(Near(TexelAt(frame, 180, 90), 58, 58, 72, 16)) << TexelAt(frame, 180, 90).r;
    // The button's fill beside its text, and the text itself in its content rectangle.
    const Texel buttonFill = TexelAt(frame, 26, 55);
    EXPECT_TRUE(Near(buttonFill, 96, 104, 128)) << buttonFill.r << " " << buttonFill.g << " " << buttonFill.b;
    // A lower bound instead of an exact count, because the number of bright texels depends on how
    // the glyphs are rasterized. The strip at the left edge checks that no text strays there.
    EXPECT_GT(GlyphTexels(frame, 26, 23, 134, 57), 20) << "the glyphs of \"Play\"";
    EXPECT_EQ(GlyphTexels(frame, 0, 0, 8, kFrameHeight), 0);
    // The clear colour outside both.
    EXPECT_TRUE(Near(TexelAt(frame, 230, 120), 0, 0, 0, 2));
    EXPECT_TRUE(Near(TexelAt(frame, 5, 5), 0, 0, 0, 2));

    // The painter from the first frame is still in the scene. Only this flag changes, so a
    // difference between the frames comes from the hover state.
    IMGUIScriptFixture::SkinPainter::s_Hover = true;
    const std::vector<uint8_t> hovered = RepaintFrame();
    WritePNG("IMGUIDefaultSkinHover.png", hovered, kFrameWidth, kFrameHeight);
    const Texel hoverFill = TexelAt(hovered, 26, 55);
    // Same position as before. The hovered fill differs from the normal one by 32, 40 and 64, well
    // over the tolerance of 12, so a button that ignored the hover would fail here.
    EXPECT_TRUE(Near(hoverFill, 128, 144, 192)) << hoverFill.r << " " << hoverFill.g << " " << hoverFill.b;
}
}  // namespace IMGUIDefaultSkinGLESTesting

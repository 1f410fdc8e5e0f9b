// The immediate-mode GUI's drawing on Mesa's GLES through the GLES device: a label in the
// built-in font and a button whose background a group clips, drawn with the built-in GUI clip
// shaders of the data builder's resource file and read back.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "Runtime/AssetLoading/FileSystem/FileSystem.h"
#include "Runtime/CoreServices/Modules/ModuleInterfaces.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/GLES/Tests/FramePNG.h"
#include "Runtime/GraphicsDevice/GLES/Tests/GLESDeviceTestShell.h"
#include "Runtime/GraphicsDevice/GLES/TextureRecordGLES.h"
#include "Runtime/GraphicsDevice/ImageReference.h"
#include "Runtime/GraphicsDevice/TextureFormat.h"
#include "Runtime/GraphicsDevice/TextureIDMap.h"
#include "Runtime/ObjectModel/PersistentManager.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/Player/InputEvent.h"
#include "Runtime/SceneGraph/Scenes/BuiltinResourceManager.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"
#include "Runtime/ShaderProperties/GraphicsDeviceQueries.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Material.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Shader.h"
#include "Runtime/ShadersMaterials/Tessarine/ParseShaderText.h"
#include "Runtime/TextCanvasGUI/IMGUI/GUIState.h"
#include "Runtime/TextCanvasGUI/IMGUI/GUIStyle.h"
#include "Runtime/TextCanvasGUI/IMGUI/GUIStyleResources.h"
#include "Runtime/TextCanvasGUI/Tests/TextTestSupport.h"
#include "Runtime/TextCanvasGUI/Text/Font.h"
#include "Runtime/TextCanvasGUI/Text/TextMeshGenerator.h"
#include "Runtime/TextCanvasGUI/Text/TextRenderingModule.h"
#include "Runtime/TexturesImages/BuiltinTextures.h"
#include "Runtime/TexturesImages/RenderTexture.h"
#include "Runtime/TexturesImages/TemporaryRenderTexture.h"
#include "Runtime/TexturesImages/Texture2D.h"
#include "Tests/Support/TemporaryFolder.h"
#include "Tools/DataBuilder/BuiltinResourceFile.h"

namespace
{
// Initialising this constant installs the file system hooks during static initialisation, before
// the tests run. The value only gives the call a place to happen.
const bool gIMGUIFileSystemHooksInstalled = [] {
    InstallRuntimeFileSystemHooks();
    return true;
}();

using TextRenderingPrivate::Font;

// Adds to the GLES device what the immediate-mode GUI draws with: texture ids, the built-in
// resources and the text module. TearDown() takes these down again, with users released before
// what they use. Objects passed through Track() are destroyed there, so a test does not destroy
// them itself.
class IMGUIFrameGLES : public GfxDeviceGLESTest
{
protected:
    static constexpr int kWidth = 128;
    static constexpr int kHeight = 48;

    void SetUp() override
    {
        // Copied before the base class sets up the device, so that TearDown() can put back the
        // caps from before this test.
        m_SavedCaps = GetGraphicsCaps();
        GfxDeviceGLESTest::SetUp();
        // A skip or a fatal failure in the base class returns only from the base's SetUp(), so it
        // has to be checked here before the device is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        SetGfxDevice(m_Device);
        SetCurrentRendererQuery([] { return 11; });
        CreateTextureIDMap();
        // TearDown() does not destroy this manager, so a later test may find it already there.
        if (GetPersistentManagerPtr() == nullptr)
            CreatePersistentManager();
        // The resource file has to be written and its path remapped before InitializeResources(),
        // so that the built-in path leads to the copy in this test's folder.
        ASSERT_TRUE(WriteBuiltinResourceFile(m_Folder.Child(kBuiltinResourceFileName)));
        GetPersistentManager().SetPathRemap("library/orvex default resources", m_Folder.Child(kBuiltinResourceFileName));
        GetBuiltinResourceManager().InitializeResources();
        SetTextRenderingInterface(&m_Module);
    }
    void TearDown() override
    {
        // gtest runs TearDown() after a skipped or failed SetUp() too. Without a device, only the
        // base class and the saved caps are dealt with.
        if (m_Device != nullptr)
        {
            // The module is a member of this fixture and the font override refers to a tracked
            // object, so both are withdrawn before those go away.
            SetTextRenderingInterface(nullptr);
            SetBuiltinFontOverride(nullptr);
            TextMeshGenerator::ClearCache();
            DestroyGUIStates();
            DestroyGUIStyleResources();
            // The temporary target must not stay active when Cleanup() runs on the buffer manager
            // below.
            RenderTexture::SetActive(nullptr, 0, -1, 0);
            // Newest first, so an object goes before those it was built on. The lookup by instance
            // id skips one that is already destroyed, where a stored pointer would dangle.
            for (auto it = m_Objects.rbegin(); it != m_Objects.rend(); ++it)
                if (Object* object = Object::IDToPointer(*it))
                    DestroyObjectImmediate(object, true);
            GetRenderBufferManager().Cleanup();
            Material::ForgetCachedMaterials();
            Shader::ShutdownShaders();
            GetBuiltinResourceManager().UnloadAllResources();
            Shader::SetDefault(nullptr);
            ResetCurrentShaderName();
            ForgetAllTextureRecordsGLES();
            DestroyTextureIDMap();
            SetCurrentRendererQuery(nullptr);
            SetGfxDevice(nullptr);
        }
        GfxDeviceGLESTest::TearDown();
        // Written through the returned reference, and last, once the base class has finished with
        // the device.
        GetGraphicsCaps() = m_SavedCaps;
    }

    // Records the object's instance id for TearDown() and hands the object back, so a creation can
    // be wrapped in place.
    template <class T>
    T* Track(T* object)
    {
        m_Objects.push_back(object->GetInstanceID());
        return object;
    }

    Font* NewBuiltinFont()
    {
        Font* font = Track(static_cast<Font*>(Object::Produce(Font::kClassID, 0, kMemBaseObject, kCreateObjectDefault)));
        font->Reset();
        Texture2D* texture = Track(
            static_cast<Texture2D*>(Object::Produce(Texture2D::kClassID, 0, kMemBaseObject, kCreateObjectDefault)));
        const std::vector<char> bytes = ReadFileBytes(DejaVuPath("DejaVuSans.ttf"));
        font->m_FontData.append(bytes.data(), bytes.data() + bytes.size());
        font->m_ConvertCase = Font::kDynamicFontCase;
        font->m_FontNames = {"Arial"};
        font->m_FontSize = 16;
        font->m_Texture = texture;
        // Comes last, so that it finds the font bytes, case, size and texture set above.
        font->AfterLoad(1);
        return font;
    }

    // A 16 x 16 opaque red texture for the button's background.
    Texture2D* NewRedTexture()
    {
        Texture2D* texture = Track(CreateRuntimeTexture2D(0, kMemTexture));
        std::vector<ColorRGBA32> red(16 * 16, ColorRGBA32(255, 0, 0, 255));
        EXPECT_TRUE(texture->Initialize(16, 16, kTexFormatRGBA32, 0, 1, -1, 0));
        EXPECT_TRUE(texture->SetPixels32(0, red.data(), int32_t(red.size())));
        texture->UploadPixels(true);
        return texture;
    }

    std::vector<uint8_t> Read()
    {
        // The fill 0x5A is 90, which CountColumns() takes for ink. Pixels that the readback left
        // unwritten would therefore fail the check for an empty strip left of the label, instead
        // of passing for black background.
        std::vector<uint8_t> pixels(size_t(kWidth) * kHeight * 4, 0x5A);
        ImageReference image{kTexFormatRGBA32, kWidth, kHeight, kWidth * 4, pixels.data()};
        EXPECT_TRUE(Device().ReadbackImage(image, 0, 0, kWidth, kHeight, 0, 0));
        return pixels;
    }

    TemporaryFolder m_Folder;
    std::vector<int32_t> m_Objects;
    TextRenderingModule m_Module;

private:
    GraphicsCaps m_SavedCaps;
};

// A pixel adds to one of the two counts at most; the black background adds to neither.
struct Counts
{
    int ink = 0;
    int red = 0;
};

// Pixels of the columns [x0, x1): grey ink (text) and red (the button).
Counts CountColumns(const std::vector<uint8_t>& rgba, int width, int height, int x0, int x1)
{
    Counts counts;
    for (int y = 0; y < height; ++y)
        for (int x = x0; x < x1; ++x)
        {
            const uint8_t* p = rgba.data() + (size_t(y) * size_t(width) + size_t(x)) * 4;
            // Red needs low green and blue, ink needs all three channels above 60. So (255, 0, 0)
            // is red, (90, 90, 90) is ink, and a dim edge pixel such as (80, 0, 0) is neither.
            if (p[0] > 100 && p[1] < 40 && p[2] < 40)
                ++counts.red;
            else if (p[0] > 60 && p[1] > 60 && p[2] > 60)
                ++counts.ink;
        }
    return counts;
}
}  // namespace

TEST_F(IMGUIFrameGLES, ALabelShowsItsTextAndAGroupClipsAButtonAtItsEdge)
{
    RenderTexture* target = GetRenderBufferManager().GetTempBuffer(kWidth, kHeight, 0, kRTFormatARGB32, 0,
                                                                    RenderBufferManager::kReadWriteLinear, 1);
    ASSERT_NE(target, nullptr);
    ASSERT_TRUE(RenderTexture::SetActive(target, 0, -1, 0));
    Device().Clear(kGfxClearColor | kGfxClearDepth, ColorRGBAf{0, 0, 0, 1}, 1.0f, 0);
    // The label's style sets no font of its own, so the override has to be in place before the
    // label is drawn.
    SetBuiltinFontOverride(NewBuiltinFont());

    GUIState& state = GetGUIState(0);
    InputEvent repaint(0);
    repaint.type = InputEvent::kRepaint;
    state.SetEvent(repaint);
    // Opens the clip state for this event. EndOnGUI() closes it below, and the Push() and Pop()
    // between them have to balance.
    state.clipState.BeginOnGUI(state.GetEvent());

    GUIStyle label;
    label.states[GUIStyle::kNormal].textColor = ColorRGBA(1, 1, 1, 1);
    GUIContentData hello;
    hello.text = u"Hello";
    label.Draw(state, Rectf(4, 8, 56, 24), hello, false, false, false, false);

    // The group covers x 64..96; the button inside it starts at 80 and would reach 112.
    Vector2f scroll(0, 0);
    state.clipState.Push(state.GetEvent(), Rectf(64, 0, 32, float(kHeight)), scroll, Vector2f(0, 0), false);
    GUIStyle button;
    button.states[GUIStyle::kNormal].background = NewRedTexture()->GetInstanceID();
    // The rectangle is relative to the group, so its x of 16 lands at 64 + 16 = 80. Of its 32
    // columns the first 16 lie before the clip edge at 96.
    button.Draw(state, Rectf(16, 12, 32, 20), GUIContentData{}, false, false, false, false);
    state.clipState.Pop(state.GetEvent());
    state.clipState.EndOnGUI(state.GetEvent());

    const std::vector<uint8_t> frame = Read();
    WritePNG("IMGUIFrame.png", frame, kWidth, kHeight);
    EXPECT_GT(CountColumns(frame, kWidth, kHeight, 4, 60).ink, 20) << "the label's glyphs";
    EXPECT_EQ(CountColumns(frame, kWidth, kHeight, 0, 2).ink, 0) << "nothing left of the label";
    // Columns 81 to 94 leave one pixel of margin on either side of the visible part. Fully red
    // they hold 14 * 20 = 280 pixels, and more than 14 * 18 = 252 are required.
    EXPECT_GT(CountColumns(frame, kWidth, kHeight, 81, 95).red, 14 * 18) << "the button up to the group's edge";
    // Counting starts one column past the edge at 96, so a blended edge pixel does not matter.
    EXPECT_EQ(CountColumns(frame, kWidth, kHeight, 97, kWidth).red, 0) << "nothing beyond the group";
}

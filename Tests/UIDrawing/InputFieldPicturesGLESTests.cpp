// The input field's caret and selection on Mesa's llvmpipe through the GLES device: a focused
// field that draws its own caret (the platform's input line hidden) on an overlay canvas of
// 320 x 240 over white, drawn with the data builder's built-in "UI/Default"; each frame is read
// back and written as a PNG beside the results.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>

#include "Managed/EngineAPI/Components/Material.h"
#include "Managed/EngineAPI/Components/RectTransform.h"
#include "Managed/EngineAPI/Components/TextGenerator.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/UIEventsControls/Controls/InputField.h"
#include "Managed/UIEventsControls/EventSystem/EventSystem.h"
#include "Managed/UIEventsControls/InputModules/StandaloneInputModule.h"
#include "Managed/UIEventsControls/Raycasters/GraphicRaycaster.h"
#include "Platform/Host/Touch.h"
#include "Platform/Host/View.h"
#include "Managed/UIGraphicsLayout/Text/Text.h"
#include "Managed/EngineAPI/Components/CanvasRenderer.h"
#include "Managed/EngineAPI/Components/Font.h"
#include "Managed/EngineAPI/Components/Texture.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Runtime/AssetLoading/FileSystem/FileSystem.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/GLES/Tests/FramePNG.h"
#include "Runtime/GraphicsDevice/GLES/Tests/GLESDeviceTestShell.h"
#include "Runtime/GraphicsDevice/ImageReference.h"
#include "Runtime/ObjectModel/PersistentManager.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/Scenes/BuiltinResourceManager.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Material.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Shader.h"
#include "Runtime/ShadersMaterials/Tessarine/ParseShaderText.h"
#include "Runtime/SceneGraph/InputManager.h"
#include "Runtime/ShellInterface/ScreenManagerIPhone.h"
#include "Runtime/ShellInterface/TouchInput.h"
#include "Runtime/TextCanvasGUI/Canvas/Canvas.h"
#include "Runtime/TextCanvasGUI/Canvas/CanvasManager.h"
#include "Runtime/TextCanvasGUI/Text/Font.h"
#include "Runtime/TexturesImages/BuiltinTextures.h"
#include "Runtime/TexturesImages/RenderTexture.h"
#include "Runtime/TexturesImages/TemporaryRenderTexture.h"
#include "Runtime/TexturesImages/Texture2D.h"
#include "Tests/Support/TemporaryFolder.h"
#include "Tests/UIDrawing/ScreenTouchPlacement.h"
#include "Tests/UIDrawing/InputFieldWorld.h"
#include "Tests/UIDrawing/PicturesDevice.h"
#include "Tools/DataBuilder/BuiltinResourceFile.h"

namespace
{
// The lambda runs while the program's statics are initialised, so the file hooks are in place
// before a fixture writes or opens the built-in resource file.
const bool gInputFieldPicturesFileSystemHooksInstalled = [] {
    InstallRuntimeFileSystemHooks();
    return true;
}();

// The screen, the render target, the readback buffer and the touch view all take this size. The
// tests rely on that agreement when they use canvas positions as pixel positions in the frame.
constexpr int kFrameWidth = 320;
constexpr int kFrameHeight = 240;
// The field's text rectangle on the canvas, lower-left origin, in pixels.
constexpr int kFieldX = 60, kFieldY = 100, kFieldWidth = 200, kFieldHeight = 40;

// Channel values on the 0 to 255 scale of the bytes that DrawFrame returns. Alpha is left out
// because CountNear does not compare it.
struct Pixel
{
    int r, g, b;
};

// The selection colour (168, 206, 255) at alpha 192 over white.
constexpr Pixel kSelectionOverWhite{190, 218, 255};
// No test sets this colour. PlacedHello only switches the custom caret colour on, so the caret
// shows the colour the field starts with.
constexpr Pixel kCaretColour{50, 50, 50};

// Adds a GLES device, the built-in resources and a UI material to the input field world, for tests
// that judge the drawn pixels. The resources are built up and taken down for each test, while the
// device comes from SharedPicturesDevice and is not released here.
class InputFieldPicturesGLES : public InputFieldTest
{
protected:
    void SetUp() override
    {
        InputFieldTest::SetUp();
        // A skip or a failed assertion returns from SetUp at once. m_Device is then still null,
        // which tells TearDown that only the base part was set up.
        if (!GLESDeviceTestShell::Available())
            GTEST_SKIP() << "no OpenGL ES through surfaceless EGL";
        m_Device = SharedPicturesDevice();
        ASSERT_NE(m_Device, nullptr);
        if (GetPersistentManagerPtr() == nullptr)
            CreatePersistentManager();
        ASSERT_TRUE(WriteBuiltinResourceFile(m_Folder.Child(kBuiltinResourceFileName)));
        // The file must be written and its library path remapped before InitializeResources,
        // because the path leads into this test's own temporary folder.
        GetPersistentManager().SetPathRemap("library/orvex default resources", m_Folder.Child(kBuiltinResourceFileName));
        GetBuiltinResourceManager().InitializeResources();
        InitializeBuiltinTextures();
        GetScreenManagerIPhone().Reset();
        GetScreenManagerIPhone().UpdateScreenSize(kFrameWidth, kFrameHeight, 3);
        auto* shader = static_cast<Shader*>(GetBuiltinResourceManager().GetResource(Shader::kClassID, "UI-Default.shader"));
        ASSERT_NE(shader, nullptr);
        m_Material = Material::CreateMaterial(shader, 0);
        // Recorded by instance ID, so that InputFieldTest::TearDown destroys the material with the
        // other native objects.
        m_Natives.push_back(m_Material->GetInstanceID());
        // DrawFrame draws through DrawOverlayCanvases, so a canvas in another render mode would be
        // missing from the picture.
        NativeCanvasOf(*m_Canvas).SetStoredRenderMode(::UI::kCanvasRenderOverlay);
    }

    void TearDown() override
    {
        if (m_Device == nullptr)
        {
            InputFieldTest::TearDown();
            return;
        }
        // DrawFrame leaves its target active, so it is made inactive here before Cleanup removes
        // the temporary buffers.
        RenderTexture::SetActive(nullptr, 0, -1, 0);
        // The fields, font and materials go first, while the shaders, built-in resources and
        // persistent manager they rely on still exist. Those are shut down in the lines that
        // follow.
        InputFieldTest::TearDown();
        GetRenderBufferManager().Cleanup();
        Material::ForgetCachedMaterials();
        Shader::ShutdownShaders();
        GetBuiltinResourceManager().UnloadAllResources();
        DestroyPersistentManager();
        // The default shader and the current shader name are process-wide and outlast the test.
        // They are cleared so that the next test does not start with values from the unloaded
        // resources.
        Shader::SetDefault(nullptr);
        ResetCurrentShaderName();
    }

    // A focused field showing "Hello" in black, its own caret drawn, placed at the field's rect.
    OrvexEngine::UI::InputField* FocusedHello()
    {
        OrvexEngine::UI::InputField* field = PlacedHello();
        // UseWhiteCaretTexture goes straight to the caret's renderer, which must exist by then.
        // The field is therefore focused and run for two frames first.
        Focus(field);
        UseWhiteCaretTexture(field);
        return field;
    }

    // The engine's default UI material is found through the script mapper, which this program
    // does not have: the caret takes the same built-in UI shader as the text.
    void UseWhiteCaretTexture(OrvexEngine::UI::InputField* field)
    {
        // The shader multiplies the texture by the vertex colour, so a white texture leaves the
        // caret and the selection in exactly the colours that CountNear looks for.
        field->m_CachedInputRenderer->SetMaterial(UITest::Managed<OrvexEngine::Material>(m_Material),
                                                 OrvexEngine::Texture2D::get_whiteTexture());
    }

    // Leaves the field unfocused, which the tap test needs, since there the tap itself has to give
    // the focus.
    OrvexEngine::UI::InputField* PlacedHello()
    {
        OrvexEngine::UI::InputField* field = MakeField("field", kFieldWidth, kFieldHeight, 24);
        for (OrvexEngine::RectTransform* rect : {RectOf(*NativeOf(field)), field->get_textComponent()->get_rectTransform()})
        {
            // MakeField centres both rectangles. With anchors and pivot at the lower-left corner,
            // the anchored position is that corner and the size delta is the whole size, so the
            // field covers x 60 to 260 and y 100 to 140.
            rect->set_anchorMin(OrvexEngine::Vector2{0.0f, 0.0f});
            rect->set_anchorMax(OrvexEngine::Vector2{0.0f, 0.0f});
            rect->set_pivot(OrvexEngine::Vector2{0.0f, 0.0f});
            rect->set_sizeDelta(OrvexEngine::Vector2{float(kFieldWidth), float(kFieldHeight)});
        }
        RectOf(*NativeOf(field))->set_anchoredPosition(OrvexEngine::Vector2{float(kFieldX), float(kFieldY)});
        // The text is a child of the field, so a zero offset puts its rectangle exactly over the
        // field's. CaretColumn depends on this when it adds kFieldX alone.
        field->get_textComponent()->get_rectTransform()->set_anchoredPosition(OrvexEngine::Vector2{0.0f, 0.0f});
        OrvexEngine::UI::Text* text = field->get_textComponent();
        text->set_material(UITest::Managed<OrvexEngine::Material>(m_Material));
        text->set_color(OrvexEngine::Color{0.0f, 0.0f, 0.0f, 1.0f});
        field->set_customCaretColor(true);
        // A rate of zero keeps the caret lit, so a picture does not depend on how much frame time
        // has passed.
        field->set_caretBlinkRate(0.0f);
        field->set_shouldHideMobileInput(true);
        field->set_text(System::String::FromUtf8("Hello"));
        UseGlyphTextureOf(text);
        return field;
    }

    // The font's material samples its glyph texture, so that glyphs show as glyphs.
    void UseGlyphTextureOf(OrvexEngine::UI::Text* text)
    {
        auto* font = static_cast<TextRenderingPrivate::Font*>(text->get_font()->GetCachedPtr());
        // A separate material keeps the glyph texture off m_Material, which the caret is drawn
        // with as well.
        Material* glyphs = Material::CreateMaterial(m_Material->GetShader(), 0);
        m_Natives.push_back(glyphs->GetInstanceID());
        glyphs->SetTexture(FastPropertyName("_MainTex"), font->m_Texture);
        font->m_DefaultMaterial = glyphs;
    }

    static GameObject* NativeOf(OrvexEngine::UI::InputField* field)
    {
        return static_cast<GameObject*>(field->get_gameObject()->GetCachedPtr());
    }

    // Returns RGBA bytes with the bottom row first. Drawing also rebuilds and batches the
    // canvases, and TouchFrame calls it for that effect.
    std::vector<uint8_t> DrawFrame(const char* pngName)
    {
        RenderTexture* target = GetRenderBufferManager().GetTempBuffer(kFrameWidth, kFrameHeight, kDepthFormat24, kRTFormatARGB32, 0,
                                                                        RenderBufferManager::kReadWriteLinear, 1);
        EXPECT_NE(target, nullptr);
        EXPECT_TRUE(RenderTexture::SetActive(target, 0, -1, 0));
        // kSelectionOverWhite holds only over this opaque white background.
        m_Device->Clear(kGfxClearColor | kGfxClearDepth | kGfxClearStencil, ColorRGBAf{1, 1, 1, 1}, 1.0f, 0);
        ::UI::CanvasManager* manager = ::UI::GetCanvasManagerPtr();
        // The order matters: the canvases take the screen's size, their graphics are then rebuilt
        // for that size, and the wait below lets the batch geometry finish before it is drawn.
        manager->FitAllToScreen();
        manager->WillRenderCanvases();
        for (::UI::Canvas* canvas : manager->GetCanvases())
            canvas->GetBatchData().WaitForGeometry();
        manager->DrawOverlayCanvases(0);
        // The filler value 90 is more than 2 away from each channel of the colours the tests look
        // for, so bytes the readback failed to write are not counted as a match.
        std::vector<uint8_t> pixels(size_t(kFrameWidth) * kFrameHeight * 4, 0x5A);
        ImageReference image{kTexFormatRGBA32, kFrameWidth, kFrameHeight, kFrameWidth * 4, pixels.data()};
        EXPECT_TRUE(m_Device->ReadbackImage(image, 0, 0, kFrameWidth, kFrameHeight, 0, 0));
        WritePNG(pngName, pixels, kFrameWidth, kFrameHeight);
        GetRenderBufferManager().ReleaseTempBuffer(target);
        return pixels;
    }

    // Pixels of [x0, x1) x [y0, y1) (rows from the bottom) within 2 of the colour.
    static int CountNear(const std::vector<uint8_t>& pixels, int x0, int y0, int x1, int y1, Pixel colour)
    {
        int count = 0;
        // The bounds are clamped to the frame, so callers may pass column - 1 or column + 2 at an
        // edge. An empty or reversed range counts 0.
        for (int y = std::max(y0, 0); y < std::min(y1, kFrameHeight); ++y)
            for (int x = std::max(x0, 0); x < std::min(x1, kFrameWidth); ++x)
            {
                // Four bytes a pixel, row by row: the field's corner (60, 100) is at (100 * 320 +
                // 60) * 4 = 128240.
                const uint8_t* pixel = pixels.data() + (size_t(y) * kFrameWidth + size_t(x)) * 4;
                // The tolerance absorbs rounding in the blend. The selection's red, for instance,
                // is 168 * 192/255 + 255 * 63/255 = 189.5, which may be stored as 189 or 190.
                count += std::abs(pixel[0] - colour.r) <= 2 && std::abs(pixel[1] - colour.g) <= 2 &&
                                 std::abs(pixel[2] - colour.b) <= 2
                             ? 1
                             : 0;
            }
        return count;
    }

    // The caret's left edge for a character index, in frame pixels, from the text's own layout.
    static int CaretColumn(OrvexEngine::UI::InputField* field, int32_t index)
    {
        auto* generator = field->get_textComponent()->get_cachedTextGenerator();
        // An index equal to the text's length is valid too: 5 in "Hello" is the entry after the
        // last glyph, where the caret stands at the end.
        const auto info = generator->get_characters()->get_Item(index);
        // The cursor position is in the generator's pixels, so it is divided by the pixels per
        // unit and rounded to the nearest column: 12.4 gives 12 and 12.5 gives 13. It counts from
        // the text's left edge because the pivot is there.
        return kFieldX + int(std::floor(info.cursorPos.x / field->get_textComponent()->get_pixelsPerUnit() + 0.5f));
    }


    // The touch frame, one player frame and the canvas's batch, so that the raycaster sees it.
    void TouchFrame()
    {
        // The touches are brought up to date before the player frame that reads them. The drawing
        // comes last and leaves the batch ready for the raycast of the next call.
        TouchFrameUpdate();
        Frame(0.1);
        DrawFrame("InputFieldTouchFrame.png");
    }

    // As a member it outlives TearDown, so the resource file stays in place until the resources
    // read from it are unloaded.
    TemporaryFolder m_Folder;
    GfxDeviceGLES* m_Device = nullptr;
    Material* m_Material = nullptr;
    HostView m_View{0, 0, double(kFrameWidth), double(kFrameHeight)};
};

TEST_F(InputFieldPicturesGLES, TheCaretIsOnePixelWideInItsColourAtTheCaretsPlaceInTheText)
{
    SetPlatform(kDesktopPlatform);
    OrvexEngine::UI::InputField* field = FocusedHello();
    field->set_caretPosition(5);
    // The caret was moved outside a player frame, so the label is updated by hand before the
    // drawing.
    field->ForceLabelUpdate();
    const std::vector<uint8_t> frame = DrawFrame("InputFieldCaret.png");
    const int column = CaretColumn(field, 5);
    const int inColumn = CountNear(frame, column, kFieldY, column + 1, kFieldY + kFieldHeight, kCaretColour);
    EXPECT_GE(inColumn, 18) << "a line of 24-point text is at least this tall";
    // The range takes in one column on either side. An equal count means that neither neighbour
    // holds a caret pixel.
    EXPECT_EQ(CountNear(frame, column - 1, kFieldY, column + 2, kFieldY + kFieldHeight, kCaretColour), inColumn)
        << "one pixel wide";
    // Starts at column + 2 because column + 1 was covered by the check above, and takes the full
    // height of the frame.
    EXPECT_EQ(CountNear(frame, column + 2, 0, kFrameWidth, kFrameHeight, kCaretColour), 0) << "nothing after the caret";

    // Moved to the start, the caret leaves the end and stands before the first glyph.
    field->set_caretPosition(0);
    field->ForceLabelUpdate();
    const std::vector<uint8_t> moved = DrawFrame("InputFieldCaretAtStart.png");
    // The variable column still holds the old place at the end of the text, so this shows that the
    // first caret was not left behind.
    EXPECT_EQ(CountNear(moved, column - 1, kFieldY, column + 2, kFieldY + kFieldHeight, kCaretColour), 0);
    EXPECT_GE(CountNear(moved, CaretColumn(field, 0), kFieldY, CaretColumn(field, 0) + 1, kFieldY + kFieldHeight, kCaretColour), 18);
}

TEST_F(InputFieldPicturesGLES, ASelectionIsDrawnInTheSelectionColourBehindTheSelectedGlyphs)
{
    SetPlatform(kDevicePlatform);
    OrvexEngine::UI::InputField* field = FocusedHello();
    field->set_selectionAnchorPosition(1);
    field->set_selectionFocusPosition(4);
    field->ForceLabelUpdate();
    const std::vector<uint8_t> frame = DrawFrame("InputFieldSelection.png");
    const int left = CaretColumn(field, 1);
    const int right = CaretColumn(field, 4);
    // The limits below only mean something for a run of real width. With no width, the first would
    // ask for more than 0 pixels.
    ASSERT_GT(right - left, 20);
    // Rows of the line: the selection fills the run of "ell" except where the glyphs cover it.
    const int selected = CountNear(frame, left, kFieldY, right, kFieldY + kFieldHeight, kSelectionOverWhite);
    // Asks for more than 14 of the field's 40 rows per column on average, which leaves room for
    // the glyphs: a run 24 pixels wide needs over 336 pixels.
    EXPECT_GT(selected, (right - left) * 14);
    // Column left - 1 is not checked here, nor is column right in the next line, so an edge that
    // rounds differently by one pixel does not fail the test.
    EXPECT_EQ(CountNear(frame, 0, 0, left - 1, kFrameHeight, kSelectionOverWhite), 0) << "not before the selection";
    EXPECT_EQ(CountNear(frame, right + 1, 0, kFrameWidth, kFrameHeight, kSelectionOverWhite), 0) << "nor after it";
    // The glyphs stay visible on top: dark pixels inside the selection.
    EXPECT_GT(CountNear(frame, left, kFieldY, right, kFieldY + kFieldHeight, Pixel{0, 0, 0}), 20);
}

// A real tap through the engine's touch table, the standalone module and the canvas's raycaster
// opens the device's keyboard; what the user types there is drawn in the field.
TEST_F(InputFieldPicturesGLES, ATapOpensTheKeyboardAndTheTypedTextIsDrawn)
{
    SetPlatform(kDevicePlatform);
    OrvexEngine::UI::InputField* field = PlacedHello();
    Add<OrvexEngine::UI::GraphicRaycaster>(*m_Canvas);
    Add<OrvexEngine::EventSystems::StandaloneInputModule>(*static_cast<GameObject*>(m_EventSystem->get_gameObject()->GetCachedPtr()));
    ResetTouches();
    SetInputFrame(1);
    SetTouchGameView(&m_View);
    // With mouse emulation off, the tap reaches the input module as a touch alone and not as a
    // mouse click too.
    Input().SetMouseEmulation(false);
    // This drawing also batches the canvas before the first touch, so the raycaster can find the
    // field when the finger goes down.
    const std::vector<uint8_t> before = DrawFrame("InputFieldBeforeTap.png");
    const int litBefore = CountNear(before, kFieldX, kFieldY, kFieldX + kFieldWidth, kFieldY + kFieldHeight, Pixel{0, 0, 0});

    auto finger = std::make_shared<HostTouch>();
    finger->view = &m_View;
    // The tap lands at (160, 120), the middle of the field.
    PlaceScreenTouch(*finger, 0, kFieldX + 100.0f, kFieldY + 20.0f, kFrameHeight);
    AppTouchesBegan({finger}, {finger});
    // The press gets a frame of its own before the finger lifts, so the input module sees a press
    // and then a release.
    TouchFrame();
    PlaceScreenTouch(*finger, 3, kFieldX + 100.0f, kFieldY + 20.0f, kFrameHeight);
    AppTouchesEnded({finger}, {finger});
    TouchFrame();
    TouchFrame();
    ASSERT_TRUE(field->get_isFocused());
    EXPECT_EQ(Keyboard().opened, 1);
    EXPECT_TRUE(Keyboard().active);

    // The text goes into the keyboard's own input. The field picks it up in the frame that
    // follows, and likewise notices the end of the entry one frame after KeyboardDone.
    KeyboardTypes(" world");
    TouchFrame();
    KeyboardDone();
    TouchFrame();
    EXPECT_FALSE(field->get_isFocused());
    EXPECT_EQ(TextOf(field), "Hello world");
    const std::vector<uint8_t> after = DrawFrame("InputFieldAfterTyping.png");
    // The count of black pixels for "Hello" alone is the baseline, so only newly drawn glyphs can
    // raise it by more than 20.
    EXPECT_GT(CountNear(after, kFieldX, kFieldY, kFieldX + kFieldWidth, kFieldY + kFieldHeight, Pixel{0, 0, 0}), litBefore + 20)
        << "the typed word is drawn too";
    // The view is a member of the fixture, so the touch code must let go of its address before the
    // fixture is destroyed.
    SetTouchGameView(nullptr);
    ResetTouches();
}
}

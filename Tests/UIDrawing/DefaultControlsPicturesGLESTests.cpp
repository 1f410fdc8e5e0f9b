// Factory-made controls end to end on llvmpipe: a button, a toggle, a slider, an input field and
// a dropdown built by the control factory from sprites of plain colours, placed on an overlay canvas of
// 320 x 240, their texts in DejaVu Sans, drawn through the GLES device and written as PNGs; a
// real tap on the toggle fades its checkmark in over a tenth of a second, and a second tap fades
// it out again.

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Managed/EngineAPI/Components/CanvasRenderer.h"
#include "Managed/EngineAPI/Components/Font.h"
#include "Managed/EngineAPI/Components/Material.h"
#include "Managed/EngineAPI/Components/RectTransform.h"
#include "Managed/EngineAPI/Components/Sprite.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/UIEventsControls/Controls/DefaultControls.h"
#include "Managed/UIEventsControls/Controls/InputField.h"
#include "Managed/UIEventsControls/Controls/Toggle.h"
#include "Managed/UIGraphicsLayout/Graphics/Graphic.h"
#include "Managed/UIGraphicsLayout/Text/Text.h"
#include "Runtime/MeshesRenderers/Sprite.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Material.h"
#include "Runtime/TextCanvasGUI/Text/Font.h"
#include "Runtime/TexturesImages/BuiltinTextures.h"
#include "Runtime/TexturesImages/Texture2D.h"
#include "Tests/UIDrawing/DefaultControlsTestSupport.h"
#include "Tests/UIDrawing/DropdownTestSupport.h"
#include "Tests/UIDrawing/TouchPicturesWorld.h"

namespace
{
using DefaultControlsFixtures::ObjectAt;
using OrvexEngine::UI::DefaultControls;
using ManagedObject = OrvexEngine::GameObject;

struct Rgb
{
    int r, g, b;
};

// The sprites' colours, each told apart from the others and from the background (0, 0, 64).
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kFrameGrey{128, 128, 128};
constexpr Rgb kTrackGrey{192, 192, 192};
constexpr Rgb kKnobBlue{40, 80, 200};
constexpr Rgb kCheckGreen{0, 160, 0};
constexpr Rgb kArrowRed{200, 40, 40};
constexpr Rgb kScreenBackground{0, 0, 64};

// Where the controls' lower-left corners sit on the screen.
constexpr float kLeft = 20.0f;
constexpr float kButtonBottom = 190.0f;
constexpr float kToggleBottom = 160.0f;
constexpr float kSliderBottom = 130.0f;
constexpr float kInputFieldBottom = 90.0f;
constexpr float kDropdownBottom = 40.0f;

class DefaultControlsPicturesGLES : public TouchPicturesTest
{
protected:
    void SetUp() override
    {
        TouchPicturesTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_Canvas = RectOf(MakeTouchCanvas())->get_gameObject();
        MakeEventSystem();
        m_Font = MakeDejaVuFont();
        DefaultControls::Resources resources{};
        // Sliced sprites of 16 texels with a border of 4: a frame one colour, the centre another.
        resources.standard = MakeSprite(kFrameGrey, kWhite);
        resources.background = MakeSprite(kTrackGrey, kTrackGrey);
        resources.inputField = MakeSprite(kFrameGrey, kWhite);
        resources.knob = MakeSprite(kKnobBlue, kKnobBlue);
        resources.checkmark = MakeSprite(kCheckGreen, kCheckGreen);
        resources.dropdown = MakeSprite(kArrowRed, kArrowRed);
        resources.mask = MakeSprite(kWhite, kWhite);
        m_Button = Place(DefaultControls::CreateButton(resources), kButtonBottom);
        m_Toggle = Place(DefaultControls::CreateToggle(resources), kToggleBottom);
        m_Slider = Place(DefaultControls::CreateSlider(resources), kSliderBottom);
        m_InputField = Place(DefaultControls::CreateInputField(resources), kInputFieldBottom);
        m_Dropdown = Place(DefaultControls::CreateDropdown(resources), kDropdownBottom);
        Frame();
    }

    void TearDown() override
    {
        DefaultControlsFixtures::DestroyFactoryRoots(m_Roots);
        TouchPicturesTest::TearDown();
        DropdownFixtures::FinalizeUnreachableTexts();
        DefaultControlsFixtures::DestroyNatives(m_Natives);
    }

    // Attaches the factory's root to the canvas at (kLeft, bottom), keeping its size; every
    // graphic draws with the tests' "UI/Default" and every text in DejaVu Sans.
    ManagedObject* Place(ManagedObject* root, float bottom)
    {
        m_Roots.push_back(root->GetInstanceID());
        DefaultControls::SetParentAndAlign(root, m_Canvas);
        auto* rect = xelcor::IsInstance<OrvexEngine::RectTransform>(root->get_transform());
        rect->set_anchorMin(OrvexEngine::Vector2{0.0f, 0.0f});
        rect->set_anchorMax(OrvexEngine::Vector2{0.0f, 0.0f});
        rect->set_pivot(OrvexEngine::Vector2{0.0f, 0.0f});
        rect->set_anchoredPosition(OrvexEngine::Vector2{kLeft, bottom});
        auto* graphics = root->GetComponentsInChildren<OrvexEngine::UI::Graphic>(true);
        for (int32_t i = 0; i < graphics->Length(); ++i)
            graphics->Get(i)->set_material(m_Material);
        auto* texts = root->GetComponentsInChildren<OrvexEngine::UI::Text>(true);
        for (int32_t i = 0; i < texts->Length(); ++i)
        {
            texts->Get(i)->set_font(m_Font);
            texts->Get(i)->set_fontSize(12);
        }
        return root;
    }

    OrvexEngine::Sprite* MakeSprite(Rgb frame, Rgb centre)
    {
        Texture2D* texture = CreateRuntimeTexture2D(0, kMemTexture);
        m_Natives.push_back(texture->GetInstanceID());
        std::vector<ColorRGBA32> texels(16 * 16);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
            {
                const Rgb c = (x < 4 || x >= 12 || y < 4 || y >= 12) ? frame : centre;
                texels[size_t(y * 16 + x)] = ColorRGBA32(uint8_t(c.r), uint8_t(c.g), uint8_t(c.b), 255);
            }
        EXPECT_TRUE(texture->Initialize(16, 16, kTexFormatRGBA32, 0, 1, -1, 0));
        EXPECT_TRUE(texture->SetPixels32(0, texels.data(), int32_t(texels.size())));
        texture->SetFilterMode(0);
        texture->UploadPixels(true);
        auto* sprite = static_cast<::Sprite*>(::Object::Produce(::Sprite::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        m_Natives.push_back(sprite->GetInstanceID());
        sprite->SetRect(Rectf(0, 0, 16, 16));
        sprite->SetBorder(Vector4f(4, 4, 4, 4));
        SpriteRenderData& data = sprite->EditRenderData();
        data.textureRect.x = 0;
        data.textureRect.y = 0;
        data.textureRect.width = 16;
        data.textureRect.height = 16;
        data.texture = PPtr<Texture2D>(texture);
        return UITest::Managed<OrvexEngine::Sprite>(sprite);
    }

    OrvexEngine::Font* MakeDejaVuFont()
    {
        using TextRenderingPrivate::Font;
        auto* font = static_cast<Font*>(::Object::Produce(Font::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        m_Natives.push_back(font->GetInstanceID());
        font->Reset();
        font->SetName("DejaVu Sans");
        auto* glyphs = static_cast<Texture2D*>(::Object::Produce(Texture2D::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        m_Natives.push_back(glyphs->GetInstanceID());
        std::ifstream file(std::string(ORVEX_DEJAVU_FONT_FOLDER) + "/DejaVuSans.ttf", std::ios::binary);
        const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        font->m_FontData.append(bytes.data(), bytes.data() + bytes.size());
        font->m_ConvertCase = Font::kDynamicFontCase;
        font->m_FontNames = {"DejaVu Sans"};
        font->m_FontSize = 16;
        font->m_Texture = glyphs;
        font->AfterLoad(1);
        // The glyphs draw through the font's material, which samples the glyph texture the
        // load just set up.
        auto* uiDefault = static_cast<::Material*>(::Object::IDToPointer(m_MaterialID));
        ::Material* glyphMaterial = ::Material::CreateMaterial(uiDefault->GetShader(), 0);
        m_Natives.push_back(glyphMaterial->GetInstanceID());
        glyphMaterial->SetTexture(FastPropertyName("_MainTex"), glyphs);
        font->m_DefaultMaterial = glyphMaterial;
        return UITest::Managed<OrvexEngine::Font>(font);
    }

    static bool Near(const uint8_t* pixel, Rgb expected, int tolerance = 2)
    {
        return std::abs(pixel[0] - expected.r) <= tolerance && std::abs(pixel[1] - expected.g) <= tolerance &&
               std::abs(pixel[2] - expected.b) <= tolerance;
    }

    static std::string Describe(const uint8_t* pixel)
    {
        return "(" + std::to_string(pixel[0]) + ", " + std::to_string(pixel[1]) + ", " + std::to_string(pixel[2]) + ")";
    }

    // Pixels of [x0, x1) x [y0, y1) that a text drew over the plain background there.
    static int TextPixels(const std::vector<uint8_t>& pixels, int x0, int y0, int x1, int y1, Rgb background)
    {
        int count = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                count += Near(PixelAt(pixels, x, y), background, 40) ? 0 : 1;
        return count;
    }

    // The darkest red channel of [x0, x1) x [y0, y1).
    static int DarkestIn(const std::vector<uint8_t>& pixels, int x0, int y0, int x1, int y1)
    {
        int darkest = 255;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                darkest = std::min(darkest, int(PixelAt(pixels, x, y)[0]));
        return darkest;
    }

    float CheckAlpha()
    {
        return m_Toggle->GetComponent<OrvexEngine::UI::Toggle>()->checkGraphic->get_canvasRenderer()->GetColor().a;
    }

    void TapToggle()
    {
        HostTouchRef finger = TouchDown(kLeft + 10.0f, kToggleBottom + 10.0f);
        // The check's fade takes its first step within the release's frame.
        TouchUp(finger, 0.02);
    }

    ManagedObject* m_Canvas = nullptr;
    OrvexEngine::Font* m_Font = nullptr;
    ManagedObject* m_Button = nullptr;
    ManagedObject* m_Toggle = nullptr;
    ManagedObject* m_Slider = nullptr;
    ManagedObject* m_InputField = nullptr;
    ManagedObject* m_Dropdown = nullptr;
    std::vector<int32_t> m_Roots;
    std::vector<int32_t> m_Natives;
};

TEST_F(DefaultControlsPicturesGLES, TheFactorysControlsDrawWithTheirSpritesAndTexts)
{
    const std::vector<uint8_t> frame = DrawFrame("UIDefaultControls.png");

    // The button: the sliced frame at its edge, white inside, its name in dark grey in the middle.
    EXPECT_TRUE(Near(PixelAt(frame, 22, 205), kFrameGrey)) << Describe(PixelAt(frame, 22, 205));
    EXPECT_TRUE(Near(PixelAt(frame, 30, 205), kWhite)) << Describe(PixelAt(frame, 30, 205));
    EXPECT_GT(TextPixels(frame, 60, 195, 140, 215, kWhite), 20) << "the label";
    EXPECT_EQ(TextPixels(frame, 24, 195, 60, 215, kWhite), 0) << "nothing left of the centred label";

    // The toggle, on: the checkmark over its box at the left end, the label right of it.
    EXPECT_TRUE(Near(PixelAt(frame, 30, 170), kCheckGreen)) << Describe(PixelAt(frame, 30, 170));
    EXPECT_GT(TextPixels(frame, 43, 161, 120, 178, kScreenBackground), 20) << "the toggle's label";

    // The slider at 0: the knob at the track's left end, the track across the middle half.
    EXPECT_TRUE(Near(PixelAt(frame, 30, 140), kKnobBlue)) << Describe(PixelAt(frame, 30, 140));
    EXPECT_TRUE(Near(PixelAt(frame, 100, 140), kTrackGrey)) << Describe(PixelAt(frame, 100, 140));
    EXPECT_TRUE(Near(PixelAt(frame, 100, 133), kScreenBackground)) << "the track leaves the outer quarters bare";

    // The input field: its frame, and the prompt at the left in the text grey at half strength.
    EXPECT_TRUE(Near(PixelAt(frame, 22, 105), kFrameGrey)) << Describe(PixelAt(frame, 22, 105));
    EXPECT_GT(TextPixels(frame, 30, 96, 110, 113, kWhite), 20) << "the placeholder";
    EXPECT_GT(DarkestIn(frame, 30, 96, 110, 113), 140) << "the placeholder is half transparent";

    // The dropdown: the arrow at its right end, the first option as caption at the left, and
    // nothing of the inactive template below it.
    EXPECT_TRUE(Near(PixelAt(frame, 165, 55), kArrowRed)) << Describe(PixelAt(frame, 165, 55));
    EXPECT_TRUE(Near(PixelAt(frame, 100, 42), kFrameGrey)) << Describe(PixelAt(frame, 100, 42));
    EXPECT_GT(TextPixels(frame, 30, 46, 110, 64, kWhite), 20) << "the caption";
    EXPECT_EQ(TextPixels(frame, 110, 46, 150, 64, kWhite), 0) << "the caption sits at the left";
    EXPECT_TRUE(Near(PixelAt(frame, 100, 20), kScreenBackground)) << "the template stays hidden";
}

TEST_F(DefaultControlsPicturesGLES, TextSetOnTheInputFieldShowsInItsTextInsteadOfThePrompt)
{
    auto* field = m_InputField->GetComponent<OrvexEngine::UI::InputField>();
    field->set_text(System::String::FromUtf8("typed"));
    Frame();
    const std::vector<uint8_t> frame = DrawFrame("UIDefaultInputFieldTyped.png");
    EXPECT_FALSE(field->get_placeholder()->get_enabled());
    EXPECT_GT(TextPixels(frame, 30, 96, 110, 113, kWhite), 20) << "the typed text";
    EXPECT_LT(DarkestIn(frame, 30, 96, 110, 113), 120) << "in the full text grey";
    EXPECT_EQ(TextPixels(frame, 70, 96, 150, 113, kWhite), 0) << "shorter than the prompt was";
}

TEST_F(DefaultControlsPicturesGLES, ATapOnTheToggleFadesItsCheckmarkInOverATenthOfASecondAndASecondTapFadesItOut)
{
    // The factory's toggle starts on: turned off and settled, its box shows white.
    m_Toggle->GetComponent<OrvexEngine::UI::Toggle>()->set_isOn(false);
    Frame();
    Frame();
    EXPECT_FLOAT_EQ(CheckAlpha(), 0.0f);
    std::vector<uint8_t> frame = DrawFrame("UIDefaultToggleOff.png");
    EXPECT_TRUE(Near(PixelAt(frame, 30, 170), kWhite)) << Describe(PixelAt(frame, 30, 170));

    TapToggle();
    EXPECT_TRUE(m_Toggle->GetComponent<OrvexEngine::UI::Toggle>()->get_isOn());
    const float fading = CheckAlpha();
    EXPECT_GT(fading, 0.0f);
    EXPECT_LT(fading, 1.0f) << "a fifth of the way in";
    frame = DrawFrame("UIDefaultToggleFadingIn.png");
    EXPECT_FALSE(Near(PixelAt(frame, 30, 170), kCheckGreen)) << Describe(PixelAt(frame, 30, 170));
    Frame(0.05);
    Frame(0.05);
    EXPECT_FLOAT_EQ(CheckAlpha(), 1.0f);
    frame = DrawFrame("UIDefaultToggleOn.png");
    EXPECT_TRUE(Near(PixelAt(frame, 30, 170), kCheckGreen)) << Describe(PixelAt(frame, 30, 170));

    TapToggle();
    EXPECT_FALSE(m_Toggle->GetComponent<OrvexEngine::UI::Toggle>()->get_isOn());
    Frame(0.05);
    Frame(0.05);
    EXPECT_FLOAT_EQ(CheckAlpha(), 0.0f);
    frame = DrawFrame("UIDefaultToggleOffAgain.png");
    EXPECT_FALSE(Near(PixelAt(frame, 30, 170), kCheckGreen, 40)) << Describe(PixelAt(frame, 30, 170));
}
}

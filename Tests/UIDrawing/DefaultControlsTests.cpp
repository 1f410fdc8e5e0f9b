// The control factory over the drawing world: the hierarchies it builds (objects, sprites,
// components, references and placements), the layer every created object takes from the
// object it is attached to, a null parent, and a factory dropdown and slider that work once
// placed on a canvas.

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Managed/EngineAPI/Components/RectTransform.h"
#include "Managed/EngineAPI/Components/Sprite.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/UIEventsControls/Controls/Button.h"
#include "Managed/UIEventsControls/Controls/DefaultControls.h"
#include "Managed/UIEventsControls/Controls/Dropdown.h"
#include "Managed/UIEventsControls/Controls/InputField.h"
#include "Managed/UIEventsControls/Controls/ScrollRect.h"
#include "Managed/UIEventsControls/Controls/Scrollbar.h"
#include "Managed/UIEventsControls/Controls/Slider.h"
#include "Managed/UIEventsControls/Controls/Toggle.h"
#include "Managed/UIEventsControls/EventSystem/EventSystem.h"
#include "Managed/UIGraphicsLayout/Images/Image.h"
#include "Managed/UIGraphicsLayout/Images/RawImage.h"
#include "Managed/UIGraphicsLayout/Masking/Mask.h"
#include "Managed/UIGraphicsLayout/Rebuild/CanvasUpdateRegistry.h"
#include "Managed/UIGraphicsLayout/Text/Text.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Runtime/MeshesRenderers/Sprite.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/ShellInterface/ScreenManagerIPhone.h"
#include "Runtime/TextCanvasGUI/Canvas/Canvas.h"
#include "Runtime/TextCanvasGUI/Canvas/CanvasManager.h"
#include "Tests/UIDrawing/DefaultControlsTestSupport.h"

namespace
{
using DefaultControlsFixtures::NameOf;
using DefaultControlsFixtures::ObjectAt;
using DefaultControlsFixtures::SubtreeOf;
using DefaultControlsFixtures::TextOf;
using OrvexEngine::Color;
using OrvexEngine::Vector2;
using OrvexEngine::Vector3;
using OrvexEngine::UI::DefaultControls;
using ManagedObject = OrvexEngine::GameObject;

// Tells which slot of the factory's resources a sprite was made for. The sprites carry no picture
// that could be compared, so the tests recognise them by identity through this tag.
enum class Role
{
    // The answer for an image without a sprite, and also for a sprite that the fixture did not
    // make.
    None,
    Standard,
    Background,
    InputField,
    Knob,
    Checkmark,
    Dropdown,
    Mask
};

// About 0.196 on each of the three colour channels; the alpha is given separately because the
// input field's placeholder uses the same grey at half strength.
constexpr float kTextGrey = 50.0f / 255.0f;

// Builds controls from the factory with one distinct sprite per resource slot. Controls go through
// Make and sprites through MakeSprite, because those two record the instance IDs that TearDown
// works from; an object created any other way would not be destroyed by it.
class DefaultControlsTest : public UIDrawingTest
{
protected:
    using Factory = ManagedObject* (*)(DefaultControls::Resources);

    void SetUp() override
    {
        UIDrawingTest::SetUp();
        // The returned instance is not needed here; asking for it makes sure the registry exists
        // before a test builds its first graphic.
        OrvexEngine::UI::CanvasUpdateRegistry::get_instance();
        // Each slot gets a sprite of its own, so a control that takes its picture from the wrong
        // slot shows up as a wrong role instead of passing by chance.
        m_Resources.standard = MakeSprite(Role::Standard);
        m_Resources.background = MakeSprite(Role::Background);
        m_Resources.inputField = MakeSprite(Role::InputField);
        m_Resources.knob = MakeSprite(Role::Knob);
        m_Resources.checkmark = MakeSprite(Role::Checkmark);
        m_Resources.dropdown = MakeSprite(Role::Dropdown);
        m_Resources.mask = MakeSprite(Role::Mask);
    }

    // The order matters: the factory's hierarchies go first, while the world they may be attached
    // to still stands, then the world's own objects, and the sprites last, when no image that
    // refers to them is left.
    void TearDown() override
    {
        DefaultControlsFixtures::DestroyFactoryRoots(m_Roots);
        UIDrawingTest::TearDown();
        DefaultControlsFixtures::DestroyNatives(m_Sprites);
    }

    // Runs one factory function with the fixture's sprites and records the root for TearDown. Only
    // the root is recorded because its subtree is destroyed with it. The result has no parent, so
    // a test that needs one attaches it with SetParentAndAlign.
    ManagedObject* Make(Factory factory)
    {
        ManagedObject* root = factory(m_Resources);
        // An ID stays usable after its object is gone, whereas a stored pointer would dangle if a
        // test or a destroyed parent removed the root first.
        m_Roots.push_back(root->GetInstanceID());
        return root;
    }

    // Makes a native sprite, records its ID for destruction, and pairs its managed object with the
    // role so that RoleOf can find it later. Nothing sets a texture or a rectangle, since the
    // tests only ask which sprite an image holds.
    OrvexEngine::Sprite* MakeSprite(Role role)
    {
        auto* sprite = static_cast<::Sprite*>(::Object::Produce(::Sprite::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        m_Sprites.push_back(sprite->GetInstanceID());
        auto* managed = UITest::Managed<OrvexEngine::Sprite>(sprite);
        m_SpriteRoles.push_back({managed, role});
        return managed;
    }

    // Compares managed pointers one by one, so it relies on the image handing back the very object
    // that was put into the resources. A null sprite matches no entry and gives None.
    Role RoleOf(OrvexEngine::Sprite* sprite) const
    {
        for (const auto& [known, role] : m_SpriteRoles)
            if (known == sprite)
                return role;
        return Role::None;
    }

    // An overlay canvas of 320 x 240 with an event system, as a managed game object.
    ManagedObject* MakeCanvasWithEvents()
    {
        GetScreenManagerIPhone().Reset();
        GetScreenManagerIPhone().UpdateScreenSize(320, 240, 3);
        GameObject& canvasObject = MakeUIObject("canvas");
        // The object is kept inactive while the canvas is added and given its render mode, so that
        // the canvas is already an overlay when it first becomes active.
        canvasObject.SetActive(false);
        auto* canvas = static_cast<::UI::Canvas*>(AddComponent(canvasObject, ::UI::Canvas::kClassID, nullptr));
        canvas->SetStoredRenderMode(::UI::kCanvasRenderOverlay);
        canvasObject.SetActive(true);
        Add<OrvexEngine::EventSystems::EventSystem>(MakeUIObject("events"));
        ::UI::CanvasManager* manager = ::UI::GetCanvasManagerPtr();
        // The canvas is fitted to the 320 x 240 screen before the render pass is announced, so
        // whatever reacts to that pass sees the final canvas size.
        manager->FitAllToScreen();
        manager->WillRenderCanvases();
        return RectOf(canvasObject)->get_gameObject();
    }

    // Gives null both when the path leads nowhere and when the object there lacks the component.
    // Comparing two such lookups would pass if both were null, so tests assert the ones they build
    // on.
    template <typename T>
    static T* At(ManagedObject* root, const std::string& path)
    {
        ManagedObject* object = ObjectAt(root, path);
        return object != nullptr ? object->GetComponent<T>() : nullptr;
    }

    // Null when the path is missing, and also when the object there has only a plain transform.
    static OrvexEngine::RectTransform* RectAt(ManagedObject* root, const std::string& path)
    {
        ManagedObject* object = ObjectAt(root, path);
        return object != nullptr ? xelcor::IsInstance<OrvexEngine::RectTransform>(object->get_transform()) : nullptr;
    }

    // The corners run bottom left, top left, top right, bottom right, so index 0 holds the
    // smallest x and y and index 2 the largest. For an unparented root with a centred pivot at the
    // origin, these are offsets from the root's centre.
    static std::vector<Vector3> WorldCorners(OrvexEngine::RectTransform* rect)
    {
        auto* corners = System::SZArray<Vector3>::New(4);
        rect->GetWorldCorners(corners);
        return {corners->Get(0), corners->Get(1), corners->Get(2), corners->Get(3)};
    }

    // Compares to within a few representable floats, and checks both components so that one
    // failure does not hide the other.
    static void ExpectVector(Vector2 actual, Vector2 expected, const std::string& what)
    {
        EXPECT_FLOAT_EQ(actual.x, expected.x) << what;
        EXPECT_FLOAT_EQ(actual.y, expected.y) << what;
    }

    static void ExpectColor(Color actual, Color expected, const std::string& what)
    {
        // The tolerance is absolute and far below one step of an 8-bit channel (1/255, about
        // 0.0039), so a colour that is off by a single step still fails.
        EXPECT_NEAR(actual.r, expected.r, 1e-6f) << what;
        EXPECT_NEAR(actual.g, expected.g, 1e-6f) << what;
        EXPECT_NEAR(actual.b, expected.b, 1e-6f) << what;
        EXPECT_NEAR(actual.a, expected.a, 1e-6f) << what;
    }

    // Checks for opaque grey text. A null text ends this helper only; the calling test carries on
    // after it.
    static void ExpectDefaultText(OrvexEngine::UI::Text* text, const std::string& what)
    {
        ASSERT_NE(text, nullptr) << what;
        ExpectColor(text->get_color(), Color{kTextGrey, kTextGrey, kTextGrey, 1.0f}, what);
    }

    DefaultControls::Resources m_Resources{};
    // Searched by RoleOf. The entries hold managed objects, while m_Sprites holds the IDs of their
    // native halves for destruction.
    std::vector<std::pair<OrvexEngine::Sprite*, Role>> m_SpriteRoles;
    std::vector<int32_t> m_Roots;
    std::vector<int32_t> m_Sprites;
};

TEST_F(DefaultControlsTest, TheButtonIsAnImageAndButtonRootWhoseOneChildsTextShowsTheButtonsName)
{
    ManagedObject* root = Make(&DefaultControls::CreateButton);
    EXPECT_EQ(NameOf(root), "Button");
    EXPECT_EQ(root->get_transform()->get_parent(), nullptr) << "the caller places the root";
    ExpectVector(RectAt(root, "")->get_sizeDelta(), Vector2{160.0f, 30.0f}, "root size");
    EXPECT_NE(root->GetComponent<OrvexEngine::UI::Image>(), nullptr);
    auto* button = root->GetComponent<OrvexEngine::UI::Button>();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->get_targetGraphic(), root->GetComponent<OrvexEngine::UI::Image>()) << "the button tints its own image";

    // Asserted before GetChild(0), which needs a child to exist. The label is taken by index, so
    // its own name plays no part in the test.
    ASSERT_EQ(root->get_transform()->get_childCount(), 1);
    ManagedObject* label = root->get_transform()->GetChild(0)->get_gameObject();
    auto* text = label->GetComponent<OrvexEngine::UI::Text>();
    ASSERT_NE(text, nullptr);
    // Compared with the root's name instead of a literal, which ties the two together: renaming
    // the button without its label would fail here.
    EXPECT_EQ(TextOf(text->get_text()), NameOf(root));
    EXPECT_EQ(text->get_alignment(), OrvexEngine::TextAnchor::MiddleCenter);
    ExpectDefaultText(text, "label");
    OrvexEngine::RectTransform* labelRect = xelcor::IsInstance<OrvexEngine::RectTransform>(label->get_transform());
    ASSERT_NE(labelRect, nullptr) << "the text brought a rect transform in place of the plain transform";
    EXPECT_EQ(labelRect->get_parent(), root->get_transform());
    // Anchors at opposite corners with a size delta of zero make the label exactly as large as its
    // parent, here 160 x 30, and let it follow any later resize.
    ExpectVector(labelRect->get_anchorMin(), Vector2{0.0f, 0.0f}, "label anchor min");
    ExpectVector(labelRect->get_anchorMax(), Vector2{1.0f, 1.0f}, "label anchor max");
    ExpectVector(labelRect->get_sizeDelta(), Vector2{0.0f, 0.0f}, "label size delta");
}

TEST_F(DefaultControlsTest, EachImageOfAControlShowsItsResourceSpriteInItsTypeAndColour)
{
    const Color white{1.0f, 1.0f, 1.0f, 1.0f};
    const Color panel{1.0f, 1.0f, 1.0f, 0.392f};
    // About 0.961 on each colour channel, slightly darker than white, for the background of a
    // dropdown item.
    const float item = 245.0f / 255.0f;
    struct Case
    {
        Factory factory;
        const char* path;
        Role sprite;
        bool sliced;
        Color color;
    };
    // The path starts below the root, with "" for the root itself. Each row builds a fresh
    // control, so rows sharing a factory do not affect each other. A false in the fourth column
    // demands the simple image type; it does not merely mean "not sliced".
    const Case kCases[] = {
        {&DefaultControls::CreatePanel, "", Role::Background, true, panel},
        {&DefaultControls::CreateButton, "", Role::Standard, true, white},
        {&DefaultControls::CreateImage, "", Role::None, false, white},
        {&DefaultControls::CreateSlider, "Background", Role::Background, true, white},
        {&DefaultControls::CreateSlider, "Fill Area/Fill", Role::Standard, true, white},
        {&DefaultControls::CreateSlider, "Handle Slide Area/Handle", Role::Knob, false, white},
        {&DefaultControls::CreateScrollbar, "", Role::Background, true, white},
        {&DefaultControls::CreateScrollbar, "Sliding Area/Handle", Role::Standard, true, white},
        {&DefaultControls::CreateToggle, "Background", Role::Standard, true, white},
        {&DefaultControls::CreateToggle, "Background/Checkmark", Role::Checkmark, false, white},
        {&DefaultControls::CreateInputField, "", Role::InputField, true, white},
        {&DefaultControls::CreateDropdown, "", Role::Standard, true, white},
        {&DefaultControls::CreateDropdown, "Arrow", Role::Dropdown, false, white},
        {&DefaultControls::CreateDropdown, "Template", Role::Standard, true, white},
        {&DefaultControls::CreateDropdown, "Template/Viewport", Role::Mask, true, white},
        {&DefaultControls::CreateDropdown, "Template/Viewport/Content/Item/Item Background", Role::None, false,
         Color{item, item, item, 1.0f}},
        {&DefaultControls::CreateDropdown, "Template/Viewport/Content/Item/Item Checkmark", Role::Checkmark, false, white},
        {&DefaultControls::CreateDropdown, "Template/Scrollbar", Role::Background, true, white},
        {&DefaultControls::CreateScrollView, "", Role::Background, true, panel},
        {&DefaultControls::CreateScrollView, "Viewport", Role::Mask, true, white},
        {&DefaultControls::CreateScrollView, "Scrollbar Vertical/Sliding Area/Handle", Role::Standard, true, white},
    };
    for (const Case& c : kCases)
    {
        ManagedObject* root = Make(c.factory);
        // Names the failing row, for example "Slider/Fill Area/Fill"; for a root row it ends in a
        // bare slash, as in "Button/".
        const std::string what = NameOf(root) + "/" + c.path;
        auto* image = At<OrvexEngine::UI::Image>(root, c.path);
        // A missing image ends the whole test, so the rows after it are not checked in that run.
        ASSERT_NE(image, nullptr) << what;
        EXPECT_EQ(RoleOf(image->get_sprite()), c.sprite) << what;
        EXPECT_EQ(image->get_type(), c.sliced ? OrvexEngine::UI::Image::Type::Sliced : OrvexEngine::UI::Image::Type::Simple) << what;
        ExpectColor(image->get_color(), c.color, what);
    }
}

TEST_F(DefaultControlsTest, TheTextImageAndRawImageRootsHoldTheirOneGraphicAtTheirSize)
{
    ManagedObject* text = Make(&DefaultControls::CreateText);
    EXPECT_EQ(NameOf(text), "Text");
    ExpectVector(RectAt(text, "")->get_sizeDelta(), Vector2{160.0f, 30.0f}, "text size");
    EXPECT_EQ(TextOf(text->GetComponent<OrvexEngine::UI::Text>()->get_text()), "New Text");
    ExpectDefaultText(text->GetComponent<OrvexEngine::UI::Text>(), "text");

    // Both functions have the same signature, which lets the braced list deduce one element type
    // and the loop treat them alike.
    for (Factory factory : {&DefaultControls::CreateImage, &DefaultControls::CreateRawImage})
    {
        ManagedObject* root = Make(factory);
        ExpectVector(RectAt(root, "")->get_sizeDelta(), Vector2{100.0f, 100.0f}, NameOf(root));
        // No children here and exactly three components below mean that an extra object or
        // component added by the factory fails, not only a missing one.
        EXPECT_EQ(root->get_transform()->get_childCount(), 0) << NameOf(root);
        // The rect transform, the canvas renderer every graphic requires, and the graphic.
        EXPECT_EQ(root->GetComponents<OrvexEngine::Component>()->Length(), 3) << NameOf(root);
    }
    EXPECT_EQ(NameOf(ObjectAt(Make(&DefaultControls::CreateRawImage), "")), "RawImage");
}

TEST_F(DefaultControlsTest, TheControlsKeepTheColourBlockTheyWereConstructedWith)
{
    using OrvexEngine::UI::ColorBlock;
    using OrvexEngine::UI::Selectable;
    for (Factory factory : {&DefaultControls::CreateButton, &DefaultControls::CreateSlider, &DefaultControls::CreateScrollbar,
                            &DefaultControls::CreateToggle, &DefaultControls::CreateInputField, &DefaultControls::CreateDropdown})
    {
        ManagedObject* root = Make(factory);
        // Selectable is the common base of the six controls, so a lookup by that type finds
        // whichever one the root carries.
        auto* selectable = root->GetComponent<Selectable>();
        ASSERT_NE(selectable, nullptr) << NameOf(root);
        // Compares the whole block with the default one, so a factory that changes even a single
        // state colour fails.
        EXPECT_TRUE(selectable->get_colors() == ColorBlock::get_defaultColorBlock()) << NameOf(root);
    }
}

TEST_F(DefaultControlsTest, TheToggleIsOnWithItsCheckmarkInItsBoxAtTheTopLeftAndItsNameAsLabel)
{
    ManagedObject* root = Make(&DefaultControls::CreateToggle);
    auto* toggle = root->GetComponent<OrvexEngine::UI::Toggle>();
    ASSERT_NE(toggle, nullptr);
    EXPECT_TRUE(toggle->get_isOn());
    // Compared with the image found by path, which proves that the toggle refers to the checkmark
    // in its own hierarchy. This is the graphic that shows the on state, while the target graphic
    // below is the box.
    EXPECT_EQ(toggle->checkGraphic, At<OrvexEngine::UI::Image>(root, "Background/Checkmark"));
    EXPECT_EQ(toggle->get_targetGraphic(), At<OrvexEngine::UI::Image>(root, "Background"));
    auto* label = At<OrvexEngine::UI::Text>(root, "Label");
    ExpectDefaultText(label, "label");
    EXPECT_EQ(TextOf(label->get_text()), "Toggle");

    // In the root's 160 x 20 (pivot at its centre): the box is the 20 x 20 at its left end, the
    // checkmark fills the box, and the label runs from 23 right of the left edge to 5 before the
    // right one, 1 above the bottom and 2 below the top.
    const Vector3 box = WorldCorners(RectAt(root, "Background"))[0];
    // Half of 160 is 80 and half of 20 is 10, so the root's bottom left corner, which the box
    // shares, is at (-80, -10).
    EXPECT_FLOAT_EQ(box.x, -80.0f);
    EXPECT_FLOAT_EQ(box.y, -10.0f);
    const std::vector<Vector3> check = WorldCorners(RectAt(root, "Background/Checkmark"));
    EXPECT_FLOAT_EQ(check[0].x, -80.0f);
    EXPECT_FLOAT_EQ(check[2].x, -60.0f);
    const std::vector<Vector3> labelCorners = WorldCorners(RectAt(root, "Label"));
    // From the root's edges at x -80 and 80 and y -10 and 10: -80 + 23 = -57, -10 + 1 = -9, 80 - 5
    // = 75 and 10 - 2 = 8.
    EXPECT_FLOAT_EQ(labelCorners[0].x, -57.0f);
    EXPECT_FLOAT_EQ(labelCorners[0].y, -9.0f);
    EXPECT_FLOAT_EQ(labelCorners[2].x, 75.0f);
    EXPECT_FLOAT_EQ(labelCorners[2].y, 8.0f);
}

TEST_F(DefaultControlsTest, TheSlidersFillEndsUnderTheHandlesCentreAtEveryValue)
{
    ManagedObject* root = Make(&DefaultControls::CreateSlider);
    auto* slider = root->GetComponent<OrvexEngine::UI::Slider>();
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->get_direction(), OrvexEngine::UI::Slider::SliderDirection::LeftToRight);
    // The slider moves these two rects by changing their anchors, so the positions measured below
    // depend on both references pointing at the right objects.
    EXPECT_EQ(slider->get_fillRect(), RectAt(root, "Fill Area/Fill"));
    EXPECT_EQ(slider->get_handleRect(), RectAt(root, "Handle Slide Area/Handle"));
    EXPECT_EQ(slider->get_targetGraphic(), At<OrvexEngine::UI::Image>(root, "Handle Slide Area/Handle"));

    // The handle slides over the middle 140 of the 160 and the fill area spans 5 to 145 from the
    // left edge (x -75 to 65), the fill reaching 5 past its anchor: both meet at the value's point.
    for (float value : {0.0f, 0.25f, 1.0f})
    {
        // The corners are read straight after this call without a canvas or a frame between, so
        // the test also requires the setter to move the fill and the handle at once.
        slider->set_value(value);
        // At 0.25 this is -70 + 35 = -35. The handle's centre lies there directly; the fill's
        // anchor lies at -75 + 35 = -40, and its overhang of 5 brings its right edge to -35 as
        // well.
        const float expected = -70.0f + 140.0f * value;
        const std::vector<Vector3> handle = WorldCorners(RectAt(root, "Handle Slide Area/Handle"));
        EXPECT_FLOAT_EQ((handle[0].x + handle[2].x) * 0.5f, expected) << value;
        EXPECT_FLOAT_EQ(WorldCorners(RectAt(root, "Fill Area/Fill"))[2].x, expected) << value;
        // The left edge stays put at every value: the fill area begins at -75 and the fill reaches
        // 5 beyond it, to -80, which is the slider's own left edge.
        EXPECT_FLOAT_EQ(WorldCorners(RectAt(root, "Fill Area/Fill"))[0].x, -80.0f) << value;
    }
    const std::vector<Vector3> track = WorldCorners(RectAt(root, "Background"));
    EXPECT_FLOAT_EQ(track[0].y, -5.0f) << "the track is the middle half of the height";
    EXPECT_FLOAT_EQ(track[1].y, 5.0f);
}

TEST_F(DefaultControlsTest, TheInputFieldsPlaceholderIsAnItalicHalfTransparentPromptBeforeItsEmptyPlainText)
{
    using OrvexEngine::UI::InputField;
    using OrvexEngine::UI::Text;
    ManagedObject* root = Make(&DefaultControls::CreateInputField);
    ExpectVector(RectAt(root, "")->get_sizeDelta(), Vector2{160.0f, 30.0f}, "root size");
    auto* field = root->GetComponent<InputField>();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->get_targetGraphic(), root->GetComponent<OrvexEngine::UI::Image>());

    // The placeholder comes first among the children, the text after it.
    ASSERT_EQ(root->get_transform()->get_childCount(), 2);
    // Sibling order is also drawing order, so the text is drawn over the placeholder.
    EXPECT_EQ(NameOf(root->get_transform()->GetChild(0)), "Placeholder");
    EXPECT_EQ(NameOf(root->get_transform()->GetChild(1)), "Text");
    auto* text = At<Text>(root, "Text");
    auto* placeholder = At<Text>(root, "Placeholder");
    EXPECT_EQ(field->get_textComponent(), text);
    EXPECT_EQ(field->get_placeholder(), placeholder);

    // The field starts without content. The placeholder's wording is left open below: it only has
    // to be something other than empty.
    EXPECT_EQ(TextOf(text->get_text()), "");
    // With rich text off, tags that a user types appear as plain characters instead of changing
    // the style.
    EXPECT_FALSE(text->get_supportRichText());
    ExpectDefaultText(text, "text");
    EXPECT_NE(TextOf(placeholder->get_text()), "");
    EXPECT_EQ(placeholder->get_fontStyle(), OrvexEngine::FontStyle::Italic);
    ExpectColor(placeholder->get_color(), Color{kTextGrey, kTextGrey, kTextGrey, 0.5f}, "placeholder");

    // Both inset by 10 at the sides, 6 at the bottom and 7 at the top of the 160 x 30.
    for (const char* path : {"Text", "Placeholder"})
    {
        const std::vector<Vector3> corners = WorldCorners(RectAt(root, path));
        // The root spans x -80 to 80 and y -15 to 15, so the insets give -80 + 10 = -70, -15 + 6 =
        // -9, 80 - 10 = 70 and 15 - 7 = 8.
        EXPECT_FLOAT_EQ(corners[0].x, -70.0f) << path;
        EXPECT_FLOAT_EQ(corners[0].y, -9.0f) << path;
        EXPECT_FLOAT_EQ(corners[2].x, 70.0f) << path;
        EXPECT_FLOAT_EQ(corners[2].y, 8.0f) << path;
    }
}

TEST_F(DefaultControlsTest, TheDropdownsInactiveTemplateHoldsTheItemUnderContentAndTheCaptionShowsTheFirstOfThree)
{
    using namespace OrvexEngine::UI;
    ManagedObject* root = Make(&DefaultControls::CreateDropdown);
    auto* dropdown = root->GetComponent<Dropdown>();
    ASSERT_NE(dropdown, nullptr);
    EXPECT_EQ(dropdown->get_targetGraphic(), root->GetComponent<Image>());

    ManagedObject* templateObject = ObjectAt(root, "Template");
    ASSERT_NE(templateObject, nullptr);
    // The template is only a pattern for the list, so it must not be visible itself. The lookups
    // below still work, because ObjectAt goes by names and does not need active objects.
    EXPECT_FALSE(templateObject->get_activeSelf());
    EXPECT_EQ(dropdown->get_template(), RectAt(root, "Template"));

    auto* itemToggle = At<Toggle>(root, "Template/Viewport/Content/Item");
    ASSERT_NE(itemToggle, nullptr);
    EXPECT_TRUE(itemToggle->get_isOn());
    EXPECT_EQ(itemToggle->get_targetGraphic(), At<Image>(root, "Template/Viewport/Content/Item/Item Background"));
    EXPECT_EQ(itemToggle->checkGraphic, At<Image>(root, "Template/Viewport/Content/Item/Item Checkmark"));
    auto* itemLabel = At<Text>(root, "Template/Viewport/Content/Item/Item Label");
    ASSERT_NE(itemLabel, nullptr);
    EXPECT_EQ(dropdown->get_itemText(), itemLabel);
    EXPECT_EQ(itemLabel->get_alignment(), OrvexEngine::TextAnchor::MiddleLeft);
    ExpectDefaultText(itemLabel, "item label");

    // Asserted because the loop below reads items 0 to 2. The exact wording is left to the test
    // that opens the list; here neighbouring options only have to differ.
    ASSERT_EQ(dropdown->get_options()->get_Count(), 3);
    std::vector<std::string> options;
    for (int32_t i = 0; i < 3; ++i)
        options.push_back(TextOf(dropdown->get_options()->get_Item(i)->get_text()));
    EXPECT_NE(options[0], options[1]);
    EXPECT_NE(options[1], options[2]);
    auto* caption = At<Text>(root, "Label");
    EXPECT_EQ(dropdown->get_captionText(), caption);
    // The expected text comes from the options themselves, so the caption and the item label must
    // agree with the first option whatever it says. This matches the selected value of 0 checked
    // below.
    EXPECT_EQ(TextOf(caption->get_text()), options[0]);
    EXPECT_EQ(TextOf(itemLabel->get_text()), options[0]);
    EXPECT_EQ(caption->get_alignment(), OrvexEngine::TextAnchor::MiddleLeft);
    ExpectDefaultText(caption, "caption");
    EXPECT_EQ(dropdown->get_value(), 0);

    auto* scroll = templateObject->GetComponent<ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->get_content(), RectAt(root, "Template/Viewport/Content"));
    EXPECT_EQ(scroll->get_viewport(), RectAt(root, "Template/Viewport"));
    EXPECT_FALSE(scroll->get_horizontal());
    EXPECT_EQ(scroll->get_movementType(), ScrollRect::MovementType::Clamped);
    EXPECT_EQ(scroll->get_verticalScrollbar(), At<Scrollbar>(root, "Template/Scrollbar"));
    EXPECT_EQ(scroll->get_verticalBarVisibility(), ScrollRect::BarVisibility::AutoHideAndExpandView);
    // A negative spacing makes the viewport and the bar overlap by 3 instead of leaving a gap.
    EXPECT_FLOAT_EQ(scroll->get_verticalScrollbarSpacing(), -3.0f);
    EXPECT_EQ(At<Scrollbar>(root, "Template/Scrollbar")->get_direction(), Scrollbar::ScrollbarDirection::BottomToTop);
    EXPECT_FALSE(At<Mask>(root, "Template/Viewport")->get_showMaskGraphic());

    // Anchored along the control's bottom edge with its pivot at its own top, the template hangs
    // downwards: its top is 2 above that edge and it reaches 150 down from there. A width delta of
    // zero keeps it as wide as the control.
    OrvexEngine::RectTransform* templateRect = RectAt(root, "Template");
    ExpectVector(templateRect->get_anchorMin(), Vector2{0.0f, 0.0f}, "template anchor min");
    ExpectVector(templateRect->get_anchorMax(), Vector2{1.0f, 0.0f}, "template anchor max");
    ExpectVector(templateRect->get_pivot(), Vector2{0.5f, 1.0f}, "template pivot");
    ExpectVector(templateRect->get_anchoredPosition(), Vector2{0.0f, 2.0f}, "template position");
    ExpectVector(templateRect->get_sizeDelta(), Vector2{0.0f, 150.0f}, "template size");
}

TEST_F(DefaultControlsTest, AFactoryDropdownOnACanvasOpensAListOfItsThreeOptions)
{
    ManagedObject* canvas = MakeCanvasWithEvents();
    ManagedObject* root = Make(&DefaultControls::CreateDropdown);
    // The control is placed under the canvas before Show, so the list opens inside a hierarchy
    // that has a canvas above it.
    DefaultControls::SetParentAndAlign(root, canvas);
    auto* dropdown = root->GetComponent<OrvexEngine::UI::Dropdown>();
    dropdown->Show();
    ManagedObject* list = dropdown->m_Dropdown;
    // The conversion to bool is false for a destroyed object as well as for null, so this demands
    // a list that is alive, not just a pointer that was set.
    ASSERT_TRUE(OrvexEngine::Object::op_Implicit(list)) << "the factory's template is a valid one";
    ManagedObject* content = ObjectAt(list, "Viewport/Content");
    ASSERT_NE(content, nullptr);
    std::vector<std::string> shown;
    OrvexEngine::Transform* contentTransform = content->get_transform();
    for (int32_t i = 0; i < contentTransform->get_childCount(); ++i)
    {
        ManagedObject* item = contentTransform->GetChild(i)->get_gameObject();
        // An inactive child of the content is not something the user sees, so it does not count as
        // a shown option.
        if (item->get_activeSelf())
            shown.push_back(TextOf(At<OrvexEngine::UI::Text>(item, "Item Label")->get_text()));
    }
    // Compares the entire sequence, so a missing, repeated or reordered option fails.
    EXPECT_EQ(shown, (std::vector<std::string>{"Option A", "Option B", "Option C"}));
    dropdown->Hide();
}

TEST_F(DefaultControlsTest, TheScrollViewsVerticalBarRunsBottomToTopWithItsLayoutTurnedUpright)
{
    using namespace OrvexEngine::UI;
    ManagedObject* root = Make(&DefaultControls::CreateScrollView);
    ExpectVector(RectAt(root, "")->get_sizeDelta(), Vector2{200.0f, 200.0f}, "root size");
    auto* scroll = root->GetComponent<ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    auto* vertical = At<Scrollbar>(root, "Scrollbar Vertical");
    auto* horizontal = At<Scrollbar>(root, "Scrollbar Horizontal");
    ASSERT_NE(vertical, nullptr);
    ASSERT_NE(horizontal, nullptr);
    EXPECT_EQ(scroll->get_verticalScrollbar(), vertical);
    EXPECT_EQ(scroll->get_horizontalScrollbar(), horizontal);
    EXPECT_EQ(scroll->get_content(), RectAt(root, "Viewport/Content"));
    EXPECT_EQ(scroll->get_viewport(), RectAt(root, "Viewport"));
    EXPECT_EQ(scroll->get_horizontalBarVisibility(), ScrollRect::BarVisibility::AutoHideAndExpandView);
    EXPECT_EQ(scroll->get_verticalBarVisibility(), ScrollRect::BarVisibility::AutoHideAndExpandView);
    EXPECT_FLOAT_EQ(scroll->get_horizontalScrollbarSpacing(), -3.0f);
    EXPECT_FLOAT_EQ(scroll->get_verticalScrollbarSpacing(), -3.0f);

    EXPECT_EQ(vertical->get_direction(), Scrollbar::ScrollbarDirection::BottomToTop);
    EXPECT_EQ(horizontal->get_direction(), Scrollbar::ScrollbarDirection::LeftToRight);
    // The thin bar's 160 x 20 was turned to 20 wide before it was stretched to the full height;
    // without the flip it would be 160 wide.
    OrvexEngine::RectTransform* verticalRect = RectAt(root, "Scrollbar Vertical");
    // The anchors checked below span the full height at the right edge, so a height delta of zero
    // means as tall as the parent, while the width of 20 is an actual size because both anchors
    // share the same x.
    ExpectVector(verticalRect->get_sizeDelta(), Vector2{20.0f, 0.0f}, "vertical bar size");
    ExpectVector(verticalRect->get_anchorMin(), Vector2{1.0f, 0.0f}, "vertical bar anchor min");
    ExpectVector(verticalRect->get_anchorMax(), Vector2{1.0f, 1.0f}, "vertical bar anchor max");
    ExpectVector(verticalRect->get_pivot(), Vector2{1.0f, 1.0f}, "vertical bar pivot");
    OrvexEngine::RectTransform* horizontalRect = RectAt(root, "Scrollbar Horizontal");
    // The mirror case: stretched along the bottom edge, so the width delta is zero and 20 is the
    // bar's real height.
    ExpectVector(horizontalRect->get_sizeDelta(), Vector2{0.0f, 20.0f}, "horizontal bar size");
    ExpectVector(horizontalRect->get_anchorMax(), Vector2{1.0f, 0.0f}, "horizontal bar anchor max");
    ExpectVector(horizontalRect->get_pivot(), Vector2{0.0f, 0.0f}, "horizontal bar pivot");

    OrvexEngine::RectTransform* content = RectAt(root, "Viewport/Content");
    // Content 300 high in a 200 high view leaves something to scroll vertically from the start.
    // The top left pivot below keeps its upper edge in place when its height changes.
    ExpectVector(content->get_sizeDelta(), Vector2{0.0f, 300.0f}, "content size");
    ExpectVector(content->get_pivot(), Vector2{0.0f, 1.0f}, "content pivot");
    EXPECT_FALSE(At<Mask>(root, "Viewport")->get_showMaskGraphic());
}

TEST_F(DefaultControlsTest, EveryCreatedObjectTakesTheLayerOfTheObjectItIsAttachedTo)
{
    // Must differ from 0, the layer that new objects start on; with 0 the test would pass even if
    // no layer were ever copied.
    constexpr int32_t kHudLayer = 5;
    ManagedObject* parent = RectOf(MakeUIObject("parent"))->get_gameObject();
    // Set before anything is attached, because the layer is taken over at the moment of attaching.
    parent->set_layer(kHudLayer);
    for (Factory factory : {&DefaultControls::CreatePanel, &DefaultControls::CreateButton, &DefaultControls::CreateText,
                            &DefaultControls::CreateImage, &DefaultControls::CreateRawImage, &DefaultControls::CreateSlider,
                            &DefaultControls::CreateScrollbar, &DefaultControls::CreateToggle, &DefaultControls::CreateInputField,
                            &DefaultControls::CreateDropdown, &DefaultControls::CreateScrollView})
    {
        ManagedObject* root = Make(factory);
        DefaultControls::SetParentAndAlign(root, parent);
        EXPECT_EQ(root->get_transform()->get_parent(), parent->get_transform()) << NameOf(root);
        // The walk includes inactive objects, so the dropdown's hidden template is checked down to
        // its items. A list cloned from a template on another layer would land on that layer too.
        for (ManagedObject* object : SubtreeOf(root))
            EXPECT_EQ(object->get_layer(), kHudLayer) << NameOf(root) << ": " << NameOf(object);
    }
}

TEST_F(DefaultControlsTest, ANullParentLeavesTheObjectARootOnItsOwnLayer)
{
    ManagedObject* root = Make(&DefaultControls::CreateToggle);
    // Changes the root alone, which leaves root and children on different layers. That difference
    // lets the last check tell whether the call passed a layer down: the label would then be on 3
    // instead of 0.
    root->set_layer(3);
    DefaultControls::SetParentAndAlign(root, nullptr);
    EXPECT_EQ(root->get_transform()->get_parent(), nullptr);
    EXPECT_EQ(root->get_layer(), 3);
    EXPECT_EQ(ObjectAt(root, "Label")->get_layer(), 0) << "nothing was walked";
}
}

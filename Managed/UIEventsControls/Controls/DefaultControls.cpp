/*
 * Assembles UI controls as trees of game objects and registers the class and its sprite record
 * with the managed type system. A public factory method first makes sure the static sizes and
 * colours are set, then builds a root, attaches child objects, adds and wires components, and sets
 * the rects. CreateUIElementRoot and CreateUIObject make the objects, while the Factory helpers
 * add images and masks and set anchors. CreateDropdown and CreateScrollView reuse CreateScrollbar
 * and then rename, attach and re-anchor the bar it returns. Order matters in places: a rect can be
 * fetched only once its object has a RectTransform, and offsets have to be written after the
 * anchors they are measured from.
 */
#include "Managed/UIEventsControls/Controls/DefaultControls.h"

#include <initializer_list>

#include "Managed/EngineAPI/Components/RectTransform.h"
#include "Managed/EngineAPI/Components/Sprite.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/UIBase/UIImage.h"
#include "Managed/UIEventsControls/Controls/Button.h"
#include "Managed/UIEventsControls/Controls/Dropdown.h"
#include "Managed/UIEventsControls/Controls/InputField.h"
#include "Managed/UIEventsControls/Controls/OptionData.h"
#include "Managed/UIEventsControls/Controls/ScrollRect.h"
#include "Managed/UIEventsControls/Controls/Scrollbar.h"
#include "Managed/UIEventsControls/Controls/Slider.h"
#include "Managed/UIEventsControls/Controls/Toggle.h"
#include "Managed/UIGraphicsLayout/Images/Image.h"
#include "Managed/UIGraphicsLayout/Images/RawImage.h"
#include "Managed/UIGraphicsLayout/Masking/Mask.h"
#include "Managed/UIGraphicsLayout/Text/Text.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/SemanticChecks.h"
#include "Platform/Xelcor/TypeInitialization.h"

XELCOR_DEFINE_CLASS(OrvexEngine::UI::DefaultControls::Resources, OrvexEngine::UI::kUIImageName, "OrvexEngine.UI",
                    "DefaultControls/Resources", System::ValueType)
{
    using R = OrvexEngine::UI::DefaultControls::Resources;
    // Makes this a nested type of DefaultControls, matching the slash in the registered name.
    c.DeclaringClass<OrvexEngine::UI::DefaultControls>();
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    c.Field<&R::standard>("standard");
    c.Field<&R::background>("background");
    c.Field<&R::inputField>("inputField");
    c.Field<&R::knob>("knob");
    c.Field<&R::checkmark>("checkmark");
    c.Field<&R::dropdown>("dropdown");
    c.Field<&R::mask>("mask");
}

XELCOR_DEFINE_CLASS(OrvexEngine::UI::DefaultControls, OrvexEngine::UI::kUIImageName, "OrvexEngine.UI", "DefaultControls",
                    System::Object)
{
    using D = OrvexEngine::UI::DefaultControls;
    // Abstract together with sealed is how the managed type system marks a static class: it can be
    // neither instantiated nor derived from.
    c.Flags(kTypeAttributePublic | kTypeAttributeAbstract | kTypeAttributeSealed);
    // Registered so that EnsureInitialized can run it. The static fields below hold their real
    // values only after that.
    c.StaticConstructor(&D::StaticConstructor);
    c.StaticField<&D::s_ThickElementSize>("s_ThickElementSize", kFieldPrivate | kFieldInitOnly);
    c.StaticField<&D::s_ThinElementSize>("s_ThinElementSize", kFieldPrivate | kFieldInitOnly);
    c.StaticField<&D::s_ImageElementSize>("s_ImageElementSize", kFieldPrivate | kFieldInitOnly);
    c.StaticField<&D::s_DefaultSelectableColor>("s_DefaultSelectableColor", kFieldPrivate | kFieldInitOnly);
    c.StaticField<&D::s_PanelColor>("s_PanelColor", kFieldPrivate | kFieldInitOnly);
    c.StaticField<&D::s_TextColor>("s_TextColor", kFieldPrivate | kFieldInitOnly);
    c.Method<&D::CreatePanel>("CreatePanel");
    c.Method<&D::CreateButton>("CreateButton");
    c.Method<&D::CreateText>("CreateText");
    c.Method<&D::CreateImage>("CreateImage");
    c.Method<&D::CreateRawImage>("CreateRawImage");
    c.Method<&D::CreateSlider>("CreateSlider");
    c.Method<&D::CreateScrollbar>("CreateScrollbar");
    c.Method<&D::CreateToggle>("CreateToggle");
    c.Method<&D::CreateInputField>("CreateInputField");
    c.Method<&D::CreateDropdown>("CreateDropdown");
    c.Method<&D::CreateScrollView>("CreateScrollView");
    // The building steps are registered as private although the C++ struct leaves them public, so
    // managed reflection sees a narrower surface than C++ callers do.
    c.Method<&D::CreateUIElementRoot>("CreateUIElementRoot", kMethodPrivate);
    c.Method<&D::CreateUIObject>("CreateUIObject", kMethodPrivate);
    c.Method<&D::SetDefaultTextValues>("SetDefaultTextValues", kMethodPrivate);
    c.Method<&D::SetDefaultColorTransitionValues>("SetDefaultColorTransitionValues", kMethodPrivate);
    c.Method<&D::SetParentAndAlign>("SetParentAndAlign", kMethodPrivate);
    c.Method<&D::SetLayerRecursively>("SetLayerRecursively", kMethodPrivate);
}

namespace OrvexEngine::UI
{
// All six statics start zeroed, which means sizes of 0 by 0 and fully transparent colours. A
// method that reads them has to call EnsureInitialized first, or it would build an invisible
// control.
Vector2 DefaultControls::s_ThickElementSize{};
Vector2 DefaultControls::s_ThinElementSize{};
Vector2 DefaultControls::s_ImageElementSize{};
Color DefaultControls::s_DefaultSelectableColor{};
Color DefaultControls::s_PanelColor{};
Color DefaultControls::s_TextColor{};

namespace
{
// The factory's object names and default texts.
constexpr const char* kPanelName = "Panel";
constexpr const char* kButtonName = "Button";
// Names three different objects: the root of CreateText, the caption child of a button and the
// text child of an input field.
constexpr const char* kTextName = "Text";
constexpr const char* kImageName = "Image";
constexpr const char* kRawImageName = "RawImage";
constexpr const char* kSliderName = "Slider";
constexpr const char* kBackgroundName = "Background";
constexpr const char* kFillAreaName = "Fill Area";
constexpr const char* kFillName = "Fill";
constexpr const char* kHandleSlideAreaName = "Handle Slide Area";
constexpr const char* kHandleName = "Handle";
constexpr const char* kScrollbarName = "Scrollbar";
constexpr const char* kSlidingAreaName = "Sliding Area";
constexpr const char* kToggleName = "Toggle";
constexpr const char* kCheckmarkName = "Checkmark";
constexpr const char* kLabelName = "Label";
constexpr const char* kInputFieldName = "InputField";
constexpr const char* kPlaceholderName = "Placeholder";
constexpr const char* kDropdownName = "Dropdown";
constexpr const char* kArrowName = "Arrow";
constexpr const char* kTemplateName = "Template";
constexpr const char* kViewportName = "Viewport";
constexpr const char* kContentName = "Content";
constexpr const char* kItemName = "Item";
constexpr const char* kItemBackgroundName = "Item Background";
constexpr const char* kItemCheckmarkName = "Item Checkmark";
constexpr const char* kItemLabelName = "Item Label";
constexpr const char* kScrollViewName = "Scroll View";
// CreateScrollbar gives its root the same name each time, so a scroll view renames its two bars to
// tell them apart.
constexpr const char* kHorizontalScrollbarName = "Scrollbar Horizontal";
constexpr const char* kVerticalScrollbarName = "Scrollbar Vertical";
constexpr const char* kDefaultTextContent = "New Text";
constexpr const char* kPlaceholderPrompt = "Enter text...";
constexpr const char* kFirstOptionText = "Option A";
constexpr const char* kSecondOptionText = "Option B";
constexpr const char* kThirdOptionText = "Option C";

// Used for both width and height, so the scroll view root is a 200 by 200 square.
constexpr float kScrollViewSide = 200.0f;
constexpr float kScrollViewContentHeight = 300.0f;
constexpr float kTemplateHeight = 150.0f;
constexpr float kItemHeight = 20.0f;
// Negative, so the gap between the viewport and a scrollbar becomes an overlap of 3 units.
constexpr float kScrollbarSpacing = -3.0f;
// An opaque light grey, about 0.961 per channel.
constexpr float kItemBackgroundGrey = 245.0f / 255.0f;

System::String* FactoryText(const char* text) { return System::String::FromUtf8(text); }

// Gives null when the object's transform is not a RectTransform. Callers use the result unchecked,
// so the object must have been given a RectTransform beforehand, directly or through a component
// that brings one.
RectTransform* FactoryRectOf(GameObject* gameObject) { return xelcor::IsInstance<RectTransform>(gameObject->get_transform()); }

// The size delta is added to the span between the anchors. With anchors 0 to 1 across a parent 160
// wide, a delta of -20 gives a width of 140; with both anchors on one point the span is 0 and the
// delta is the size itself.
void FactoryPlace(RectTransform* rect, Vector2 anchorMin, Vector2 anchorMax, Vector2 sizeDelta)
{
    rect->set_anchorMin(anchorMin);
    rect->set_anchorMax(anchorMax);
    rect->set_sizeDelta(sizeDelta);
}

// Anchors on the parent's corners with a zero delta: the rect is as large as its parent and
// follows it when it is resized.
void FactoryStretch(RectTransform* rect) { FactoryPlace(rect, Vector2{0.0f, 0.0f}, Vector2{1.0f, 1.0f}, Vector2{0.0f, 0.0f}); }

// Offsets run from the anchor corners to the rect's corners, so on a stretched rect a positive
// minimum and a negative maximum both move the edge inwards. They replace the position and size
// delta set earlier, which is why callers set the anchors first and call this last.
void FactoryInset(RectTransform* rect, Vector2 offsetMin, Vector2 offsetMax)
{
    rect->set_edgeOffsetMin(offsetMin);
    rect->set_edgeOffsetMax(offsetMax);
}

Image* FactoryAddImage(GameObject* gameObject, Sprite* sprite, bool sliced, Color color)
{
    Image* image = gameObject->AddComponent<Image>();
    image->set_sprite(sprite);
    // When not sliced, the type is left as the new Image has it; nothing is reset here.
    if (sliced)
        image->set_type(Image::Type::Sliced);
    image->set_color(color);
    // Handed back so that the caller can make it the target graphic of a control.
    return image;
}

// The mask of a viewport clips without drawing its sliced mask sprite.
void FactoryAddHiddenMask(GameObject* viewport, Sprite* maskSprite)
{
    viewport->AddComponent<Mask>()->set_showMaskGraphic(false);
    // The mask takes its shape from the graphic on its own object, so the viewport needs this
    // image even though it is not shown.
    Image* image = viewport->AddComponent<Image>();
    image->set_sprite(maskSprite);
    image->set_type(Image::Type::Sliced);
}

// A scrollbar turned to run bottom to top along the right edge of its parent, its layout flipped
// with it, full height.
void FactoryStandVerticalScrollbar(GameObject* scrollbar)
{
    // Has to come before the size is read below. Flipping the layout turns the 160 by 20 bar into
    // 20 by 160, so the x kept at the end is the thickness of 20 and not the length of 160.
    scrollbar->GetComponent<Scrollbar>()->SetDirection(Scrollbar::ScrollbarDirection::BottomToTop, true);
    RectTransform* rect = FactoryRectOf(scrollbar);
    rect->set_anchorMin(Vector2{1.0f, 0.0f});
    rect->set_anchorMax(Vector2{1.0f, 1.0f});
    rect->set_pivot(Vector2{1.0f, 1.0f});
    // With the anchors spanning the full height, a y delta of 0 makes the bar exactly as tall as
    // its parent, while x stays an absolute width because both anchors have x = 1.
    rect->set_sizeDelta(Vector2{rect->get_sizeDelta().x, 0.0f});
}

// Lays the bar along the bottom edge at the parent's full width and keeps its height of 20. The
// direction is not touched, so the bar runs the way CreateScrollbar left it.
void FactoryLayHorizontalScrollbar(GameObject* scrollbar)
{
    RectTransform* rect = FactoryRectOf(scrollbar);
    rect->set_anchorMin(Vector2{0.0f, 0.0f});
    rect->set_anchorMax(Vector2{1.0f, 0.0f});
    rect->set_pivot(Vector2{0.0f, 0.0f});
    rect->set_sizeDelta(Vector2{0.0f, rect->get_sizeDelta().y});
}
}

// Fills the statics that the factory methods read. It runs through EnsureInitialized and is not
// called directly here.
void DefaultControls::StaticConstructor()
{
    s_ThickElementSize = Vector2{160.0f, 30.0f};
    s_ThinElementSize = Vector2{160.0f, 20.0f};
    s_ImageElementSize = Vector2{100.0f, 100.0f};
    s_DefaultSelectableColor = Color{1.0f, 1.0f, 1.0f, 1.0f};
    // Partly transparent, so what lies behind a panel or a scroll view shows through.
    s_PanelColor = Color{1.0f, 1.0f, 1.0f, 0.392f};
    // A dark grey, 50 / 255 or about 0.196 per channel, fully opaque.
    s_TextColor = Color{50.0f / 255.0f, 50.0f / 255.0f, 50.0f / 255.0f, 1.0f};
}

// The size goes in as a size delta. The new object has no parent for its anchors to span, so the
// delta is its actual size until the caller attaches it somewhere.
GameObject* DefaultControls::CreateUIElementRoot(System::String* name, Vector2 size)
{
    auto* root = xelcor::New<GameObject>(name);
    root->AddComponent<RectTransform>()->set_sizeDelta(size);
    return root;
}

GameObject* DefaultControls::CreateUIObject(System::String* name, GameObject* parent)
{
    auto* gameObject = xelcor::New<GameObject>(name);
    // Added before the object is attached, so it enters the hierarchy with a rect transform and
    // FactoryRectOf works on it straight away.
    gameObject->AddComponent<RectTransform>();
    SetParentAndAlign(gameObject, parent);
    return gameObject;
}

// Sets the colour and nothing else. Alignment, rich text and font style are left to the caller,
// which may set them before or after this call.
void DefaultControls::SetDefaultTextValues(Text* text)
{
    xelcor::EnsureInitialized<DefaultControls>();
    xelcor::NullCheck(text)->set_color(s_TextColor);
}

// The factory's greys for the highlighted, pressed and disabled looks are prepared but stored
// nowhere: a control keeps the colour block it was constructed with, so one made here looks and
// reacts like one added by hand.
void DefaultControls::SetDefaultColorTransitionValues(Selectable* selectable)
{
    ColorBlock colors = xelcor::NullCheck(selectable)->get_colors();
    colors.m_HighlightedColor = Color{0.882f, 0.882f, 0.882f, 1.0f};
    colors.m_PressedColor = Color{0.698f, 0.698f, 0.698f, 1.0f};
    colors.m_DisabledColor = Color{0.521f, 0.521f, 0.521f, 1.0f};
}

void DefaultControls::SetParentAndAlign(GameObject* child, GameObject* parent)
{
    // Tested before the child is looked at, so a null child goes unnoticed when there is no parent
    // and fails the null check only when there is one.
    if (!OrvexEngine::Object::op_Implicit(parent))
        return;
    xelcor::NullCheck(child)->get_transform()->SetParent(parent->get_transform(), false);
    // Recursion matters when the child already has descendants: attaching a finished scrollbar
    // relayers three objects, namely its root, the sliding area and the handle. For a fresh object
    // from CreateUIObject it touches just that one.
    SetLayerRecursively(child, parent->get_layer());
}

void DefaultControls::SetLayerRecursively(GameObject* gameObject, int32_t layer)
{
    gameObject->set_layer(layer);
    Transform* transform = gameObject->get_transform();
    // Depth first, with the parent's layer set before its children's. The call depth equals the
    // depth of the hierarchy.
    for (int32_t i = 0; i < transform->get_childCount(); ++i)
        SetLayerRecursively(transform->GetChild(i)->get_gameObject(), layer);
}

GameObject* DefaultControls::CreatePanel(Resources resources)
{
    xelcor::EnsureInitialized<DefaultControls>();
    // The thick size is only a starting value. The stretched anchors and zero delta below replace
    // it, so the panel fills whatever parent it is given.
    GameObject* panel = CreateUIElementRoot(FactoryText(kPanelName), s_ThickElementSize);
    RectTransform* rect = FactoryRectOf(panel);
    rect->set_anchorMin(Vector2{0.0f, 0.0f});
    rect->set_anchorMax(Vector2{1.0f, 1.0f});
    rect->set_anchoredPosition(Vector2{0.0f, 0.0f});
    rect->set_sizeDelta(Vector2{0.0f, 0.0f});
    FactoryAddImage(panel, resources.background, true, s_PanelColor);
    return panel;
}

GameObject* DefaultControls::CreateButton(Resources resources)
{
    xelcor::EnsureInitialized<DefaultControls>();
    // One string serves both as the object's name and as the visible caption.
    System::String* buttonName = FactoryText(kButtonName);
    GameObject* buttonRoot = CreateUIElementRoot(buttonName, s_ThickElementSize);
    // The label's Text brings its rect transform.
    auto* label = xelcor::New<GameObject>(FactoryText(kTextName));
    SetParentAndAlign(label, buttonRoot);

    // The image is already on the root when Button is added. No target graphic is assigned
    // explicitly here, unlike for the slider, scrollbar, toggle and dropdown.
    FactoryAddImage(buttonRoot, resources.standard, true, s_DefaultSelectableColor);
    Button* button = buttonRoot->AddComponent<Button>();
    SetDefaultColorTransitionValues(button);

    Text* text = label->AddComponent<Text>();
    text->set_text(buttonName);
    text->set_alignment(TextAnchor::MiddleCenter);
    SetDefaultTextValues(text);
    // Must stay after the Text is added: the label was made without CreateUIObject, so before that
    // it has no rect transform and FactoryRectOf would give null.
    FactoryStretch(FactoryRectOf(label));
    return buttonRoot;
}

// Uses no sprite; the unnamed parameter keeps the signature the same as that of the other factory
// methods.
GameObject* DefaultControls::CreateText(Resources)
{
    xelcor::EnsureInitialized<DefaultControls>();
    GameObject* root = CreateUIElementRoot(FactoryText(kTextName), s_ThickElementSize);
    Text* text = root->AddComponent<Text>();
    text->set_text(FactoryText(kDefaultTextContent));
    SetDefaultTextValues(text);
    return root;
}

GameObject* DefaultControls::CreateImage(Resources)
{
    xelcor::EnsureInitialized<DefaultControls>();
    GameObject* root = CreateUIElementRoot(FactoryText(kImageName), s_ImageElementSize);
    // No sprite or colour is assigned, so the image keeps the values it is constructed with.
    root->AddComponent<Image>();
    return root;
}

GameObject* DefaultControls::CreateRawImage(Resources)
{
    xelcor::EnsureInitialized<DefaultControls>();
    GameObject* root = CreateUIElementRoot(FactoryText(kRawImageName), s_ImageElementSize);
    root->AddComponent<RawImage>();
    return root;
}

GameObject* DefaultControls::CreateSlider(Resources resources)
{
    xelcor::EnsureInitialized<DefaultControls>();
    GameObject* root = CreateUIElementRoot(FactoryText(kSliderName), s_ThinElementSize);
    // Siblings are drawn in the order they are attached, so the background comes first, the fill
    // lies over it and the handle lies on top. Reordering these calls would change what covers
    // what.
    GameObject* background = CreateUIObject(FactoryText(kBackgroundName), root);
    GameObject* fillArea = CreateUIObject(FactoryText(kFillAreaName), root);
    GameObject* fill = CreateUIObject(FactoryText(kFillName), fillArea);
    GameObject* handleArea = CreateUIObject(FactoryText(kHandleSlideAreaName), root);
    GameObject* handle = CreateUIObject(FactoryText(kHandleName), handleArea);

    FactoryAddImage(background, resources.background, true, s_DefaultSelectableColor);
    // The track takes the middle half of the height: in a root 20 high it runs from 5 to 15 and is
    // 10 high.
    FactoryPlace(FactoryRectOf(background), Vector2{0.0f, 0.25f}, Vector2{1.0f, 0.75f}, Vector2{0.0f, 0.0f});

    RectTransform* fillAreaRect = FactoryRectOf(fillArea);
    // In a root 160 wide the area is 160 - 20 = 140 wide. Centred it would run from 10 to 150; the
    // shift of -5 below moves it to 5 to 145, leaving more room on the right, where the handle
    // ends.
    FactoryPlace(fillAreaRect, Vector2{0.0f, 0.25f}, Vector2{1.0f, 0.75f}, Vector2{-20.0f, 0.0f});
    fillAreaRect->set_anchoredPosition(Vector2{-5.0f, 0.0f});

    FactoryAddImage(fill, resources.standard, true, s_DefaultSelectableColor);
    // Adds 10 to the width the fill gets from its anchors, 5 on each side of a centred pivot, so a
    // full bar covers 0 to 150 in the default root.
    FactoryRectOf(fill)->set_sizeDelta(Vector2{10.0f, 0.0f});

    // Leaves half a handle free at each end. In a root 160 wide the area runs from 10 to 150, so a
    // handle 20 wide centred on either end just reaches the root's edge at 0 or 160.
    FactoryPlace(FactoryRectOf(handleArea), Vector2{0.0f, 0.0f}, Vector2{1.0f, 1.0f}, Vector2{-20.0f, 0.0f});

    Image* handleImage = FactoryAddImage(handle, resources.knob, false, s_DefaultSelectableColor);
    FactoryRectOf(handle)->set_sizeDelta(Vector2{20.0f, 0.0f});

    Slider* slider = root->AddComponent<Slider>();
    // The parts are handed over once their objects, images and sizes exist. The handle's image is
    // the target graphic, so state changes show on the knob and not on the track.
    slider->set_fillRect(FactoryRectOf(fill));
    slider->set_handleRect(FactoryRectOf(handle));
    slider->set_targetGraphic(handleImage);
    slider->set_direction(Slider::SliderDirection::LeftToRight);
    SetDefaultColorTransitionValues(slider);
    return root;
}

GameObject* DefaultControls::CreateScrollbar(Resources resources)
{
    xelcor::EnsureInitialized<DefaultControls>();
    GameObject* root = CreateUIElementRoot(FactoryText(kScrollbarName), s_ThinElementSize);
    GameObject* slidingArea = CreateUIObject(FactoryText(kSlidingAreaName), root);
    GameObject* handle = CreateUIObject(FactoryText(kHandleName), slidingArea);

    FactoryAddImage(root, resources.background, true, s_DefaultSelectableColor);
    Image* handleImage = FactoryAddImage(handle, resources.standard, true, s_DefaultSelectableColor);

    // The area is smaller than the root by the 20 that the handle adds back. In a 160 by 20 root
    // it is 140 by 0, and a handle spanning all of it comes out at 160 by 20. The two values have
    // to change together, or the handle would overrun the bar or stop short of its ends.
    FactoryPlace(FactoryRectOf(slidingArea), Vector2{0.0f, 0.0f}, Vector2{1.0f, 1.0f}, Vector2{-20.0f, -20.0f});
    FactoryRectOf(handle)->set_sizeDelta(Vector2{20.0f, 20.0f});

    Scrollbar* scrollbar = root->AddComponent<Scrollbar>();
    scrollbar->set_handleRect(FactoryRectOf(handle));
    scrollbar->set_targetGraphic(handleImage);
    SetDefaultColorTransitionValues(scrollbar);
    return root;
}

GameObject* DefaultControls::CreateToggle(Resources resources)
{
    xelcor::EnsureInitialized<DefaultControls>();
    System::String* toggleName = FactoryText(kToggleName);
    GameObject* root = CreateUIElementRoot(toggleName, s_ThinElementSize);
    GameObject* background = CreateUIObject(FactoryText(kBackgroundName), root);
    // A child of the box and not of the root, so the tick moves with the box.
    GameObject* checkmark = CreateUIObject(FactoryText(kCheckmarkName), background);
    GameObject* label = CreateUIObject(FactoryText(kLabelName), root);

    Toggle* toggle = root->AddComponent<Toggle>();
    toggle->set_isOn(true);
    Image* backgroundImage = FactoryAddImage(background, resources.standard, true, s_DefaultSelectableColor);
    Image* checkmarkImage = checkmark->AddComponent<Image>();
    checkmarkImage->set_sprite(resources.checkmark);
    Text* labelText = label->AddComponent<Text>();
    labelText->set_text(toggleName);
    SetDefaultTextValues(labelText);

    // A plain field, so no setter code runs with this assignment, unlike the target graphic on the
    // next line.
    toggle->checkGraphic = checkmarkImage;
    toggle->set_targetGraphic(backgroundImage);
    SetDefaultColorTransitionValues(toggle);

    RectTransform* backgroundRect = FactoryRectOf(background);
    // Both anchors sit on the root's top left corner, so the box is a fixed 20 by 20. With a
    // centred pivot, the position (10, -10) puts its corner exactly on the root's corner.
    FactoryPlace(backgroundRect, Vector2{0.0f, 1.0f}, Vector2{0.0f, 1.0f}, Vector2{20.0f, 20.0f});
    backgroundRect->set_anchoredPosition(Vector2{10.0f, -10.0f});

    RectTransform* checkmarkRect = FactoryRectOf(checkmark);
    FactoryPlace(checkmarkRect, Vector2{0.5f, 0.5f}, Vector2{0.5f, 0.5f}, Vector2{20.0f, 20.0f});
    checkmarkRect->set_anchoredPosition(Vector2{0.0f, 0.0f});

    RectTransform* labelRect = FactoryRectOf(label);
    labelRect->set_anchorMin(Vector2{0.0f, 0.0f});
    labelRect->set_anchorMax(Vector2{1.0f, 1.0f});
    // The label starts at x = 23, which is 3 units right of the 20 wide box. In the 160 by 20 root
    // it is 160 - 23 - 5 = 132 wide and 20 - 1 - 2 = 17 high.
    FactoryInset(labelRect, Vector2{23.0f, 1.0f}, Vector2{-5.0f, -2.0f});
    return root;
}

// The placeholder is made before the text, and takes the text's colour at half its alpha once the
// text has its default values.
GameObject* DefaultControls::CreateInputField(Resources resources)
{
    xelcor::EnsureInitialized<DefaultControls>();
    GameObject* root = CreateUIElementRoot(FactoryText(kInputFieldName), s_ThickElementSize);
    GameObject* placeholder = CreateUIObject(FactoryText(kPlaceholderName), root);
    GameObject* textObject = CreateUIObject(FactoryText(kTextName), root);

    FactoryAddImage(root, resources.inputField, true, s_DefaultSelectableColor);
    InputField* inputField = root->AddComponent<InputField>();
    SetDefaultColorTransitionValues(inputField);

    Text* text = textObject->AddComponent<Text>();
    text->set_text(FactoryText(""));
    // Typed markup is shown as the characters entered and is not interpreted as formatting.
    text->set_supportRichText(false);
    SetDefaultTextValues(text);

    Text* placeholderText = placeholder->AddComponent<Text>();
    placeholderText->set_text(FactoryText(kPlaceholderPrompt));
    placeholderText->set_fontStyle(FontStyle::Italic);
    // Read back from the text, so this has to follow SetDefaultTextValues. The alpha of 1 becomes
    // 0.5 while the grey stays the same.
    Color placeholderColor = text->get_color();
    placeholderColor.a *= 0.5f;
    placeholderText->set_color(placeholderColor);

    // Both get the same rect, so the prompt stands exactly where typed text will appear: 140 by 17
    // inside the 160 by 30 root.
    for (GameObject* inset : {textObject, placeholder})
    {
        RectTransform* rect = FactoryRectOf(inset);
        FactoryStretch(rect);
        FactoryInset(rect, Vector2{10.0f, 6.0f}, Vector2{-10.0f, -7.0f});
    }

    inputField->set_textComponent(text);
    inputField->set_placeholder(placeholderText);
    return root;
}

// The objects first, then the scrollbar placed at once, then the components, then the other
// placements; the template is deactivated last so that the list is built from it only on Show.
GameObject* DefaultControls::CreateDropdown(Resources resources)
{
    xelcor::EnsureInitialized<DefaultControls>();
    GameObject* root = CreateUIElementRoot(FactoryText(kDropdownName), s_ThickElementSize);
    GameObject* label = CreateUIObject(FactoryText(kLabelName), root);
    GameObject* arrow = CreateUIObject(FactoryText(kArrowName), root);
    GameObject* templateObject = CreateUIObject(FactoryText(kTemplateName), root);
    GameObject* viewport = CreateUIObject(FactoryText(kViewportName), templateObject);
    GameObject* content = CreateUIObject(FactoryText(kContentName), viewport);
    GameObject* item = CreateUIObject(FactoryText(kItemName), content);
    GameObject* itemBackground = CreateUIObject(FactoryText(kItemBackgroundName), item);
    GameObject* itemCheckmark = CreateUIObject(FactoryText(kItemCheckmarkName), item);
    GameObject* itemLabel = CreateUIObject(FactoryText(kItemLabelName), item);

    GameObject* scrollbar = CreateScrollbar(resources);
    scrollbar->set_name(FactoryText(kScrollbarName));
    // Attached after the viewport, so the bar is the later sibling and is drawn over it. This also
    // passes the template's layer on to the whole scrollbar.
    SetParentAndAlign(scrollbar, templateObject);
    FactoryStandVerticalScrollbar(scrollbar);

    Image* itemBackgroundImage = itemBackground->AddComponent<Image>();
    // No sprite is set, so the row background is a plain grey fill.
    itemBackgroundImage->set_color(Color{kItemBackgroundGrey, kItemBackgroundGrey, kItemBackgroundGrey, 1.0f});
    Image* itemCheckmarkImage = itemCheckmark->AddComponent<Image>();
    itemCheckmarkImage->set_sprite(resources.checkmark);
    Text* itemLabelText = itemLabel->AddComponent<Text>();
    SetDefaultTextValues(itemLabelText);
    itemLabelText->set_alignment(TextAnchor::MiddleLeft);

    Toggle* itemToggle = item->AddComponent<Toggle>();
    // The toggle sits on the item and works on the item's own children: the background shows its
    // state and the checkmark its on value.
    itemToggle->set_targetGraphic(itemBackgroundImage);
    itemToggle->checkGraphic = itemCheckmarkImage;
    itemToggle->set_isOn(true);

    FactoryAddImage(templateObject, resources.standard, true, s_DefaultSelectableColor);
    ScrollRect* templateScroll = templateObject->AddComponent<ScrollRect>();
    templateScroll->set_content(FactoryRectOf(content));
    templateScroll->set_viewport(FactoryRectOf(viewport));
    // Rows are as wide as the content, so only vertical scrolling is used and only a vertical bar
    // is connected.
    templateScroll->set_horizontal(false);
    templateScroll->set_movementType(ScrollRect::MovementType::Clamped);
    templateScroll->set_verticalScrollbar(scrollbar->GetComponent<Scrollbar>());
    templateScroll->set_verticalBarVisibility(ScrollRect::BarVisibility::AutoHideAndExpandView);
    templateScroll->set_verticalScrollbarSpacing(kScrollbarSpacing);

    FactoryAddHiddenMask(viewport, resources.mask);

    Text* labelText = label->AddComponent<Text>();
    SetDefaultTextValues(labelText);
    labelText->set_alignment(TextAnchor::MiddleLeft);

    arrow->AddComponent<Image>()->set_sprite(resources.dropdown);

    Image* rootImage = FactoryAddImage(root, resources.standard, true, s_DefaultSelectableColor);
    Dropdown* dropdown = root->AddComponent<Dropdown>();
    dropdown->set_targetGraphic(rootImage);
    SetDefaultColorTransitionValues(dropdown);
    dropdown->set_template(FactoryRectOf(templateObject));
    dropdown->set_captionText(labelText);
    dropdown->set_itemText(itemLabelText);

    // The same string becomes the sample text of the item and the first option, so the template
    // row shows a real entry.
    System::String* firstOption = FactoryText(kFirstOptionText);
    itemLabelText->set_text(firstOption);
    OptionDataList::Options* options = dropdown->get_options();
    options->Add(OptionData::New(firstOption, nullptr));
    options->Add(OptionData::New(FactoryText(kSecondOptionText), nullptr));
    options->Add(OptionData::New(FactoryText(kThirdOptionText), nullptr));
    // Called after the caption text is connected and the options are added, since the refresh
    // needs both to show the current option.
    dropdown->RefreshShownValue();

    RectTransform* labelRect = FactoryRectOf(label);
    FactoryStretch(labelRect);
    // In the 160 by 30 root the label runs from x = 10 to 135, which is exactly where the 20 wide
    // arrow, centred at 145, begins.
    FactoryInset(labelRect, Vector2{10.0f, 6.0f}, Vector2{-25.0f, -7.0f});

    RectTransform* arrowRect = FactoryRectOf(arrow);
    FactoryPlace(arrowRect, Vector2{1.0f, 0.5f}, Vector2{1.0f, 0.5f}, Vector2{20.0f, 20.0f});
    arrowRect->set_anchoredPosition(Vector2{-15.0f, 0.0f});

    RectTransform* templateRect = FactoryRectOf(templateObject);
    // Anchored to the root's bottom edge at the root's width, with the height as an absolute 150.
    // With the pivot on its top edge and a y position of 2, the list hangs downwards and overlaps
    // the root by 2 units.
    FactoryPlace(templateRect, Vector2{0.0f, 0.0f}, Vector2{1.0f, 0.0f}, Vector2{0.0f, kTemplateHeight});
    templateRect->set_pivot(Vector2{0.5f, 1.0f});
    templateRect->set_anchoredPosition(Vector2{0.0f, 2.0f});

    RectTransform* viewportRect = FactoryRectOf(viewport);
    // Takes 18 units off the width. Because the pivot below is at the top left, the whole gap
    // appears on the right, beside the scrollbar.
    FactoryPlace(viewportRect, Vector2{0.0f, 0.0f}, Vector2{1.0f, 1.0f}, Vector2{-18.0f, 0.0f});
    viewportRect->set_pivot(Vector2{0.0f, 1.0f});

    RectTransform* contentRect = FactoryRectOf(content);
    // Fixed to the top of the viewport and 28 high. The item, 20 high and centred in it, leaves 4
    // units free above and below.
    FactoryPlace(contentRect, Vector2{0.0f, 1.0f}, Vector2{1.0f, 1.0f}, Vector2{0.0f, 28.0f});
    contentRect->set_pivot(Vector2{0.5f, 1.0f});
    contentRect->set_anchoredPosition(Vector2{0.0f, 0.0f});

    FactoryPlace(FactoryRectOf(item), Vector2{0.0f, 0.5f}, Vector2{1.0f, 0.5f}, Vector2{0.0f, kItemHeight});

    FactoryStretch(FactoryRectOf(itemBackground));

    RectTransform* itemCheckmarkRect = FactoryRectOf(itemCheckmark);
    FactoryPlace(itemCheckmarkRect, Vector2{0.0f, 0.5f}, Vector2{0.0f, 0.5f}, Vector2{20.0f, 20.0f});
    itemCheckmarkRect->set_anchoredPosition(Vector2{10.0f, 0.0f});

    RectTransform* itemLabelRect = FactoryRectOf(itemLabel);
    FactoryStretch(itemLabelRect);
    // The text starts at x = 20, where the checkmark, 20 wide and centred at 10, ends.
    FactoryInset(itemLabelRect, Vector2{20.0f, 1.0f}, Vector2{-10.0f, -2.0f});

    // Only the template's own flag changes; the objects beneath it become inactive through their
    // parent and keep their own flags.
    templateObject->SetActive(false);
    return root;
}

GameObject* DefaultControls::CreateScrollView(Resources resources)
{
    xelcor::EnsureInitialized<DefaultControls>();
    GameObject* root = CreateUIElementRoot(FactoryText(kScrollViewName), Vector2{kScrollViewSide, kScrollViewSide});
    GameObject* viewport = CreateUIObject(FactoryText(kViewportName), root);
    GameObject* content = CreateUIObject(FactoryText(kContentName), viewport);

    // Two separate bars are built, one per axis. Each is attached before it is laid out, and the
    // vertical one is also turned by its layout helper.
    GameObject* horizontalScrollbar = CreateScrollbar(resources);
    horizontalScrollbar->set_name(FactoryText(kHorizontalScrollbarName));
    SetParentAndAlign(horizontalScrollbar, root);
    FactoryLayHorizontalScrollbar(horizontalScrollbar);

    GameObject* verticalScrollbar = CreateScrollbar(resources);
    verticalScrollbar->set_name(FactoryText(kVerticalScrollbarName));
    SetParentAndAlign(verticalScrollbar, root);
    FactoryStandVerticalScrollbar(verticalScrollbar);

    RectTransform* viewportRect = FactoryRectOf(viewport);
    FactoryStretch(viewportRect);
    // With the pivot at the top left, any reduction of the viewport's size to make room for a bar
    // comes off the right and bottom, which are the edges where the bars lie.
    viewportRect->set_pivot(Vector2{0.0f, 1.0f});

    RectTransform* contentRect = FactoryRectOf(content);
    // As wide as the viewport and 300 high. Against a viewport 200 high that leaves 100 units to
    // scroll vertically and none horizontally until the content is widened.
    FactoryPlace(contentRect, Vector2{0.0f, 1.0f}, Vector2{1.0f, 1.0f}, Vector2{0.0f, kScrollViewContentHeight});
    contentRect->set_pivot(Vector2{0.0f, 1.0f});

    ScrollRect* scrollRect = root->AddComponent<ScrollRect>();
    scrollRect->set_content(contentRect);
    scrollRect->set_viewport(viewportRect);
    scrollRect->set_horizontalScrollbar(horizontalScrollbar->GetComponent<Scrollbar>());
    scrollRect->set_verticalScrollbar(verticalScrollbar->GetComponent<Scrollbar>());
    // Both bars hide when they are not needed and give their space back to the viewport, so the
    // viewport's rect set above is a starting value.
    scrollRect->set_horizontalBarVisibility(ScrollRect::BarVisibility::AutoHideAndExpandView);
    scrollRect->set_verticalBarVisibility(ScrollRect::BarVisibility::AutoHideAndExpandView);
    scrollRect->set_horizontalScrollbarSpacing(kScrollbarSpacing);
    scrollRect->set_verticalScrollbarSpacing(kScrollbarSpacing);

    FactoryAddImage(root, resources.background, true, s_PanelColor);
    FactoryAddHiddenMask(viewport, resources.mask);
    return root;
}
}

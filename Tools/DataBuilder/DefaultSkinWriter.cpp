/*
 * Builds the default GUI skin in memory and adds it, with the script object it refers to, to the
 * built-in resources file. WriteDefaultSkin drives the work: FillSkinStyles gives twenty styles a
 * common base look and then adjusts them control by control, and the Transfer methods fix the
 * names and order in which the fields are stored. Images, font and script are named through a
 * lookup from name and class to local ID, and ReferenceTo turns each hit into an instance ID that
 * the file maps back to that local ID. The style slots are tied together by position alone, so the
 * field names, the slot enum and the style names must keep one order.
 */
#include "Tools/DataBuilder/DefaultSkinWriter.h"

#include <string>

#include "Runtime/CoreServices/Color/ColorRGBA.h"
#include "Tools/DataBuilder/SerializedFileBuilder.h"
#include "Tools/DataBuilder/StoredGUIStyle.h"
#include "Tools/DataBuilder/StoredSceneObjects.h"

namespace
{
// The class is half of the lookup key, so a name asked for under the wrong class is a different
// request. The first two IDs are also recorded with the objects that are added to the file.
constexpr int kSkinMonoBehaviourClassID = 114;
constexpr int kSkinMonoScriptClassID = 115;
constexpr int kSkinTextureClassID = 28;
constexpr int kSkinFontClassID = 128;
// The skin stores its script's own layout, so it gets a type of its own.
constexpr int32_t kSkinScriptTypeID = -1;
// Made-up instance IDs for the skin's references, each mapped to its built-in local ID.
constexpr int kSkinReferenceBase = 0x3E000000;

// The key under which the skin's local ID is looked up; the stored object itself is named plain
// GameSkin.
constexpr const char kSkinResourceName[] = "GameSkin/GameSkin.guiskin";
constexpr const char kSkinScriptName[] = "GUISkin";

// The managed skin's stored fields of its twenty style slots, in its field order.
const char* const kSkinStyleFields[] = {
    "m_box", "m_button", "m_toggle", "m_label", "m_textField", "m_textArea", "m_window",
    "m_horizontalSlider", "m_horizontalSliderThumb", "m_verticalSlider", "m_verticalSliderThumb",
    "m_horizontalScrollbar", "m_horizontalScrollbarThumb", "m_horizontalScrollbarLeftButton",
    "m_horizontalScrollbarRightButton", "m_verticalScrollbar", "m_verticalScrollbarThumb",
    "m_verticalScrollbarUpButton", "m_verticalScrollbarDownButton", "m_ScrollView",
};
// Derived from the field list, so the style array and the loops follow its length. The slot enum
// and the style names in FillSkinStyles have to be extended by hand.
constexpr int kSkinStyleCount = int(sizeof(kSkinStyleFields) / sizeof(kSkinStyleFields[0]));

// The managed GUISettings as a nested script class stores it.
struct StoredGUISettings
{
    uint8_t m_DoubleClickSelectsWord = 1;
    uint8_t m_TripleClickSelectsLine = 1;
    ColorRGBA m_CursorColor = ColorRGBA(1, 1, 1, 1);
    float m_CursorFlashSpeed = -1.0f;
    ColorRGBA m_SelectionColor = ColorRGBA(0.5f, 0.5f, 1.0f, 1.0f);

    static const char* GetTypeString() { return "GUISettings"; }
    // The order of these calls is the stored order of the fields, and the strings are the names
    // they are stored under. Only the two one-byte flags ask for alignment.
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_DoubleClickSelectsWord, "m_DoubleClickSelectsWord", kMetaFlagAlignBytes);
        transfer.Transfer(m_TripleClickSelectsLine, "m_TripleClickSelectsLine", kMetaFlagAlignBytes);
        transfer.Transfer(m_CursorColor, "m_CursorColor");
        transfer.Transfer(m_CursorFlashSpeed, "m_CursorFlashSpeed");
        transfer.Transfer(m_SelectionColor, "m_SelectionColor");
    }
};

// A string literal cannot be a template argument, so the type name needs a named array with static
// storage.
inline constexpr char kSkinFontReferenceType[] = "PPtr<$Font>";

// A script object of the managed GUISkin: the script component's own fields, then the skin's.
struct StoredGUISkin
{
    // Transferred by calling its Transfer directly, without a field name, so its fields lie at the
    // skin's own level and not in a nested struct.
    StoredMonoBehaviour behaviour;
    // An instance ID from ReferenceTo, or 0 for no font.
    int32_t font = 0;
    // Entry i is stored under kSkinStyleFields[i].
    StoredGUIStyle styles[kSkinStyleCount];
    // WriteDefaultSkin leaves this empty, but the field is still transferred and so keeps its
    // place in the layout.
    std::vector<StoredGUIStyle> customStyles;
    StoredGUISettings settings;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        behaviour.Transfer(transfer);
        // The wrapper gives the plain integer the stored type of a font reference. It holds a copy
        // made just for this call.
        StoredGUIReference<kSkinFontReferenceType> fontReference{font};
        transfer.Transfer(fontReference, "m_Font");
        for (int i = 0; i < kSkinStyleCount; ++i)
            transfer.Transfer(styles[i], kSkinStyleFields[i]);
        transfer.Transfer(customStyles, "m_CustomStyles");
        transfer.Transfer(settings, "m_Settings");
    }
};

// A made-up instance ID that the file maps to the built-in object of that name and class.
int ReferenceTo(SerializedFileBuilder& file, const BuiltinLocalIDLookup& localIDOf, const std::string& name, int classID)
{
    // A local ID of 0 means that the lookup has no such object. The caller then gets reference 0
    // and nothing is mapped, so a missing image or font does not stop the build.
    const int64_t localID = localIDOf(name, classID);
    if (localID == 0)
        return 0;
    // Local ID 10, for example, becomes 0x3E00000A. The sum fits an int only for local IDs up to
    // 0x41FFFFFF. Asking twice for one object gives the same reference and repeats the same
    // mapping, as happens with the thumb images that both sliders share.
    const int reference = kSkinReferenceBase + int(localID);
    file.MapInstanceID(reference, 0, localID);
    return reference;
}

// The skin's references: its images, font and script, each at its built-in local ID.
struct SkinReferences
{
    // Both members are borrowed, so the builder and the lookup must outlive this object. The
    // methods are const yet still add mappings to the file, since the reference leads to a builder
    // that can be changed.
    SerializedFileBuilder& file;
    const BuiltinLocalIDLookup& localIDOf;

    // Adds the resource folder, so "box.png" is looked up as "GameSkin/box.png"; To passes its
    // name on as it stands.
    int Image(const char* fileName) const { return ReferenceTo(file, localIDOf, std::string("GameSkin/") + fileName, kSkinTextureClassID); }
    int To(const char* name, int classID) const { return ReferenceTo(file, localIDOf, name, classID); }
};

// The look every control shares: light text, a little room around and inside.
StoredGUIStyle ControlStyle(const char* name)
{
    StoredGUIStyle style;
    style.name = name;
    // Every state gets the colour, including those that are given no background later, so text
    // looks the same in each state until a control overrides it.
    for (StoredGUIStyleState& state : style.states)
        state.textColor = ColorRGBA(0.9f, 0.9f, 0.9f, 1.0f);
    style.offsets[StoredGUIStyle::kMargin] = RectOffset{4, 4, 4, 4};
    style.offsets[StoredGUIStyle::kPadding] = RectOffset{4, 4, 4, 4};
    return style;
}

void SetStates(const SkinReferences& references, StoredGUIStyle& style, std::initializer_list<std::pair<int, const char*>> images)
{
    // Changes only the background, so text colours set before or after this call are kept. States
    // that are not listed stay as they were. The state is used directly as an index and must be
    // one of the style's own state constants.
    for (const auto& [state, fileName] : images)
        style.states[state].background = references.Image(fileName);
}

void SetPanelBorder(StoredGUIStyle& style, int32_t border)
{
    style.offsets[StoredGUIStyle::kBorder] = RectOffset{border, border, border, border};
}

// The array must have room for kSkinStyleCount styles; whatever it held is overwritten.
void FillSkinStyles(const SkinReferences& file, StoredGUIStyle* styles)
{
    // The values are indexes into styles and must follow kSkinStyleFields: kWindow is 6, which is
    // "m_window" there and "window" in the names below.
    enum Slot
    {
        kBox, kButton, kToggle, kLabel, kTextField, kTextArea, kWindow, kHorizontalSlider, kHorizontalSliderThumb,
        kVerticalSlider, kVerticalSliderThumb, kHorizontalScrollbar, kHorizontalScrollbarThumb,
        kHorizontalScrollbarLeftButton, kHorizontalScrollbarRightButton, kVerticalScrollbar, kVerticalScrollbarThumb,
        kVerticalScrollbarUpButton, kVerticalScrollbarDownButton, kScrollView,
    };
    // The explicit size makes a surplus name a compile error, but a dropped one would still
    // compile and leave a null pointer at the end for ControlStyle.
    const char* const names[kSkinStyleCount] = {
        "box", "button", "toggle", "label", "textfield", "textarea", "window", "horizontalslider",
        "horizontalsliderthumb", "verticalslider", "verticalsliderthumb", "horizontalscrollbar",
        "horizontalscrollbarthumb", "horizontalscrollbarleftbutton", "horizontalscrollbarrightbutton",
        "verticalscrollbar", "verticalscrollbarthumb", "verticalscrollbarupbutton", "verticalscrollbardownbutton",
        "scrollview",
    };
    // Has to come before the adjustments below, because it assigns whole styles and would wipe
    // them out.
    for (int i = 0; i < kSkinStyleCount; ++i)
        styles[i] = ControlStyle(names[i]);

    StoredGUIStyle& box = styles[kBox];
    SetStates(file, box, {{StoredGUIStyle::kNormal, "box.png"}});
    SetPanelBorder(box, 4);
    box.alignment = 1;  // upper centre

    StoredGUIStyle& button = styles[kButton];
    SetStates(file, button, {{StoredGUIStyle::kNormal, "button.png"}, {StoredGUIStyle::kHover, "button hover.png"},
                             {StoredGUIStyle::kActive, "button active.png"}, {StoredGUIStyle::kOnNormal, "button on.png"},
                             {StoredGUIStyle::kOnHover, "button on hover.png"}});
    SetPanelBorder(button, 4);
    // Replaces the padding of 4 that ControlStyle set; the margin of 4 stays.
    button.offsets[StoredGUIStyle::kPadding] = RectOffset{6, 6, 3, 3};
    button.alignment = 4;  // middle centre
    // Only the plain hover state turns white; the hover state of a switched-on button keeps the
    // shared light grey.
    button.states[StoredGUIStyle::kHover].textColor = ColorRGBA(1, 1, 1, 1);

    StoredGUIStyle& toggle = styles[kToggle];
    SetStates(file, toggle, {{StoredGUIStyle::kNormal, "toggle.png"}, {StoredGUIStyle::kHover, "toggle hover.png"},
                             {StoredGUIStyle::kActive, "toggle active.png"}, {StoredGUIStyle::kOnNormal, "toggle on.png"},
                             {StoredGUIStyle::kOnHover, "toggle on hover.png"}, {StoredGUIStyle::kOnActive, "toggle on active.png"}});
    SetPanelBorder(toggle, 3);
    toggle.offsets[StoredGUIStyle::kPadding] = RectOffset{16, 0, 2, 0};
    toggle.imagePosition = StoredGUIStyle::kImageLeft;

    // The label gets no background image in any state, only wrapping and a tighter padding.
    styles[kLabel].wordWrap = true;
    styles[kLabel].offsets[StoredGUIStyle::kPadding] = RectOffset{2, 2, 2, 2};

    // Both text controls share images, border, padding and clipping. They differ only in wrapping,
    // which is on for the text area and off for the single field.
    for (Slot field : {kTextField, kTextArea})
    {
        StoredGUIStyle& text = styles[field];
        SetStates(file, text, {{StoredGUIStyle::kNormal, "textfield.png"}, {StoredGUIStyle::kHover, "textfield hover.png"},
                               {StoredGUIStyle::kOnNormal, "textfield on.png"}});
        SetPanelBorder(text, 3);
        text.offsets[StoredGUIStyle::kPadding] = RectOffset{3, 3, 3, 3};
        text.clipping = StoredGUIStyle::kClip;
        text.wordWrap = field == kTextArea;
    }

    StoredGUIStyle& window = styles[kWindow];
    SetStates(file, window, {{StoredGUIStyle::kNormal, "window.png"}, {StoredGUIStyle::kOnNormal, "window on.png"}});
    // Set directly because SetPanelBorder can only give four equal values.
    window.offsets[StoredGUIStyle::kBorder] = RectOffset{8, 8, 18, 8};
    window.offsets[StoredGUIStyle::kPadding] = RectOffset{8, 8, 20, 8};
    window.alignment = 1;
    // Uses the same 18 as the uneven value of the border above.
    window.contentOffset = Vector2f(0, -18);

    SetStates(file, styles[kHorizontalSlider], {{StoredGUIStyle::kNormal, "horizontalslider.png"}});
    styles[kHorizontalSlider].fixedHeight = 12;
    SetStates(file, styles[kVerticalSlider], {{StoredGUIStyle::kNormal, "verticalslider.png"}});
    styles[kVerticalSlider].fixedWidth = 12;
    styles[kVerticalSlider].stretchHeight = true;
    // One set of images serves both thumbs and only the size is swapped: 10 wide by 12 high for
    // the horizontal slider, 12 wide by 10 high for the vertical one. The 12 equals the fixed
    // thickness of the slider under it.
    for (Slot thumb : {kHorizontalSliderThumb, kVerticalSliderThumb})
    {
        // File names are lookup keys, so each must be spelled exactly as in
        // GetDefaultSkinImageFiles; a rename has to be made in both places.
        SetStates(file, styles[thumb], {{StoredGUIStyle::kNormal, "slider thumb.png"}, {StoredGUIStyle::kHover, "slidert humb hover.png"},
                                        {StoredGUIStyle::kActive, "slider thumb active.png"}});
        styles[thumb].fixedWidth = thumb == kHorizontalSliderThumb ? 10.0f : 12.0f;
        styles[thumb].fixedHeight = thumb == kHorizontalSliderThumb ? 12.0f : 10.0f;
    }

    SetStates(file, styles[kHorizontalScrollbar], {{StoredGUIStyle::kNormal, "horizontal scrollbar.png"}});
    styles[kHorizontalScrollbar].fixedHeight = 15;
    SetStates(file, styles[kHorizontalScrollbarThumb], {{StoredGUIStyle::kNormal, "horizontal scrollbar thumb.png"}});
    styles[kHorizontalScrollbarThumb].fixedHeight = 13;
    SetStates(file, styles[kVerticalScrollbar], {{StoredGUIStyle::kNormal, "vertical scrollbar.png"}});
    styles[kVerticalScrollbar].fixedWidth = 15;
    styles[kVerticalScrollbar].stretchHeight = true;
    SetStates(file, styles[kVerticalScrollbarThumb], {{StoredGUIStyle::kNormal, "vertical scrollbar thumb.png"}});
    styles[kVerticalScrollbarThumb].fixedWidth = 15;
    // Inside this loop button is a slot index and hides the style reference of the same name
    // above. The four end buttons get no image, only a width that does not stretch.
    for (Slot button : {kHorizontalScrollbarLeftButton, kHorizontalScrollbarRightButton, kVerticalScrollbarUpButton,
                        kVerticalScrollbarDownButton})
        styles[button].stretchWidth = false;
    styles[kScrollView].stretchHeight = true;
}
}  // namespace

// Lists every image that FillSkinStyles asks for, as bare file names without the GameSkin folder.
// An image added to a style belongs here too. The list is built on the first call, and the
// returned reference stays valid until the program exits.
const std::vector<const char*>& GetDefaultSkinImageFiles()
{
    static const std::vector<const char*> files = {
        "box.png", "button active.png", "button hover.png", "button on hover.png", "button on.png", "button.png",
        "horizontal scrollbar thumb.png", "horizontal scrollbar.png", "horizontalslider.png",
        "slider thumb active.png", "slider thumb.png", "slidert humb hover.png", "toggle active.png",
        "toggle hover.png", "toggle on hover.png", "toggle on.png", "toggle on active.png", "toggle.png",
        "vertical scrollbar thumb.png", "vertical scrollbar.png", "verticalslider.png", "window on.png",
        "window.png", "textfield.png", "textfield on.png", "textfield hover.png",
    };
    return files;
}

// The lookup must know the script and the skin themselves, because their local IDs go straight to
// AddValue without the check for 0 that ReferenceTo makes for references.
void WriteDefaultSkin(SerializedFileBuilder& builtinResources, const BuiltinLocalIDLookup& localIDOf)
{
    const SkinReferences references{builtinResources, localIDOf};
    StoredMonoScript script;
    script.m_Name = kSkinScriptName;
    script.m_ClassName = kSkinScriptName;
    script.m_Namespace = "OrvexEngine";
    script.m_AssemblyName = "OrvexEngine.dll";
    const int64_t scriptLocalID = localIDOf(kSkinScriptName, kSkinMonoScriptClassID);
    builtinResources.AddValue(scriptLocalID, kSkinMonoScriptClassID, script, "MonoScript");

    StoredGUISkin skin;
    // Refers to the script by a made-up instance ID, which the file maps to the same local ID that
    // the script was added under above.
    skin.behaviour.m_Script = PPtr<StoredMonoScriptClass>(references.To(kSkinScriptName, kSkinMonoScriptClassID));
    skin.behaviour.m_Name = "GameSkin";
    skin.font = references.To("Arial.ttf", kSkinFontClassID);
    FillSkinStyles(references, skin.styles);
    // By now every image, the font and the script have been mapped, so each nonzero reference in
    // the skin has a target in the file. The separate type ID goes with this object alone; the
    // script above is added without one.
    builtinResources.AddValue(localIDOf(kSkinResourceName, kSkinMonoBehaviourClassID), kSkinMonoBehaviourClassID, skin,
                              "MonoBehaviour", kSkinScriptTypeID);
}

#pragma once

// OrvexEngine.GUISkin: everything the immediate-mode GUI needs to look one way (a font, twenty
// built-in styles, any number of custom styles and the text-editing settings), with a table from
// style name to style (names compared ordinally, letter case ignored) and the skin last made
// current.

#include "Managed/EngineAPI/Component.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/Dictionary.h"
#include "Platform/Xelcor/ClassLibrary/System/Delegate.h"

namespace System
{
struct String;
namespace Collections
{
struct IEnumerator;
}
}

namespace OrvexEngine
{
struct Font;
struct GUISettings;
struct GUIStyle;

struct GUISkin : ScriptableObject
{
    static constexpr int32_t kBuiltinStyleCount = 20;

    struct SkinChangedDelegate : System::TypedDelegate<SkinChangedDelegate, void()>
    {
        XELCOR_MANAGED_CLASS();
    };
    using StyleTable = System::Collections::Generic::Dictionary<System::String*, GUIStyle*>;

    Font* m_Font;
    GUIStyle* m_box;
    GUIStyle* m_button;
    GUIStyle* m_toggle;
    GUIStyle* m_label;
    GUIStyle* m_textField;
    GUIStyle* m_textArea;
    GUIStyle* m_window;
    GUIStyle* m_horizontalSlider;
    GUIStyle* m_horizontalSliderThumb;
    GUIStyle* m_verticalSlider;
    GUIStyle* m_verticalSliderThumb;
    GUIStyle* m_horizontalScrollbar;
    GUIStyle* m_horizontalScrollbarThumb;
    GUIStyle* m_horizontalScrollbarLeftButton;
    GUIStyle* m_horizontalScrollbarRightButton;
    GUIStyle* m_verticalScrollbar;
    GUIStyle* m_verticalScrollbarThumb;
    GUIStyle* m_verticalScrollbarUpButton;
    GUIStyle* m_verticalScrollbarDownButton;
    GUIStyle* m_ScrollView;
    System::SZArray<GUIStyle*>* m_CustomStyles;
    GUISettings* m_Settings;
    StyleTable* m_Styles;

    XELCOR_MANAGED_CLASS();

    static GUIStyle* ms_Error;
    static SkinChangedDelegate* m_SkinChanged;
    static GUISkin* current;

    void _ctor();
    void OnEnable() { Apply(); }
    void Apply();
    void BuildStyleCache();

    Font* get_font() { return m_Font; }
    void set_font(Font* value);
    System::SZArray<GUIStyle*>* get_customStyles() { return m_CustomStyles; }
    void set_customStyles(System::SZArray<GUIStyle*>* value);
    GUISettings* get_settings() { return m_Settings; }
    static GUIStyle* get_error();
    // Frees the error style's native style before the runtime stops; a later read makes a new one.
    static void ReleaseErrorStyle();
    // The runtime runs no finalizers when it stops: frees the native styles (built-in slots and
    // custom styles) of the current skin and of the GUI's skin and forgets both skins, so that a
    // later pass installs a fresh one.
    static void ReleaseInstalledSkinStyles();

    // The built-in slot of the given number (0 to 19), for the property pairs and the table.
    GUIStyle*& Slot(int32_t slot);
    GUIStyle* GetSlot(int32_t slot) { return Slot(slot); }
    void SetSlot(int32_t slot, GUIStyle* value);

#define ORVEX_GUI_SKIN_SLOT_PROPERTY(name, slot)                            \
    GUIStyle* get_##name() { return GetSlot(slot); }                        \
    void set_##name(GUIStyle* value) { SetSlot(slot, value); }
    ORVEX_GUI_SKIN_SLOT_PROPERTY(box, 0)
    ORVEX_GUI_SKIN_SLOT_PROPERTY(button, 1)
    ORVEX_GUI_SKIN_SLOT_PROPERTY(toggle, 2)
    ORVEX_GUI_SKIN_SLOT_PROPERTY(label, 3)
    ORVEX_GUI_SKIN_SLOT_PROPERTY(textField, 4)
    ORVEX_GUI_SKIN_SLOT_PROPERTY(textArea, 5)
    ORVEX_GUI_SKIN_SLOT_PROPERTY(window, 6)
    ORVEX_GUI_SKIN_SLOT_PROPERTY(horizontalSlider, 7)
    ORVEX_GUI_SKIN_SLOT_PROPERTY(horizontalSliderThumb, 8)
    ORVEX_GUI_SKIN_SLOT_PROPERTY(verticalSlider, 9)
    ORVEX_GUI_SKIN_SLOT_PROPERTY(verticalSliderThumb, 10)
    ORVEX_GUI_SKIN_SLOT_PROPERTY(horizontalScrollbar, 11)
    ORVEX_GUI_SKIN_SLOT_PROPERTY(horizontalScrollbarThumb, 12)
    ORVEX_GUI_SKIN_SLOT_PROPERTY(horizontalScrollbarLeftButton, 13)
    ORVEX_GUI_SKIN_SLOT_PROPERTY(horizontalScrollbarRightButton, 14)
    ORVEX_GUI_SKIN_SLOT_PROPERTY(verticalScrollbar, 15)
    ORVEX_GUI_SKIN_SLOT_PROPERTY(verticalScrollbarThumb, 16)
    ORVEX_GUI_SKIN_SLOT_PROPERTY(verticalScrollbarUpButton, 17)
    ORVEX_GUI_SKIN_SLOT_PROPERTY(verticalScrollbarDownButton, 18)
    ORVEX_GUI_SKIN_SLOT_PROPERTY(scrollView, 19)
#undef ORVEX_GUI_SKIN_SLOT_PROPERTY

    // The style of that name; a warning and the error style when there is none.
    GUIStyle* GetStyle(System::String* styleName);
    // The style of that name, or null; an error and null for a destroyed skin.
    GUIStyle* FindStyle(System::String* styleName);
    System::Collections::IEnumerator* GetEnumerator();
    void MakeCurrent();

    // The table key and style name of each built-in slot, in slot order.
    static const char* BuiltinStyleName(int32_t slot);
};
}

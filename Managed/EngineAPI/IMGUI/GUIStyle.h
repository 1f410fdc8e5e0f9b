#pragma once

// OrvexEngine.GUIStyle: how the immediate-mode GUI draws and measures one kind of control. The
// style owns exactly one native style (copying a style copies it) and hands out borrowed views
// of its eight states and four offsets, made once per slot on first read; each view keeps the
// style alive. Drawing and measuring are the engine's.

#include <cstdint>

#include "Managed/EngineAPI/Components/FontStyle.h"
#include "Managed/EngineAPI/Components/TextAnchor.h"
#include "Managed/EngineAPI/IMGUI/ImagePosition.h"
#include "Managed/EngineAPI/IMGUI/TextClipping.h"
#include "Managed/EngineAPI/Math/Color.h"
#include "Managed/EngineAPI/Math/Rect.h"
#include "Managed/EngineAPI/Math/Vector2.h"
#include "Platform/Xelcor/ClassLibrary/System/Object.h"

namespace System
{
struct String;
}

namespace OrvexEngine
{
struct Font;
struct GUIContent;
struct GUIStyleState;
struct RectOffset;
struct Texture;

struct GUIStyle : System::Object
{
    static constexpr int32_t kStateSlotCount = 8;
    static constexpr int32_t kOffsetSlotCount = 4;
    // The native style's offset slots.
    enum OffsetSlot : int32_t
    {
        kBorderSlot = 0,
        kMarginSlot = 1,
        kPaddingSlot = 2,
        kOverflowSlot = 3,
    };

    void* m_Ptr;
    GUIStyleState* m_Normal;
    GUIStyleState* m_Hover;
    GUIStyleState* m_Active;
    GUIStyleState* m_Focused;
    GUIStyleState* m_OnNormal;
    GUIStyleState* m_OnHover;
    GUIStyleState* m_OnActive;
    GUIStyleState* m_OnFocused;
    RectOffset* m_Border;
    RectOffset* m_Padding;
    RectOffset* m_Margin;
    RectOffset* m_Overflow;
    Font* m_FontInternal;

    XELCOR_MANAGED_CLASS();

    static bool s_ShowKeyboardFocus;
    static GUIStyle* s_None;
    static void StaticConstructor();

    void _ctor();
    void _ctor(GUIStyle* other);
    void Finalize();
    // Called by the engine after it loaded a style, possibly on its loading thread.
    void InternalOnAfterDeserialize();

    static GUIStyle* get_none();
    // Frees the empty style's native style before the runtime stops; a later read makes a new one.
    static void ReleaseNoneStyle();
    static bool get_showKeyboardFocus();
    static void SetDefaultFont(Font* font);

    System::String* get_name();
    void set_name(System::String* value);

    GUIStyleState* GetStateView(int32_t slot);
    void SetState(int32_t slot, GUIStyleState* value);
    RectOffset* GetOffsetView(int32_t slot);
    void SetOffset(int32_t slot, RectOffset* value);

#define ORVEX_GUI_STYLE_STATE_PROPERTY(name, slot)                          \
    GUIStyleState* get_##name() { return GetStateView(slot); }              \
    void set_##name(GUIStyleState* value) { SetState(slot, value); }
    ORVEX_GUI_STYLE_STATE_PROPERTY(normal, 0)
    ORVEX_GUI_STYLE_STATE_PROPERTY(hover, 1)
    ORVEX_GUI_STYLE_STATE_PROPERTY(active, 2)
    ORVEX_GUI_STYLE_STATE_PROPERTY(focused, 3)
    ORVEX_GUI_STYLE_STATE_PROPERTY(onNormal, 4)
    ORVEX_GUI_STYLE_STATE_PROPERTY(onHover, 5)
    ORVEX_GUI_STYLE_STATE_PROPERTY(onActive, 6)
    ORVEX_GUI_STYLE_STATE_PROPERTY(onFocused, 7)
#undef ORVEX_GUI_STYLE_STATE_PROPERTY

#define ORVEX_GUI_STYLE_OFFSET_PROPERTY(name, slot)                         \
    RectOffset* get_##name() { return GetOffsetView(slot); }                \
    void set_##name(RectOffset* value) { SetOffset(slot, value); }
    ORVEX_GUI_STYLE_OFFSET_PROPERTY(border, kBorderSlot)
    ORVEX_GUI_STYLE_OFFSET_PROPERTY(margin, kMarginSlot)
    ORVEX_GUI_STYLE_OFFSET_PROPERTY(padding, kPaddingSlot)
    ORVEX_GUI_STYLE_OFFSET_PROPERTY(overflow, kOverflowSlot)
#undef ORVEX_GUI_STYLE_OFFSET_PROPERTY

    ImagePosition get_imagePosition();
    void set_imagePosition(ImagePosition value);
    TextAnchor get_alignment();
    void set_alignment(TextAnchor value);
    bool get_wordWrap();
    void set_wordWrap(bool value);
    TextClipping get_clipping();
    void set_clipping(TextClipping value);
    Vector2 get_contentOffset();
    void set_contentOffset(Vector2 value);
    Vector2 get_Internal_clipOffset();
    void set_Internal_clipOffset(Vector2 value);
    Vector2 get_clipOffset() { return get_Internal_clipOffset(); }
    void set_clipOffset(Vector2 value) { set_Internal_clipOffset(value); }
    float get_fixedWidth();
    void set_fixedWidth(float value);
    float get_fixedHeight();
    void set_fixedHeight(float value);
    bool get_stretchWidth();
    void set_stretchWidth(bool value);
    bool get_stretchHeight();
    void set_stretchHeight(bool value);
    Font* get_font();
    void set_font(Font* value);
    int32_t get_fontSize();
    void set_fontSize(int32_t value);
    FontStyle get_fontStyle();
    void set_fontStyle(FontStyle value);
    bool get_richText();
    void set_richText(bool value);
    float get_lineHeight();
    bool get_isHeightDependentOnWidth();

    void Draw(Rect position, bool isHover, bool isActive, bool on, bool hasKeyboardFocus);
    void Draw(Rect position, System::String* text, bool isHover, bool isActive, bool on, bool hasKeyboardFocus);
    void Draw(Rect position, Texture* image, bool isHover, bool isActive, bool on, bool hasKeyboardFocus);
    void Draw(Rect position, GUIContent* content, bool isHover, bool isActive, bool on, bool hasKeyboardFocus);
    void Draw(Rect position, GUIContent* content, int32_t controlID);
    void Draw(Rect position, GUIContent* content, int32_t controlID, bool on);

    // The blinking text cursor at the character index; on repaint events only. The control ID
    // takes no part.
    void DrawCursor(Rect position, GUIContent* content, int32_t controlID, int32_t character);
    void DrawWithTextSelection(Rect position, GUIContent* content, int32_t controlID, int32_t firstSelectedCharacter,
                               int32_t lastSelectedCharacter);
    void DrawWithTextSelection(Rect position, GUIContent* content, int32_t controlID, int32_t firstSelectedCharacter,
                               int32_t lastSelectedCharacter, bool drawSelectionAsComposition);
    // The current skin's cursor colour while the cursor shows, transparent black while it hides.
    static Color CursorBlinkColor();

    Vector2 CalcSize(GUIContent* content);
    Vector2 CalcSizeWithConstraints(GUIContent* content, Vector2 constraints);
    float CalcHeight(GUIContent* content, float width);
    void CalcMinMaxWidth(GUIContent* content, float* minWidth, float* maxWidth);
    Vector2 CalcScreenSize(Vector2 contentSize);
    Vector2 GetCursorPixelPosition(Rect position, GUIContent* content, int32_t cursorStringIndex);
    int32_t GetCursorStringIndex(Rect position, GUIContent* content, Vector2 cursorPixelPosition);
    int32_t GetNumCharactersThatFitWithinWidth(System::String* text, float width);

    System::String* ToString();

    // The current skin's style of that name; without a live current skin an error and the
    // skin's shared error style.
    static GUIStyle* op_Implicit(System::String* str);

    // The engine's prefix-label draw, kept for completeness; nothing calls it.
    static void Internal_DrawPrefixLabel(void* target, Rect position, GUIContent* content, int32_t controlID, bool on);
};

static_assert(XELCOR_OFFSETOF(GUIStyle, m_Ptr) == 16, "native style right after the header");
}

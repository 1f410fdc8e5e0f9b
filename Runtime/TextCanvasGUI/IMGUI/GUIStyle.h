#pragma once

#include <cstdint>
#include <string>

#include "Runtime/CoreServices/Color/ColorRGBA.h"
#include "Runtime/CoreServices/Math/Rectf.h"
#include "Runtime/CoreServices/Math/RectOffset.h"
#include "Runtime/CoreServices/Math/Vector2.h"
#include "Runtime/ObjectModel/Serialize/TransferBase.h"
#include "Runtime/ObjectModel/Serialize/TransferPPtr.h"

namespace TextRenderingPrivate
{
class Font;
}
class GUIState;
class TextMeshGenerator;
class Texture;

// An object reference held as an instance ID, stored under the type name of its class.
template <const char* TypeName>
struct GUIStyleReference
{
    int32_t& instanceID;

    static const char* GetTypeString() { return TypeName; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferPPtr(instanceID, transfer);
    }
};
inline constexpr char kGUIStyleTextureReferenceType[] = "PPtr<Texture2D>";
inline constexpr char kGUIStyleFontReferenceType[] = "PPtr<Font>";

// How a control looks in one interaction state.
struct GUIStyleState
{
    int32_t background = 0;  // instance ID of a Texture2D
    ColorRGBA textColor = ColorRGBA(0, 0, 0, 1);

    static const char* GetTypeString() { return "GUIStyleState"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        GUIStyleReference<kGUIStyleTextureReferenceType> backgroundReference{background};
        transfer.Transfer(backgroundReference, "m_Background");
        transfer.Transfer(textColor, "m_TextColor");
    }
};

// The native copy of a managed GUIContent.
struct GUIContentData
{
    std::u16string text;
    std::u16string tooltip;
    int32_t image = 0;  // instance ID of a texture; 0 when none or destroyed
};

// The type-tree flag the stored content offset carries.
inline constexpr uint32_t kGUIStyleContentOffsetMetaFlag = 0x200000;

// How one kind of immediate-mode control looks: backgrounds and text colours per state,
// offsets, font and layout of its content. Drawing happens on repaint events through the clip
// materials, so that nothing shows outside the current GUI clip. Main thread only.
struct GUIStyle
{
    enum StateIndex
    {
        kNormal = 0,
        kHover,
        kActive,
        kFocused,
        kOnNormal,
        kOnHover,
        kOnActive,
        kOnFocused,
        kStateCount
    };
    enum OffsetIndex
    {
        kBorder = 0,
        kMargin,
        kPadding,
        kOverflow,
        kOffsetCount
    };
    enum ImagePosition
    {
        kImageLeft = 0,
        kImageAbove,
        kImageOnly,
        kTextOnly
    };
    static constexpr int32_t kClip = 1;

    std::string name;
    GUIStyleState states[kStateCount];
    RectOffset offsets[kOffsetCount];
    int32_t font = 0;  // instance ID of a Font
    int32_t alignment = 0;
    bool wordWrap = false;
    bool richText = true;
    int32_t clipping = 0;
    int32_t imagePosition = kImageLeft;
    Vector2f contentOffset = Vector2f(0, 0);
    Vector2f clipOffset = Vector2f(0, 0);
    float fixedWidth = 0.0f;
    float fixedHeight = 0.0f;
    int32_t fontSize = 0;
    int32_t fontStyle = 0;
    bool stretchWidth = true;
    bool stretchHeight = false;

    // The stored form, as scripts' GUIStyle fields and skins keep it.
    static const char* GetTypeString() { return "GUIStyle"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
    // Stored values outside their enumerations (alignment, image position, clipping, font style)
    // become 0, so that drawing never indexes past them.
    void SanitizeStoredValues();

    // Drawing (repaint events).
    void Draw(GUIState& state, const Rectf& position, const GUIContentData& content, bool isHover, bool isActive,
              bool on, bool hasKeyboardFocus) const;
    void DrawWithControlID(GUIState& state, const Rectf& position, const GUIContentData& content, int32_t controlID,
                           bool on) const;
    void DrawWithTextSelection(GUIState& state, const Rectf& position, const GUIContentData& content, bool isHover,
                               bool isActive, bool on, bool hasKeyboardFocus, bool drawSelectionAsComposition,
                               int32_t firstPosition, int32_t lastPosition, const ColorRGBA& cursorColor,
                               const ColorRGBA& selectionColor) const;
    void DrawCursor(GUIState& state, const Rectf& position, const GUIContentData& content, int32_t index,
                    const ColorRGBA& color) const;

    // Measuring.
    Vector2f GetCursorPixelPosition(const Rectf& position, const GUIContentData& content, int32_t index) const;
    int32_t GetCursorStringIndex(const Rectf& position, const GUIContentData& content, const Vector2f& point) const;
    Vector2f CalcSize(const GUIContentData& content) const;
    Vector2f CalcSizeWithConstraints(const GUIContentData& content, const Vector2f& constraints) const;
    float CalcHeight(const GUIContentData& content, float width) const;
    void CalcMinMaxWidth(const GUIContentData& content, float& minWidth, float& maxWidth) const;
    float GetLineHeight() const;
    int32_t GetNumCharactersThatFitWithinWidth(const std::u16string& text, float width) const;
    // The style's font, else the GUI default font, else the built-in font; null (logged) when
    // the built-in font is missing.
    TextRenderingPrivate::Font* GetCurrentFont() const;

    // The cached layout of the content's text for a rectangle, in a colour; null without text
    // rendering, for image-only wrapping styles and without a font.
    TextMeshGenerator* GetGenerator(const Rectf& rectangle, const GUIContentData& content,
                                    const ColorRGBA& color) const;
    Rectf ContentRect(const Rectf& rectangle) const;
    // The state a control is drawn in: only states with a background count, and a disabled GUI
    // draws the normal (or on normal) state.
    const GUIStyleState& ChooseState(const GUIState& state, bool isHover, bool isActive, bool on,
                                     bool hasKeyboardFocus) const;

private:
    void DrawBackground(GUIState& state, const Rectf& rectangle, const GUIStyleState& styleState) const;
    void DrawContent(GUIState& state, const Rectf& rectangle, const GUIContentData& content,
                     const GUIStyleState& styleState) const;
    void DrawSelection(GUIState& state, const Rectf& rectangle, const GUIContentData& content, int32_t first,
                       int32_t last, const ColorRGBA& cursorColor, const ColorRGBA& selectionColor) const;
    void DrawCompositionUnderline(GUIState& state, const Rectf& rectangle, const GUIContentData& content,
                                  const GUIStyleState& styleState, int32_t first, int32_t last) const;
    // The clip of selections and underlines; returns the content rectangle they measure against.
    Rectf BeginSelectionClip(GUIState& state, const Rectf& rectangle) const;
    ColorRGBA MeasuringColor(const GUIState& state) const;
    Vector2f TextSize(const Rectf& rectangle, const GUIContentData& content, const ColorRGBA& color) const;
};

// The image and text rectangles of a control's content and the size it needs, laid out in the
// content rectangle by the image position and the alignment anchor (0..8), moved by the content
// offset. A rectangle not produced stays zero.
struct GUIContentLayout
{
    Rectf imageRect;
    Rectf textRect;
    Vector2f neededSize;
};
GUIContentLayout CalcContentRects(const Rectf& contentRect, Vector2f imageSize, Vector2f textSize,
                                  int32_t imagePosition, int32_t alignment, const Vector2f& contentOffset);
// x, y, right and bottom rounded to whole pixels (floor(v + 0.5)).
Rectf SnapGUIRect(const Rectf& rectangle);

// The texture of a content image, null when there is none or it was destroyed.
Texture* GetGUIContentImage(const GUIContentData& content);

template <class TransferFunction>
void GUIStyle::Transfer(TransferFunction& transfer)
{
    static const char* const kStateNames[kStateCount] = {"m_Normal",   "m_Hover",   "m_Active",   "m_Focused",
                                                         "m_OnNormal", "m_OnHover", "m_OnActive", "m_OnFocused"};
    static const char* const kOffsetNames[kOffsetCount] = {"m_Border", "m_Margin", "m_Padding", "m_Overflow"};
    transfer.Transfer(name, "m_Name", kMetaFlagAlignBytes);
    for (int32_t i = 0; i < kStateCount; ++i)
        transfer.Transfer(states[i], kStateNames[i]);
    for (int32_t i = 0; i < kOffsetCount; ++i)
        transfer.Transfer(offsets[i], kOffsetNames[i]);
    GUIStyleReference<kGUIStyleFontReferenceType> fontReference{font};
    transfer.Transfer(fontReference, "m_Font");
    transfer.Transfer(fontSize, "m_FontSize");
    transfer.Transfer(fontStyle, "m_FontStyle");
    transfer.Transfer(alignment, "m_Alignment");
    transfer.Transfer(wordWrap, "m_WordWrap");
    transfer.Transfer(richText, "m_RichText", kMetaFlagAlignBytes);
    transfer.Transfer(clipping, "m_TextClipping");
    transfer.Transfer(imagePosition, "m_ImagePosition");
    transfer.Transfer(contentOffset, "m_ContentOffset", kGUIStyleContentOffsetMetaFlag);
    transfer.Transfer(fixedWidth, "m_FixedWidth");
    transfer.Transfer(fixedHeight, "m_FixedHeight");
    transfer.Transfer(stretchWidth, "m_StretchWidth");
    transfer.Transfer(stretchHeight, "m_StretchHeight", kMetaFlagAlignBytes);
}

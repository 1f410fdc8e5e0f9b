/*
 * Holds one text's font settings as plain fields with accessors that read and write them directly.
 * The accessors neither clamp nor announce a change: Text writes the fields itself and marks its
 * graphic for redrawing. The size order, minimum up to font size up to maximum, is established by
 * OnAfterDeserialize.
 */
#pragma once

// A text's stored font settings. After loading, the sizes are brought into range: the font size
// into 0..300, the best-fit minimum up to it and the maximum from it up to 300.

#include <cstdint>

#include "Managed/EngineAPI/Components/FontStyle.h"
#include "Managed/EngineAPI/Components/TextAnchor.h"
#include "Platform/Xelcor/ClassLibrary/System/Object.h"

namespace OrvexEngine
{
// A declaration is enough here because the settings hold just a pointer to the font.
struct Font;
}

namespace OrvexEngine::UI
{
struct FontData : System::Object
{
    // Upper limit for both the font size and the best-fit maximum when loaded values are clamped.
    static constexpr int32_t kMaxFontSize = 300;

    Font* m_Font;
    int32_t m_FontSize;
    FontStyle m_FontStyle;
    bool m_BestFit;
    int32_t m_MinSize;
    int32_t m_MaxSize;
    TextAnchor m_Alignment;
    bool m_AlignByGeometry;
    bool m_RichText;
    int32_t m_HorizontalOverflow;
    int32_t m_VerticalOverflow;
    float m_LineSpacing;

    XELCOR_MANAGED_CLASS();

    // Sets no defaults. Code that wants usable settings has to start from get_defaultFontData
    // instead of a bare construction.
    void _ctor() {}
    static FontData* get_defaultFontData();

    // Nothing needs preparing before a save; the method is there to complete the serialization
    // interface.
    void OnBeforeSerialize() {}
    void OnAfterDeserialize();

    Font* get_font() { return m_Font; }
    void set_font(Font* value) { m_Font = value; }
    int32_t get_fontSize() { return m_FontSize; }
    // Stores the value as given. The minimum and maximum do not move with it until the next
    // OnAfterDeserialize.
    void set_fontSize(int32_t value) { m_FontSize = value; }
    FontStyle get_fontStyle() { return m_FontStyle; }
    void set_fontStyle(FontStyle value) { m_FontStyle = value; }
    bool get_bestFit() { return m_BestFit; }
    void set_bestFit(bool value) { m_BestFit = value; }
    int32_t get_minSize() { return m_MinSize; }
    void set_minSize(int32_t value) { m_MinSize = value; }
    int32_t get_maxSize() { return m_MaxSize; }
    void set_maxSize(int32_t value) { m_MaxSize = value; }
    TextAnchor get_alignment() { return m_Alignment; }
    void set_alignment(TextAnchor value) { m_Alignment = value; }
    bool get_alignByGeometry() { return m_AlignByGeometry; }
    void set_alignByGeometry(bool value) { m_AlignByGeometry = value; }
    bool get_richText() { return m_RichText; }
    void set_richText(bool value) { m_RichText = value; }
    int32_t get_horizontalOverflow() { return m_HorizontalOverflow; }
    void set_horizontalOverflow(int32_t value) { m_HorizontalOverflow = value; }
    int32_t get_verticalOverflow() { return m_VerticalOverflow; }
    void set_verticalOverflow(int32_t value) { m_VerticalOverflow = value; }
    float get_lineSpacing() { return m_LineSpacing; }
    void set_lineSpacing(float value) { m_LineSpacing = value; }
};
}

#pragma once

// Draws a string with a font: the engine's text generator lays the glyphs out in pixels; the
// text scales them into canvas units, snaps the block to the pixel grid and copies the glyph
// quads (without the generator's trailing one) into the vertex helper. It reports its preferred
// size to auto-layout and is redrawn when its font's glyph texture is rebuilt.

#include <cstdint>

#include "Managed/EngineAPI/Components/FontStyle.h"
#include "Managed/EngineAPI/Components/TextAnchor.h"
#include "Managed/EngineAPI/Components/TextGenerationSettings.h"
#include "Managed/EngineAPI/Components/UIVertex.h"
#include "Managed/UIGraphicsLayout/Masking/MaskableGraphic.h"
#include "Platform/Xelcor/ClassLibrary/System/Array.h"

namespace OrvexEngine
{
struct Font;
struct TextGenerator;
}

namespace OrvexEngine::UI
{
struct FontData;

struct Text : MaskableGraphic
{
    FontData* m_FontData;
    System::String* m_Text;
    TextGenerator* m_TextCache;
    TextGenerator* m_TextCacheForLayout;
    bool m_DisableFontTextureRebuiltCallback;
    System::SZArray<UIVertex>* m_TempVerts;

    XELCOR_MANAGED_CLASS();

    void _ctor();

    TextGenerator* get_cachedTextGenerator();
    TextGenerator* get_cachedTextGeneratorForLayout();
    Texture* get_mainTexture();
    void FontTextureChanged();
    Font* get_font();
    void set_font(Font* value);
    System::String* get_text() { return m_Text; }
    void set_text(System::String* value);
    bool get_supportRichText();
    void set_supportRichText(bool value);
    bool get_resizeTextForBestFit();
    void set_resizeTextForBestFit(bool value);
    int32_t get_resizeTextMinSize();
    void set_resizeTextMinSize(int32_t value);
    int32_t get_resizeTextMaxSize();
    void set_resizeTextMaxSize(int32_t value);
    TextAnchor get_alignment();
    void set_alignment(TextAnchor value);
    bool get_alignByGeometry();
    void set_alignByGeometry(bool value);
    int32_t get_fontSize();
    void set_fontSize(int32_t value);
    int32_t get_horizontalOverflow();
    void set_horizontalOverflow(int32_t value);
    int32_t get_verticalOverflow();
    void set_verticalOverflow(int32_t value);
    float get_lineSpacing();
    void set_lineSpacing(float value);
    FontStyle get_fontStyle();
    void set_fontStyle(FontStyle value);
    float get_pixelsPerUnit();

    void OnEnable();
    void OnDisable();
    void UpdateGeometry();
    TextGenerationSettings GetGenerationSettings(Vector2 extents);
    static Vector2 GetTextAnchorPivot(TextAnchor anchor);
    void OnPopulateMesh(VertexHelper* toFill);

    void CalculateLayoutInputHorizontal() {}
    void CalculateLayoutInputVertical() {}
    float get_minWidth() { return 0.0f; }
    float get_preferredWidth();
    float get_flexibleWidth() { return -1.0f; }
    float get_minHeight() { return 0.0f; }
    float get_preferredHeight();
    float get_flexibleHeight() { return -1.0f; }
    int32_t get_layoutPriority() { return 0; }

private:
    template <typename T>
    void SetFontSetting(T& field, T value, bool relayout);
    Vector2 ReferencePoint(Rect rect);
};
}

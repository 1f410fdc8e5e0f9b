#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/ObjectModel/NamedObject.h"
#include "Runtime/ObjectModel/PPtr.h"
#include "Runtime/TextCanvasGUI/Text/CharacterInfo.h"
#include "Runtime/TextCanvasGUI/Text/FontEngine.h"
#include "Runtime/TextCanvasGUI/Text/RichTextMarkup.h"

class Material;
class Texture;
class Texture2D;

namespace TextRenderingPrivate
{
// One typeface for text (class 128). A fixed font carries a baked table of characters whose
// glyphs sit in its texture; a dynamic font (m_ConvertCase -2) carries the font file and family
// names, renders the characters text needs through FreeType and packs them into a texture of its
// own (DynamicFontTexture.cpp). Characters of mapped index 0..255 at the default size and style
// are found by direct indexing, all others by bisection of the sorted table. Main thread only.
class Font : public NamedObject
{
    ORVEX_DECLARE_OBJECT_CLASS(Font, NamedObject, 128)
public:
    static constexpr int32_t kDynamicFontCase = -2;
    static constexpr int32_t kMaximumFontSize = 500;
    // The largest side of a dynamic font's texture: no glyph, padding or spacing past it fits.
    static constexpr int32_t kTextureSizeLimit = 4096;

    Font(MemoryLabel label, ObjectCreationMode mode);
    ~Font() override;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    void Reset() override;
    void AfterLoad(int mode) override;

    static void InitializeClass();
    static void CleanupClass();

    // Character queries; the character is a UTF-16 code unit widened to 32 bits.
    int32_t MapCharacter(uint32_t character) const;
    void GetCharacterRenderInfo(uint32_t character, int32_t size, uint32_t style, Rectf& vert, Rectf& uv,
                                bool& flipped) const;
    float GetCharacterAdvance(uint32_t character, int32_t size, uint32_t style) const;
    bool HasCharacterInTexture(uint32_t character, int32_t size, uint32_t style);
    bool HasCharacter(uint32_t character);
    int32_t GetCharacterIndexAtWidth(const uint16_t* characters, int32_t count, int32_t size, int32_t style,
                                     float width);
    int32_t GetTextureInstanceID() const;
    Texture2D* GetDynamicTexture() const;
    bool IsDynamic() const { return m_ConvertCase == kDynamicFontCase; }

    // Tables.
    void RebuildCharacterTables();
    void InsertIntoCharacterTables(const CharacterInfo& entry);
    void AddCharacterInfo(uint32_t character, const Rectf& uv, const Rectf& vert, float advance, int32_t size,
                          int32_t style, bool flipped);

    // Faces of a dynamic font (FontEngine.cpp and FontRasterize.cpp).
    void LoadFacesFromFontData();
    // An 8-bit coverage bitmap of one character at a size (0: the font's own), pixel scale and
    // style; null when no face renders it (outputs then untouched) or the glyph is empty.
    const uint8_t* RasterizeGlyph(uint32_t character, int32_t size, float scale, uint32_t style, uint32_t& width,
                                  uint32_t& rows, int32_t& pitch, Rectf& vert, float& advance);

    // The dynamic texture (DynamicFontTexture.cpp).
    bool CacheFontForText(const uint16_t* characters, int32_t count, int32_t size, int32_t style,
                          const std::vector<RichTextTag>& tags, float scale);
    bool AddCharacterToTexture(uint32_t character, int32_t size, int32_t style, float scale);
    bool RebuildDynamicTexture();
    void InvokeTextureRebuilt();

    struct PackedRect
    {
        int32_t x, y, width, height;
    };
    struct FreePosition
    {
        int32_t x, y;
        bool operator<(const FreePosition& other) const
        {
            if (x + y != other.x + other.y)
                return x + y < other.x + other.y;
            return x < other.x;
        }
    };
    bool RectFits(const PackedRect& rect) const;
    // Where a fitting rectangle stops sliding left (down), never below `floor`.
    int32_t SlideLeftLimit(const PackedRect& rect, int32_t floor) const;
    int32_t SlideDownLimit(const PackedRect& rect, int32_t floor) const;
    void IndexUsedRects() const;
    // Calls `visit` with each used rectangle in a cell that the span [x0, x1) x [y0, y1) touches
    // (a rectangle may come more than once) until it returns false; false if it did.
    template <class Visit>
    bool VisitUsedRectsNear(int32_t x0, int32_t y0, int32_t x1, int32_t y1, Visit visit) const;
    void ResetPacker();
    void GrowTexture(int32_t largestSize);

    // Stored and run-time members, readable by the text generator, the GUI and tests.
    float m_LineSpacing = 0.0f;
    int32_t m_FontSize = 0;
    PPtr<Material> m_DefaultMaterial;
    PPtr<Texture> m_Texture;
    std::map<std::pair<uint16_t, uint16_t>, float> m_KerningValues;
    float m_Tracking = 0.0f;
    int32_t m_CharacterSpacing = 1;
    int32_t m_CharacterPadding = 0;
    int32_t m_AsciiStartOffset = 0;
    int32_t m_ConvertCase = 0;
    float m_PixelScale = 0.1f;
    std::vector<CharacterInfo> m_CharacterRects;
    std::vector<CharacterInfo> m_SortedCharacterTable;
    std::vector<CharacterInfo> m_DirectCharacterTable;
    dynamic_array<char> m_FontData;
    std::vector<std::string> m_FontNames;
    FontFallbackList m_FallbackFonts;
    std::vector<PackedRect> m_UsedRects;
    // The used rectangles by the cells of the block they cover, so that a fit or a slide looks at
    // its neighbours only; brought up to date with m_UsedRects and the block's size before each
    // look (DynamicFontTexture.cpp).
    mutable std::vector<std::vector<uint32_t>> m_UsedRectCells;
    mutable int32_t m_CellSide = 0;
    mutable int32_t m_CellsAcross = 0;
    mutable int32_t m_CellBlockSize = 0;
    mutable size_t m_IndexedRects = 0;
    std::set<FreePosition> m_FreePositions;
    std::set<FreePosition>::iterator m_CurrentPosition;
    int32_t m_TextureWidth = 256;
    int32_t m_TextureHeight = 256;
    int32_t m_BlockSize = 1;
    int32_t m_BlockIndex = 0;
    uint32_t m_DefaultStyle = 0;
    float m_Ascent = 0.0f;
    int32_t m_FontRenderingMode = 0;
    FontFaceMap* m_FontFaces = nullptr;

private:
    // Size and style of a query as the tables hold them; logs the override message for a fixed
    // font asked for another size or style.
    void NormalizeSizeAndStyle(int32_t& size, uint32_t& style) const;
    const CharacterInfo* FindCharacter(uint32_t character, int32_t size, uint32_t style, bool skipEmptyDirect) const;
    const CharacterInfo* FindSorted(uint32_t index, int32_t size, uint32_t style) const;
    void ConvertGridFont(int32_t countX, int32_t countY, const std::vector<std::pair<int32_t, float>>& kerning);
    template <class TransferFunction>
    void TransferOlderForms(TransferFunction& transfer);
    friend class FontStoredFormAccess;
};
}  // namespace TextRenderingPrivate

// Rebuilds the texture of every live dynamic font, then drops every cached layout.
void RebuildAllDynamicFontTextures();
// Drops every cached layout, so that texts lay out again with the new glyphs.
void RefreshAllText();
// The current frame of the time manager (0 before it exists).
int32_t GetTextFrameCount();
// The built-in "Arial.ttf" font, looked up once; null without the built-in resource.
TextRenderingPrivate::Font* GetBuiltinFont();
// Tests and tools without a built-in resource file put a font of their own in its place (null:
// look it up again).
void SetBuiltinFontOverride(TextRenderingPrivate::Font* font);

/*
 * Finds, measures and records the characters of a font, and prepares a loaded font for use. A
 * character code is mapped to an index and looked up by index, size and style: plain low indices
 * in a directly indexed table, the others by binary search in a sorted one. Both tables are copies
 * derived from the stored character list and have to be rebuilt when that list is replaced or
 * converted. For dynamic fonts CacheFontForText must have run for a text before its advances and
 * rectangles are read, as lookups here never render anything.
 */
#include "Runtime/TextCanvasGUI/Text/Font.h"

#include <algorithm>

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/ObjectModel/Serialize/RenamedFields.h"
#include "Runtime/SceneGraph/Scenes/BuiltinResourceManager.h"
#include "Runtime/SceneGraph/TimeManager.h"
#include "Runtime/ShaderProperties/FastPropertyName.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Material.h"
#include "Runtime/TextCanvasGUI/Text/RichTextMarkup.h"
#include "Runtime/TexturesImages/Texture.h"
#include "Runtime/TexturesImages/Texture2D.h"

namespace TextRenderingPrivate
{
namespace
{
constexpr int32_t kDirectTableSize = 256;
const char* const kOverrideMessage = "Font size and style overrides are only supported for dynamic fonts.";

// The index is unsigned, so a mapped index below zero becomes a huge value and goes to the sorted
// table instead of reaching outside the direct one.
bool IsDirectIndex(uint32_t index, int32_t size, uint32_t style)
{
    return index < uint32_t(kDirectTableSize) && size == 0 && style == 0;
}

// code - offset in two's complement: a stored offset far from any code still maps each code to
// an index (one no entry has) instead of overflowing.
int32_t SubtractOffset(uint32_t code, int32_t offset)
{
    // Code 65 with offset 32 gives 33; code 10 with offset 32 gives -22.
    return int32_t(code - uint32_t(offset));
}
}  // namespace

Font::Font(MemoryLabel label, ObjectCreationMode mode)
    : NamedObject(label, mode), m_DirectCharacterTable(kDirectTableSize), m_FontData(label)
{
    m_FontFaces = NewLabeled<FontFaceMap>(kMemFont);
    m_FreePositions.insert({0, 0});
    // The current position must point into the set before the first glyph is placed, so it is
    // taken after the insert.
    m_CurrentPosition = m_FreePositions.begin();
}

Font::~Font()
{
    DeleteLabeled(m_FontFaces, kMemFont);
}

void Font::Reset()
{
    Super::Reset();
    m_Tracking = 1.0f;
    m_LineSpacing = 0.1f;
    m_AsciiStartOffset = 0;
    m_ConvertCase = 0;
}

void Font::InitializeClass()
{
    StartFontEngine();
    RegisterRenamedField("CharacterInfo", "width", "advance");
}

void Font::CleanupClass()
{
    StopFontEngine();
}

// Turns a character code into the index its entry is stored under. With conversion 1 and offset
// 32, 'a' is folded from 97 to 65 and maps to 33, the same index as 'A'.
int32_t Font::MapCharacter(uint32_t character) const
{
    if (m_ConvertCase == 1 || m_ConvertCase == 2)
    {
        int32_t folded = int8_t(character & 0xFFu);
        if (m_ConvertCase == 1 && folded >= 'a' && folded <= 'z')
            folded -= 32;
        if (m_ConvertCase == 2 && folded >= 'A' && folded <= 'Z')
            folded += 32;
        return SubtractOffset(uint32_t(folded), m_AsciiStartOffset);
    }
    return SubtractOffset(character, m_AsciiStartOffset);
}

// Brings size and style into the form used as table keys, so lookups match what AddCharacterInfo
// stored. A font that is not dynamic has one size and style only: other requests log an error and
// fall back to the default entry.
void Font::NormalizeSizeAndStyle(int32_t& size, uint32_t& style) const
{
    if (size == m_FontSize)
        size = 0;
    if (size > kMaximumFontSize)
        size = kMaximumFontSize;
    if (!IsDynamic() && (size != 0 || style != 0))
    {
        ErrorStringObject(kOverrideMessage, GetInstanceID());
        size = 0;
        style = 0;
    }
}

const CharacterInfo* Font::FindSorted(uint32_t index, int32_t size, uint32_t style) const
{
    // The searched key is captured by the comparison, and the 0 passed as the value is a dummy.
    // The result is the first entry not below the key, which may be a different one, hence the
    // test for equality after it.
    auto found = std::lower_bound(m_SortedCharacterTable.begin(), m_SortedCharacterTable.end(), 0,
                                  [&](const CharacterInfo& entry, int) {
                                      return CharacterInfoKeyLess(uint32_t(entry.index), entry.size, entry.style,
                                                                  CharacterInfo{int32_t(index), {}, {}, 0.0f, size,
                                                                                int32_t(style)});
                                  });
    if (found == m_SortedCharacterTable.end() || uint32_t(found->index) != index || found->size != size ||
        found->style != int32_t(style))
        return nullptr;
    // The pointer leads into the table and is invalid after the next insertion, so callers use it
    // at once.
    return &*found;
}

// A direct slot exists for each low index, filled or not. Drawing and measuring accept an empty
// one, which yields empty rectangles and no advance. With skipEmptyDirect a slot without advance
// counts as absent; the sorted search that follows then returns null, as such keys are never
// stored there.
const CharacterInfo* Font::FindCharacter(uint32_t character, int32_t size, uint32_t style, bool skipEmptyDirect) const
{
    const uint32_t index = uint32_t(MapCharacter(character));
    if (IsDirectIndex(index, size, style))
    {
        const CharacterInfo& direct = m_DirectCharacterTable[index];
        if (!skipEmptyDirect || direct.advance != 0.0f)
            return &direct;
    }
    return FindSorted(index, size, style);
}

void Font::GetCharacterRenderInfo(uint32_t character, int32_t size, uint32_t style, Rectf& vert, Rectf& uv,
                                  bool& flipped) const
{
    NormalizeSizeAndStyle(size, style);
    const CharacterInfo* entry = FindCharacter(character, size, style, false);
    vert = entry != nullptr ? entry->vert : Rectf();
    uv = entry != nullptr ? entry->uv : Rectf();
    flipped = entry != nullptr && entry->flipped;
}

float Font::GetCharacterAdvance(uint32_t character, int32_t size, uint32_t style) const
{
    NormalizeSizeAndStyle(size, style);
    const CharacterInfo* entry = FindCharacter(character, size, style, false);
    return entry != nullptr ? entry->advance * m_Tracking : 0.0f;
}

bool Font::HasCharacterInTexture(uint32_t character, int32_t size, uint32_t style)
{
    NormalizeSizeAndStyle(size, style);
    const CharacterInfo* entry = FindCharacter(character, size, style, true);
    if (entry == nullptr)
        return false;
    // The stamp goes to the table's copy, not to the character list, and the tables are where
    // CollectCharactersUsedThisFrame looks for it.
    const_cast<CharacterInfo*>(entry)->lastUsedFrame = GetTextFrameCount();
    return true;
}

bool Font::HasCharacter(uint32_t character)
{
    // Dynamic fonts render on demand, so no lookup is made and the faces are not asked.
    if (IsDynamic())
        return character >= 32;
    return HasCharacterInTexture(character, 0, 0);
}

int32_t Font::GetCharacterIndexAtWidth(const uint16_t* characters, int32_t count, int32_t size, int32_t style,
                                       float width)
{
    CacheFontForText(characters, count, 0, 0, {}, 1.0f);
    // With advances of 5 each and a width of 12 the sums are 5, 10 and 15, so the result is 2. A
    // width of exactly 15 holds all three and returns the count. A character without advance ends
    // the search with -1.
    float sum = 0.0f;
    for (int32_t i = 0; i < count; ++i)
    {
        const float advance = GetCharacterAdvance(characters[i], size, uint32_t(style));
        if (advance == 0.0f)
            return -1;
        sum += advance;
        if (sum > width)
            return i;
    }
    return count;
}

// The font's own texture comes first, then the main texture of its default material; 0 means that
// neither is there.
int32_t Font::GetTextureInstanceID() const
{
    if (Object* texture = m_Texture.Dereference())
        return texture->GetInstanceID();
    if (Material* material = m_DefaultMaterial.Dereference())
    {
        static FastPropertyName mainTexture("_MainTex");
        Object* texture = material->GetTexture(mainTexture);
        return texture != nullptr ? texture->GetInstanceID() : 0;
    }
    return 0;
}

Texture2D* Font::GetDynamicTexture() const
{
    return CastToObjectClass<Texture2D>(m_Texture.Dereference());
}

// Keeps the sorted table in the order FindSorted relies on. Duplicates are treated differently:
// the sorted table keeps the first entry for a key, while a direct slot takes the last.
void Font::InsertIntoCharacterTables(const CharacterInfo& entry)
{
    if (!IsDirectIndex(uint32_t(entry.index), entry.size, uint32_t(entry.style)))
    {
        auto place = std::lower_bound(m_SortedCharacterTable.begin(), m_SortedCharacterTable.end(), entry,
                                      [](const CharacterInfo& a, const CharacterInfo& b) {
                                          return CharacterInfoKeyLess(uint32_t(a.index), a.size, a.style, b);
                                      });
        if (place != m_SortedCharacterTable.end() && place->index == entry.index && place->size == entry.size &&
            place->style == entry.style)
            return;
        m_SortedCharacterTable.insert(place, entry);
        return;
    }
    m_DirectCharacterTable[size_t(entry.index)] = entry;
}

void Font::RebuildCharacterTables()
{
    m_DirectCharacterTable.assign(kDirectTableSize, CharacterInfo());
    m_SortedCharacterTable.clear();
    for (size_t i = 0; i < m_CharacterRects.size(); ++i)
    {
        CharacterInfo& entry = m_CharacterRects[i];
        // Entries without an index are numbered by their position, so the third one gets index 2.
        // The number is written back to the list and not only to the tables.
        if (entry.index == -1)
            entry.index = int32_t(i);
        InsertIntoCharacterTables(entry);
    }
}

void Font::AddCharacterInfo(uint32_t character, const Rectf& uv, const Rectf& vert, float advance, int32_t size,
                            int32_t style, bool flipped)
{
    CharacterInfo entry;
    entry.index = SubtractOffset(character, m_AsciiStartOffset);
    entry.uv = uv;
    entry.vert = vert;
    entry.advance = advance;
    // Same key form as in NormalizeSizeAndStyle; stored under its plain number, the font's own
    // size would never be found.
    entry.size = size == m_FontSize ? 0 : size;
    entry.style = style;
    entry.lastUsedFrame = GetTextFrameCount();
    entry.flipped = flipped;
    m_CharacterRects.push_back(entry);
    InsertIntoCharacterTables(entry);
}

void Font::AfterLoad(int mode)
{
    Super::AfterLoad(mode);
    // A negative scale marks data still to be converted: its magnitude is divided by the texture's
    // width. With -512 and a width of 256 the scale is 2, so quads become 0.5 by -0.5 and advances
    // and line spacing are halved. Without a usable texture the scale is 1. The new value is
    // positive, so the conversion does not run twice.
    if (m_PixelScale < 0.0f)
    {
        float scale = 1.0f;
        if (Texture* texture = CastToObjectClass<Texture>(Object::IDToPointer(GetTextureInstanceID())))
            if (texture->GetSourceWidth() > 0)
                scale = -m_PixelScale / float(texture->GetSourceWidth());
        m_PixelScale = scale;
        for (CharacterInfo& entry : m_CharacterRects)
        {
            entry.vert = Rectf(0.0f, 0.0f, 1.0f / scale, -1.0f / scale);
            entry.advance = entry.advance / scale;
        }
        m_LineSpacing = m_LineSpacing / scale;
    }
    // Has to follow the conversion, because the tables hold copies of the entries.
    RebuildCharacterTables();
    if (IsDynamic())
    {
        if (m_FontNames.empty())
        {
            ErrorStringObject("Font does not contain font names!", GetInstanceID());
            m_FontNames.push_back("Arial");
        }
        LoadFacesFromFontData();
        // Drops the characters that came with the loaded data; a dynamic font starts empty and
        // fills as text is requested.
        RebuildDynamicTexture();
        // For a dynamic font, mode 0 leads to both the callback and the text refresh, mode 1 to
        // the callback alone and mode 2 to the refresh alone.
        if (mode == 0 || (mode & 1) != 0)
            InvokeTextureRebuilt();
    }
    if ((mode & 1) == 0)
        RefreshAllText();
}
}  // namespace TextRenderingPrivate

using TextRenderingPrivate::Font;

// Without a time manager the frame stays 0, so all cached characters count as used in the current
// frame.
int32_t GetTextFrameCount()
{
    TimeManager* time = GetTimeManagerPtr();
    return time != nullptr ? time->GetFrameCount() : 0;
}

namespace
{
Font* gBuiltinFontOverride = nullptr;
int32_t gBuiltinFontInstanceID = 0;
}  // namespace

void SetBuiltinFontOverride(Font* font)
{
    gBuiltinFontOverride = font;
    // Forgets the cached font as well, so that once the override is removed the built-in one is
    // fetched again.
    gBuiltinFontInstanceID = 0;
}

Font* GetBuiltinFont()
{
    if (gBuiltinFontOverride != nullptr)
        return gBuiltinFontOverride;
    // The instance id is kept rather than a pointer: if it no longer leads to a Font, the resource
    // is fetched again instead of a stale pointer being used. A failed fetch stores 0, and the
    // next call tries again.
    if (gBuiltinFontInstanceID != 0)
        if (Font* font = CastToObjectClass<Font>(Object::IDToPointer(gBuiltinFontInstanceID)))
            return font;
    Font* font = CastToObjectClass<Font>(GetBuiltinResourceManager().GetResource(Font::kClassID, "Arial.ttf"));
    gBuiltinFontInstanceID = font != nullptr ? font->GetInstanceID() : 0;
    return font;
}

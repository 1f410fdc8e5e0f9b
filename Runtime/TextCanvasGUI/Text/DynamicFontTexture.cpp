// The dynamic font's texture: characters rendered on demand, packed block by block into an
// Alpha8 texture that grows by doubling and is rebuilt from scratch when full.
#include <algorithm>
#include <cstring>
#include <vector>

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Modules/EffectiveColorSpace.h"
#include "Runtime/CoreServices/Strings/FormatString.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/GfxDevice.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"
#include "Runtime/TextCanvasGUI/Text/Font.h"
#include "Runtime/TextCanvasGUI/Text/FontTextureNotifications.h"
#include "Runtime/TextCanvasGUI/Text/RichTextMarkup.h"
#include "Runtime/TexturesImages/Image.h"
#include "Runtime/TexturesImages/Texture2D.h"

namespace
{
// Number of RefreshAllText calls from CacheFontForText now in progress. If a refresh leads back
// into CacheFontForText and rebuilds again, the inner call sees a depth above zero and leaves the
// rebuilt callback to the outermost one.
int32_t gNotificationDepth = 0;
// A single slot: a newly set callback replaces the previous one, and null turns the notification
// off, since InvokeTextureRebuilt tests for it.
FontTextureRebuiltCallback gTextureRebuiltCallback = nullptr;

// Taken wide, so that a block side asked for from a stored size never overflows.
int64_t NextPowerOfTwo(int64_t value)
{
    if (value <= 0)
        return 0;
    // Subtracting one first keeps exact powers as they are: 1024 becomes 1023, whose bits are
    // already all set, and comes back as 1024. For 1000, 999 is smeared to 1023 and gives 1024 as
    // well.
    uint64_t v = uint64_t(value) - 1;
    v |= v >> 1;
    v |= v >> 2;
    v |= v >> 4;
    v |= v >> 8;
    v |= v >> 16;
    v |= v >> 32;
    return int64_t(v + 1);
}

// At most the texture side, and never less than the block side already in use.
int32_t BlockSideFor(int32_t textureWidth, int32_t blockSize, int64_t glyphRoom)
{
    // The texture side is applied last, so it wins over both other values. With a texture 256
    // wide, a block of 64 and room for 160, the power of two is 256 and the block becomes 256;
    // room for 300 would ask for 512 and is still held to 256.
    return int32_t(std::min<int64_t>(textureWidth, std::max<int64_t>(blockSize, NextPowerOfTwo(glyphRoom))));
}

// A side past the largest texture fits no block; held just past it, the packer's sums stay in range.
int32_t PlacedSide(int64_t side)
{
    constexpr int64_t kPastTheLargest = int64_t(TextRenderingPrivate::Font::kTextureSizeLimit) + 1;
    return int32_t(std::clamp<int64_t>(side, -kPastTheLargest, kPastTheLargest));
}

bool DeviceUpdatesFontTexturesOnCPU()
{
    return GetGraphicsCaps().needsCPUFontTextureUpdate;
}

int32_t SubImageColorSpace(const Texture2D& texture)
{
    return GetEffectiveColorSpace() == 1 ? texture.GetStoredColorSpace() : 0;
}

// Writes rows top first into the texture rectangle at (x, y): the CPU copy, or one sub-image.
void WriteTextureRect(Texture2D& texture, int32_t x, int32_t y, int32_t width, int32_t height, const uint8_t* pixels)
{
    // On this path only the CPU copy changes. The caller has to upload the texture afterwards,
    // which CacheFontForText does once for all new characters rather than per glyph.
    if (DeviceUpdatesFontTexturesOnCPU())
    {
        ImageReference image;
        if (!texture.GetImageReference(0, 0, image))
            return;
        // Rows must be tightly packed: the width doubles as the row stride here, and the size
        // passed to the device below is width times height at one byte per texel.
        const ImageReference source =
            MakeImageReference(width, height, width, kTexFormatAlpha8, const_cast<uint8_t*>(pixels));
        BlitImageAt(image, x, y, source);
        return;
    }
    if (GfxDevice* device = GetGfxDevice())
        device->UploadTextureSubData2D(texture.GetTextureID(), pixels, size_t(width) * size_t(height), 0, x, y, width,
                                       height, kTexFormatAlpha8, SubImageColorSpace(texture));
}

// The characters of the request and every character used this frame, with per-character sizes
// and styles (-1: the format stack decides).
struct CharacterOverrides
{
    // The three vectors run in parallel: entry i of each describes the same character.
    std::vector<uint16_t> characters;
    std::vector<int32_t> sizes;
    std::vector<int32_t> styles;
};
}  // namespace

void SetFontTextureRebuiltCallback(FontTextureRebuiltCallback callback)
{
    gTextureRebuiltCallback = callback;
}

namespace TextRenderingPrivate
{
namespace
{
// Must run before RebuildDynamicTexture, which empties the tables read here. The same character
// may be listed twice, once from the request and once from a table; the second is then found in
// the texture and costs no further space.
CharacterOverrides CollectCharactersUsedThisFrame(const Font& font, const uint16_t* characters, int32_t count)
{
    CharacterOverrides result;
    const int32_t frame = GetTextFrameCount();
    for (int32_t i = 0; i < count; ++i)
    {
        // The request comes first and in its own order, so that the start positions of the rich
        // text tags still point at the right characters when the combined list is walked.
        result.characters.push_back(characters[i]);
        result.sizes.push_back(-1);
        result.styles.push_back(-1);
    }
    // An empty slot of the direct table has a last used frame of 0 and would match in frame 0, so
    // entries with index -1 are left out. A stored size of 0 means the font's own size, which is
    // why -1 and not 0 marks the entries without an override.
    auto addUsed = [&](const std::vector<CharacterInfo>& table) {
        for (const CharacterInfo& entry : table)
            if (entry.lastUsedFrame == frame && entry.index != -1)
            {
                result.characters.push_back(uint16_t(entry.index & 0xFFFF));
                result.sizes.push_back(entry.size);
                result.styles.push_back(entry.style);
            }
    };
    addUsed(font.m_DirectCharacterTable);
    addUsed(font.m_SortedCharacterTable);
    return result;
}
}  // namespace

// Makes sure that each character of the text is in the texture at the size and style its tags give
// it. Characters are added one by one; when one finds no room, the texture is rebuilt and the walk
// starts over, because a rebuild drops everything placed so far. The first rebuild may keep the
// texture's size, while each later one doubles a side, so the loop ends either with all characters
// placed or with RebuildDynamicTexture refusing a side above the limit.
bool Font::CacheFontForText(const uint16_t* characters, int32_t count, int32_t size, int32_t style,
                            const std::vector<RichTextTag>& tags, float scale)
{
    if (!IsDynamic())
        return true;
    if (m_Texture.Dereference() == nullptr && !RebuildDynamicTexture())
        return false;
    int32_t largest = 0;
    bool changed = false;
    CharacterOverrides overrides;
    bool hasOverrides = false;
    const uint16_t* text = characters;
    int32_t length = count;

    bool restart = true;
    while (restart)
    {
        restart = false;
        TextFormatStack stack;
        InitTextFormatStack(stack, style, size);
        size_t tag = 0;
        for (int32_t i = 0; i < length; ++i)
        {
            // A loop rather than a single test, since tags can follow each other directly. With
            // tags at 0 and 3, both 3 long, i moves from 0 to 3 and then to 6, and both are
            // applied before character 6 is looked at. The tags have to be in ascending order of
            // start.
            while (tag < tags.size() && i >= tags[tag].start)
            {
                ApplyRichTextTag(stack, tags[tag]);
                i += tags[tag].length;
                ++tag;
            }
            // A tag that ends the text moves i to the length, where there is no character left to
            // read.
            if (i >= length)
                break;
            int32_t characterSize = stack.back().size;
            int32_t characterStyle = stack.back().style;
            // Characters appended from the tables carry their own size and style, as the format
            // stack only describes the requested text.
            if (hasOverrides && overrides.sizes[size_t(i)] != -1)
            {
                characterSize = overrides.sizes[size_t(i)];
                characterStyle = overrides.styles[size_t(i)];
            }
            // The font's own size is keyed as 0, as in AddCharacterInfo and NormalizeSizeAndStyle;
            // otherwise one glyph could be cached under two keys.
            if (characterSize == m_FontSize)
                characterSize = 0;
            characterSize = std::min(characterSize, kMaximumFontSize);
            largest = std::max(largest, characterSize);
            const uint32_t c = text[i];
            // The lookup also stamps the entry with the current frame. That stamp is what lets a
            // character already in the texture be collected again if a later one forces a rebuild.
            // Codes below 32 are never rendered.
            if (c < 32 || HasCharacterInTexture(c, characterSize, uint32_t(characterStyle)))
                continue;
            if (AddCharacterToTexture(c, characterSize, characterStyle, scale))
            {
                changed = true;
                continue;
            }
            // The texture is full: rebuild it with every character of this frame, larger when
            // those are many or when a rebuild within this request did not suffice.
            if (hasOverrides)
            {
                // The combined list is already in use and still did not fit, so another rebuild at
                // the same size would fail in the same way.
                GrowTexture(largest);
            }
            else
            {
                overrides = CollectCharactersUsedThisFrame(*this, characters, count);
                hasOverrides = true;
                // The pointer stays valid because the override vectors are not changed after this
                // point.
                text = overrides.characters.data();
                // With 100 characters cached and 85 needed, 85 is above 80 and the texture grows
                // at once; with 50 needed, dropping the unused ones is tried first. The count of
                // cached characters has to be read before the rebuild clears it.
                length = int32_t(overrides.characters.size());
                if (float(length) > 0.8f * float(m_CharacterRects.size()))
                    GrowTexture(largest);
            }
            if (!RebuildDynamicTexture())
                return false;
            restart = true;
            break;
        }
    }
    // Without the CPU path each glyph has already been sent to the device by WriteTextureRect.
    if (changed && DeviceUpdatesFontTexturesOnCPU())
        if (Texture2D* texture = GetDynamicTexture())
            texture->UploadPixels(true);
    // A rebuild moves glyphs, so texture coordinates handed out earlier no longer match, and all
    // text has to fetch them again, not just the text of this request.
    if (hasOverrides)
    {
        ++gNotificationDepth;
        RefreshAllText();
        --gNotificationDepth;
        if (gNotificationDepth == 0)
            InvokeTextureRebuilt();
    }
    return true;
}

// Renders one glyph, finds room for it in the current block or a following one, writes its texels
// and records its entry. Returns false only when no remaining block has room, and nothing is
// recorded then. A null bitmap still takes a place and gets an entry with its advance, but no
// texels are written.
bool Font::AddCharacterToTexture(uint32_t character, int32_t size, int32_t style, float scale)
{
    uint32_t width = 0;
    uint32_t rows = 0;
    int32_t pitch = 0;
    Rectf vert;
    float advance = 0.0f;
    const uint8_t* bitmap =
        RasterizeGlyph(character, size, scale, uint32_t(style) | m_DefaultStyle, width, rows, pitch, vert, advance);

    // Wide glyphs are stored transposed about the anti-diagonal, so that blocks fill with
    // glyphs taller than wide.
    std::vector<uint8_t> stored;
    int32_t storedWidth = int32_t(width);
    int32_t storedHeight = int32_t(rows);
    bool flipped = false;
    const uint8_t* pixels = bitmap;
    if (bitmap != nullptr && width > rows)
    {
        // A glyph 3 wide and 2 high is stored 2 wide and 3 high: source texel (0, 0) goes to row
        // 2, column 1, and (2, 1) goes to row 0, column 0. The source is read with its own pitch,
        // so padded rows need no separate step here.
        stored.resize(size_t(width) * rows);
        for (uint32_t y = 0; y < rows; ++y)
            for (uint32_t x = 0; x < width; ++x)
                stored[size_t(width - 1 - x) * rows + (rows - 1 - y)] = bitmap[size_t(y) * size_t(pitch) + x];
        storedWidth = int32_t(rows);
        storedHeight = int32_t(width);
        flipped = true;
        pixels = stored.data();
    }
    else if (bitmap != nullptr && pitch > int32_t(width))
    {
        // Rows with padding at their end are copied together, because WriteTextureRect expects a
        // stride equal to the width.
        stored.resize(size_t(width) * rows);
        for (uint32_t y = 0; y < rows; ++y)
            std::memcpy(stored.data() + size_t(y) * width, bitmap + size_t(y) * size_t(pitch), width);
        pixels = stored.data();
    }

    // Held in 64 bits so that the doubled stored padding and the sums with it cannot overflow. The
    // quad grows on all four sides: with a padding of 1, (2, 10, 8, -10) becomes (1, 11, 10, -12),
    // the negative height reaching further down.
    const int64_t padding = m_CharacterPadding;
    vert.x -= float(padding);
    vert.y += float(padding);
    vert.width += float(2 * padding);
    vert.height -= float(2 * padding);
    // The place taken in the block also includes the spacing, which neither the quad nor the uv
    // covers. A glyph 10 wide with spacing 1 and padding 1 takes 13 texels.
    const int32_t placeWidth = PlacedSide(storedWidth + int64_t(m_CharacterSpacing) + 2 * padding);
    const int32_t placeHeight = PlacedSide(storedHeight + int64_t(m_CharacterSpacing) + 2 * padding);

    PackedRect rect{0, 0, placeWidth, placeHeight};
    // The search resumes at the last position used and, if that fails, runs once more from the
    // first. Only a failed pass over all free positions gives up the block.
    for (;;)
    {
        const bool fromFirst = m_CurrentPosition == m_FreePositions.begin();
        bool found = false;
        for (auto position = m_CurrentPosition; position != m_FreePositions.end(); ++position)
        {
            rect.x = position->x;
            rect.y = position->y;
            if (RectFits(rect))
            {
                m_CurrentPosition = position;
                found = true;
                break;
            }
        }
        if (found)
            break;
        if (fromFirst)
        {
            // A texture of 256 by 512 with blocks of 128 has 2 times 4 blocks; at block index 7
            // the test is 8 >= 8 and the texture counts as full.
            const uint32_t blocksAcross = uint32_t(m_TextureWidth) / uint32_t(m_BlockSize);
            const uint32_t blocksDown = uint32_t(m_TextureHeight) / uint32_t(m_BlockSize);
            if (uint32_t(m_BlockIndex + 1) >= blocksAcross * blocksDown)
                return false;
            ++m_BlockIndex;
            // The packer only knows the current block, so space left over in the previous one is
            // not used again until the next rebuild.
            ResetPacker();
        }
        else
        {
            m_CurrentPosition = m_FreePositions.begin();
        }
    }

    // Slide towards the block's origin while the rectangle still fits, never onto row or
    // column 0 (those only hold the first glyph).
    if (rect.x > 1)
        rect.x = SlideLeftLimit(rect, 1);
    // Runs after the slide to the left and with the new x, since the rectangles that stand in the
    // way depend on the columns now covered.
    if (rect.y > 1)
        rect.y = SlideDownLimit(rect, 1);

    m_UsedRects.push_back(rect);
    // The successor is taken before the erase, which invalidates the iterator to the position
    // used. It may be the end; the next search then finds nothing and wraps round to the first
    // position.
    auto next = std::next(m_CurrentPosition);
    m_FreePositions.erase(m_CurrentPosition);
    m_CurrentPosition = next;
    // Each placed rectangle offers two new corners: one of 13 by 15 at (0, 0) leaves (13, 0) and
    // (0, 15).
    m_FreePositions.insert({rect.x + rect.width, rect.y});
    m_FreePositions.insert({rect.x, rect.y + rect.height});

    // Blocks are numbered row by row. In a texture 256 wide with blocks of 64, block 5 starts at
    // 320, which gives x = 320 % 256 = 64 and y = 64 * (320 / 256) = 64.
    const int32_t blockStart = m_BlockIndex * m_BlockSize;
    const int32_t textureX = rect.x + (blockStart % m_TextureWidth);
    const int32_t textureY = rect.y + m_BlockSize * (blockStart / m_TextureWidth);
    Texture2D* texture = GetDynamicTexture();
    if (pixels != nullptr && texture != nullptr)
        WriteTextureRect(*texture, int32_t(textureX + padding), int32_t(textureY + padding), storedWidth, storedHeight,
                         pixels);

    // Rows are written top first, so the glyph's lower edge has the larger y and the height is
    // negative. With textureY 64, 12 stored rows, padding 1 and a height of 256, y is 78/256 and
    // the height -14/256, leading back to 64/256. The values depend on the current texture size,
    // so entries cannot outlive a change of it.
    const Rectf uv(float(textureX) / float(m_TextureWidth),
                   float(textureY + storedHeight + 2 * padding) / float(m_TextureHeight),
                   float(storedWidth + 2 * padding) / float(m_TextureWidth),
                   -float(storedHeight + 2 * padding) / float(m_TextureHeight));
    AddCharacterInfo(character, uv, vert, advance, size, style, flipped);
    return true;
}

// Cells of a sixteenth of the block's side (at least 16 texels): a glyph's neighbourhood is a few
// cells, and a block holds at most 256 of them.
void Font::IndexUsedRects() const
{
    // The cells are filled lazily, and only rectangles added since the last call are entered. They
    // start afresh when the block side differs from the indexed one, which ResetPacker forces by
    // setting that to 0.
    if (m_CellBlockSize != m_BlockSize || m_IndexedRects > m_UsedRects.size())
    {
        m_CellBlockSize = m_BlockSize;
        // A block of 512 gets 16 by 16 cells of 32 texels, a block of 64 gets 4 by 4 cells of 16.
        m_CellSide = std::max(16, m_BlockSize / 16);
        m_CellsAcross = std::max(1, (m_BlockSize + m_CellSide - 1) / m_CellSide);
        m_UsedRectCells.assign(size_t(m_CellsAcross) * size_t(m_CellsAcross), {});
        m_IndexedRects = 0;
    }
    for (; m_IndexedRects < m_UsedRects.size(); ++m_IndexedRects)
    {
        const PackedRect& r = m_UsedRects[m_IndexedRects];
        // The last texel covered decides the last cell, hence the minus one. With cells of 16, a
        // rectangle at x 10 and 13 wide covers 10 to 22 and is entered in columns 0 and 1.
        const int32_t lastX = std::clamp((r.x + r.width - 1) / m_CellSide, 0, m_CellsAcross - 1);
        const int32_t lastY = std::clamp((r.y + r.height - 1) / m_CellSide, 0, m_CellsAcross - 1);
        for (int32_t cy = std::clamp(r.y / m_CellSide, 0, m_CellsAcross - 1); cy <= lastY; ++cy)
            for (int32_t cx = std::clamp(r.x / m_CellSide, 0, m_CellsAcross - 1); cx <= lastX; ++cx)
                m_UsedRectCells[size_t(cy) * size_t(m_CellsAcross) + size_t(cx)].push_back(uint32_t(m_IndexedRects));
    }
}

// Calls visit for the used rectangles in the cells the area touches and stops at the first false,
// which it returns. A rectangle entered in several cells may be visited more than once, so visit
// must not count on single calls. An empty area visits nothing and returns true.
template <class Visit>
bool Font::VisitUsedRectsNear(int32_t x0, int32_t y0, int32_t x1, int32_t y1, Visit visit) const
{
    // Has to come first, as the cell side used as a divisor below is set there.
    IndexUsedRects();
    if (x1 <= x0 || y1 <= y0)
        return true;
    const int32_t lastX = std::clamp((x1 - 1) / m_CellSide, 0, m_CellsAcross - 1);
    const int32_t lastY = std::clamp((y1 - 1) / m_CellSide, 0, m_CellsAcross - 1);
    for (int32_t cy = std::clamp(y0 / m_CellSide, 0, m_CellsAcross - 1); cy <= lastY; ++cy)
        for (int32_t cx = std::clamp(x0 / m_CellSide, 0, m_CellsAcross - 1); cx <= lastX; ++cx)
            for (uint32_t index : m_UsedRectCells[size_t(cy) * size_t(m_CellsAcross) + size_t(cx)])
                if (!visit(m_UsedRects[index]))
                    return false;
    return true;
}

// Edges that touch do not overlap: a rectangle starting at x 13 fits beside one covering 0 to 12.
// The bounds are tested first, so that the cells are only searched for rectangles inside the
// block.
bool Font::RectFits(const PackedRect& r) const
{
    if (r.x < 0 || r.y < 0 || r.x + r.width > m_BlockSize || r.y + r.height > m_BlockSize)
        return false;
    return VisitUsedRectsNear(r.x, r.y, r.x + r.width, r.y + r.height, [&](const PackedRect& used) {
        return !(r.x < used.x + used.width && used.x < r.x + r.width && r.y < used.y + used.height && used.y < r.y + r.height);
    });
}

// A rectangle that fits has every used rectangle across its rows wholly to its left or right:
// sliding left, it stops at the right edge of the nearest one on its left. The cells on its left
// are looked at nearest first; a column whose cells end left of the edge found holds no nearer one.
int32_t Font::SlideLeftLimit(const PackedRect& r, int32_t floor) const
{
    int32_t limit = floor;
    IndexUsedRects();
    if (r.x <= 0 || r.height <= 0)
        return limit;
    const int32_t firstRow = std::clamp(r.y / m_CellSide, 0, m_CellsAcross - 1);
    const int32_t lastRow = std::clamp((r.y + r.height - 1) / m_CellSide, 0, m_CellsAcross - 1);
    // With cells of 16 and r.x at 40 the search starts in column 2. If it finds an edge at 35, it
    // stops there, since column 1 ends at 32.
    for (int32_t cx = std::clamp((r.x - 1) / m_CellSide, 0, m_CellsAcross - 1); cx >= 0 && limit < (cx + 1) * m_CellSide; --cx)
        for (int32_t cy = firstRow; cy <= lastRow; ++cy)
            for (uint32_t index : m_UsedRectCells[size_t(cy) * size_t(m_CellsAcross) + size_t(cx)])
            {
                const PackedRect& used = m_UsedRects[index];
                if (r.y < used.y + used.height && used.y < r.y + r.height && used.x + used.width <= r.x)
                    limit = std::max(limit, used.x + used.width);
            }
    return limit;
}

// The counterpart of SlideLeftLimit with the axes exchanged: rows of cells are searched towards y
// 0 for the nearest used rectangle sharing a column with r. It relies on r fitting where it
// stands, so that those rectangles lie wholly on one side of it.
int32_t Font::SlideDownLimit(const PackedRect& r, int32_t floor) const
{
    int32_t limit = floor;
    IndexUsedRects();
    if (r.y <= 0 || r.width <= 0)
        return limit;
    const int32_t firstColumn = std::clamp(r.x / m_CellSide, 0, m_CellsAcross - 1);
    const int32_t lastColumn = std::clamp((r.x + r.width - 1) / m_CellSide, 0, m_CellsAcross - 1);
    for (int32_t cy = std::clamp((r.y - 1) / m_CellSide, 0, m_CellsAcross - 1); cy >= 0 && limit < (cy + 1) * m_CellSide; --cy)
        for (int32_t cx = firstColumn; cx <= lastColumn; ++cx)
            for (uint32_t index : m_UsedRectCells[size_t(cy) * size_t(m_CellsAcross) + size_t(cx)])
            {
                const PackedRect& used = m_UsedRects[index];
                if (r.x < used.x + used.width && used.x < r.x + r.width && used.y + used.height <= r.y)
                    limit = std::max(limit, used.y + used.height);
            }
    return limit;
}

void Font::ResetPacker()
{
    m_FreePositions.clear();
    m_UsedRects.clear();
    // Comparing counts alone would miss a list that was emptied and refilled to the same length,
    // so the cells are marked stale here.
    m_CellBlockSize = 0;
    // Clearing the positions invalidated the current one, so it must be set again before the next
    // search.
    m_CurrentPosition = m_FreePositions.insert({0, 0}).first;
}

// Only changes the wanted sizes; RebuildDynamicTexture applies them. A square texture grows in
// height first: 256 by 256, then 256 by 512, then 512 by 512. A largest size of 40 asks for 160,
// so the block side becomes at least 256 if the texture is that wide.
void Font::GrowTexture(int32_t largestSize)
{
    if (m_TextureWidth < m_TextureHeight)
        m_TextureWidth *= 2;
    else
        m_TextureHeight *= 2;
    m_BlockSize = BlockSideFor(m_TextureWidth, m_BlockSize, int64_t(largestSize) * 4);
}

// Empties the texture, the character tables and the packer together, so that no entry points at
// texels that are gone. It adds no characters itself; callers have to request them again.
bool Font::RebuildDynamicTexture()
{
    if (!IsDynamic())
        return true;
    m_CharacterRects.clear();
    // The tables are derived from the character list, so rebuilding them from the cleared list
    // empties them.
    RebuildCharacterTables();
    const int32_t limit = std::min(GetGraphicsCaps().maxTextureSize, kTextureSizeLimit);
    if (m_TextureWidth > limit || m_TextureHeight > limit)
    {
        ErrorStringObject(FormatString("Failed to update dynamic font (%s) texture; all the needed characters do not fit "
                                 "onto a single texture (max size %i). Try using less text or a smaller font size.",
                                 GetName(), limit),
                          GetInstanceID());
        // Brought back to the limit so that a later request with fewer characters can succeed
        // instead of failing this test again.
        m_TextureWidth = limit;
        m_TextureHeight = limit;
        return false;
    }
    Texture2D* texture = GetDynamicTexture();
    if (texture == nullptr)
        return false;
    const bool onCPU = DeviceUpdatesFontTexturesOnCPU();
    texture->SetIsReadable(onCPU);
    GfxDevice* device = GetGfxDevice();
    const int32_t renderer = device != nullptr ? device->GetRenderer() : 0;
    const bool alwaysReinitialize = renderer == 8 || renderer == 11 || renderer == 16 || renderer == 17;
    if (texture->GetSourceWidth() != m_TextureWidth || texture->GetSourceHeight() != m_TextureHeight ||
        !texture->IsUploaded() || alwaysReinitialize)
    {
        if (!texture->Initialize(m_TextureWidth, m_TextureHeight, kTexFormatAlpha8, 0, 1, -1, 0))
            return false;
        texture->UploadPixels(true);
    }
    // Glyph writes cover only the bitmap itself, so padding and spacing rely on being zeroed here;
    // otherwise remains of earlier glyphs would show at the edges.
    std::vector<uint8_t> clear(size_t(m_TextureWidth) * size_t(m_TextureHeight), 0);
    if (onCPU)
    {
        ImageReference image;
        if (texture->GetImageReference(0, 0, image))
        {
            const ImageReference source =
                MakeImageReference(m_TextureWidth, m_TextureHeight, m_TextureWidth, kTexFormatAlpha8, clear.data());
            BlitImage(image, source, kBlitCopy);
        }
        texture->UploadPixels(true);
    }
    else if (device != nullptr)
    {
        device->UploadTextureSubData2D(texture->GetTextureID(), clear.data(), clear.size(), 0, 0, 0, m_TextureWidth,
                                       m_TextureHeight, kTexFormatAlpha8, SubImageColorSpace(*texture));
    }
    ResetPacker();
    m_BlockIndex = 0;
    // Eight times the font size, so a size of 16 asks for a block of 128. The side in use is kept
    // if larger, which preserves what GrowTexture chose for bigger characters.
    m_BlockSize = BlockSideFor(m_TextureWidth, m_BlockSize, int64_t(m_FontSize) * 8);
    return true;
}

void Font::InvokeTextureRebuilt()
{
    if (gTextureRebuiltCallback != nullptr)
        gTextureRebuiltCallback(*this);
}
}  // namespace TextRenderingPrivate

void RebuildAllDynamicFontTextures()
{
    std::vector<Object*> fonts;
    Object::FindObjectsOfType(TextRenderingPrivate::Font::kClassID, fonts, false);
    for (Object* object : fonts)
        static_cast<TextRenderingPrivate::Font*>(object)->RebuildDynamicTexture();
    // One refresh after the loop is enough: by then the dynamic fonts have been handled, and the
    // text requests its characters anew.
    RefreshAllText();
}

#pragma once

#include <cstdint>

#include "Runtime/CoreServices/Math/Rectf.h"

// One character of a Font (for dynamic fonts one per size and style): its glyph rectangle in the
// texture and its quad relative to the pen, in pixels of the font's default size. Only index, the
// rectangles, the advance and the flipped flag are stored.
struct CharacterInfo
{
    int32_t index = -1;      // mapped character; -1 marks an empty entry
    Rectf uv;                // y is the glyph's lower edge; packed glyphs have a negative height
    Rectf vert;              // x left, y top above the base line, width, height (negative)
    float advance = 0.0f;
    int32_t size = 0;        // 0: the font's own size
    int32_t style = 0;
    int32_t lastUsedFrame = 0;
    bool flipped = false;    // stored transposed in the texture

    static const char* GetTypeString() { return "CharacterInfo"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(2);
        uint32_t storedIndex = uint32_t(index);
        transfer.Transfer(storedIndex, "index");
        index = int32_t(storedIndex);
        transfer.Transfer(uv, "uv");
        transfer.Transfer(vert, "vert");
        transfer.Transfer(advance, "advance");
        transfer.Transfer(flipped, "flipped", 0x4000u);
        // Entries stored before the advance existed advanced by their quad's width.
        if (transfer.IsReading() && !transfer.IsCurrentVersion())
            advance = vert.width;
    }
};

// Entries of the sorted table order by index (unsigned), then size, then style.
inline bool CharacterInfoKeyLess(uint32_t index, int32_t size, int32_t style, const CharacterInfo& entry)
{
    if (index != uint32_t(entry.index))
        return index < uint32_t(entry.index);
    if (size != entry.size)
        return size < entry.size;
    return style < entry.style;
}

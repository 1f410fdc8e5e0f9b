#pragma once

#include <cstdint>

// The one bitmap that glyphs of other pixel modes are converted into, made on first need and kept
// until the font engine stops; a converted glyph's pixels live there until the next conversion.
struct FT_Bitmap_;
FT_Bitmap_* GetGlyphScratchBitmap();
void ReleaseGlyphScratchBitmap();

// FreeType load flags of a font rendering mode 0..3; other modes log "Unknown font rendering
// mode." and render unhinted.
int32_t GetFreeTypeLoadFlags(int32_t mode);

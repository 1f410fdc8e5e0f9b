#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/CoreServices/Color/ColorRGBA32.h"

// Rich-text markup of laid-out text: the tags "b", "i", "color", "size", "material" and "quad",
// parsed once per layout into records, validated as a whole (any imbalance and the text is laid
// out as plain characters), and applied through a stack of formats.

// One entry of the format stack, and the values a tag carries.
struct TextFormat
{
    int32_t style = 0;  // 1 bold, 2 italic
    ColorRGBA32 color = ColorRGBA32(255, 255, 255, 255);
    int32_t size = 0;   // 0: the font's own size
    int32_t material = 0;
    float x = 0.0f, y = 0.0f, width = 1.0f, height = 1.0f;  // uv rectangle of a quad
};

// Kind bits of a tag record.
constexpr int32_t kRichTextBold = 1 << 0;
constexpr int32_t kRichTextItalic = 1 << 1;
constexpr int32_t kRichTextColor = 1 << 2;
constexpr int32_t kRichTextSize = 1 << 3;
constexpr int32_t kRichTextMaterial = 1 << 4;
constexpr int32_t kRichTextQuad = 1 << 5;
constexpr int32_t kRichTextClosing = 1 << 15;

struct RichTextTag
{
    int32_t start = 0;   // index of the tag's "<"
    int32_t length = 0;  // characters of the markup
    TextFormat format;
    int32_t flags = 0;
};

using TextFormatStack = std::vector<TextFormat>;

// Every tag of the text in order; an opening quad is followed by its own closing record of
// length 0. Characters are UTF-16 code units; only their low 8 bits spell names and values.
std::vector<RichTextTag> ParseRichTextTags(const uint16_t* text, int32_t length);
// Whether the records nest and balance.
bool ValidateRichTextTags(const std::vector<RichTextTag>& tags);
// Parse then validate: the records, or none when the markup does not balance.
std::vector<RichTextTag> ParseValidRichTextTags(const uint16_t* text, int32_t length);

// The base entry of a layout's stack.
void InitTextFormatStack(TextFormatStack& stack, int32_t style, int32_t size,
                         ColorRGBA32 color = ColorRGBA32(255, 255, 255, 255));
// A closing record pops (never the base); an opening one pushes a copy of the top changed by the
// tag's kinds. The uv rectangle of an entry is never changed.
void ApplyRichTextTag(TextFormatStack& stack, const RichTextTag& tag);

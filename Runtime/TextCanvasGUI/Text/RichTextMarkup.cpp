/*
 * Reads rich-text markup into tag records and applies them to a stack of formats.
 * ParseRichTextTags scans for "<", lets ParseTagName and the value readers consume a tag, and
 * records its span, kinds and values. ValidateRichTextTags then checks nesting by comparing kind
 * bits, and a single mismatch discards all the records. During layout ApplyRichTextTag pushes or
 * pops one format per record, on a stack that InitTextFormatStack must have filled first.
 */
#include "Runtime/TextCanvasGUI/Text/RichTextMarkup.h"

#include <cstdlib>
#include <string>

#include "Runtime/CoreServices/Color/ParseHTMLColor.h"

namespace
{
// The order is fixed: the index of each of the first six names is the bit number of its kRichText
// flag, since a tag's flags are made as 1 << name. The last four are attributes of a quad.
const char* const kTagNames[] = {"b", "i", "color", "size", "material", "quad", "x", "y", "width", "height"};
constexpr int kTagNameCount = 10;
constexpr int kColorName = 2, kSizeName = 3, kMaterialName = 4, kQuadName = 5, kFirstAttributeName = 6;
// Values longer than this are not colours or numbers; the rest of such a value is skipped.
constexpr size_t kMaximumValueLength = 64;

char LowByteFolded(uint16_t character)
{
    // The high byte is dropped, so the unit 0x0142 reads as 0x42 and folds to "b".
    char c = char(character & 0xFF);
    if (c >= 'A' && c <= 'Z')
        c = char(c - 'A' + 'a');
    return c;
}

// Whether the name is spelled at position; `end` is the position right after it.
bool SpellsName(const uint16_t* text, int32_t length, int32_t position, const char* name, int32_t& end)
{
    int32_t at = position;
    for (const char* c = name; *c != 0; ++c, ++at)
        if (at >= length || LowByteFolded(text[at]) != *c)
            return false;
    end = at;
    return true;
}

// A tag name at "<" + 1 (after an optional "/"): its index and the position of what ends it.
bool ParseTagName(const uint16_t* text, int32_t length, int32_t i, bool& closing, int& name, int32_t& position)
{
    if (text[i] != '<' || i + 1 >= length)
        return false;
    int32_t start = i + 1;
    closing = text[start] == '/';
    if (closing)
        ++start;
    for (name = 0; name < kTagNameCount; ++name)
    {
        // A name counts only if something follows it, so the "b" found in "<bold>" is refused by
        // the check of the next character and the search goes on.
        int32_t end = 0;
        if (!SpellsName(text, length, start, kTagNames[name], end) || end >= length)
            continue;
        const uint16_t next = text[end];
        // Only an opening tag may carry "=", and only a quad may be followed by a space, which
        // starts its attribute list.
        if (next == '>' || (next == '=' && !closing) || (next == ' ' && name == kQuadName))
        {
            position = end;
            return true;
        }
    }
    return false;
}

// From an "=" at position: the characters up to ">" (or a space when asked) or the end, one low
// byte each, with one pair of surrounding quotes removed. Position ends on the terminator.
std::string ParseTagValue(const uint16_t* text, int32_t length, int32_t& position, bool stopAtSpace)
{
    std::string value;
    if (position >= length || text[position] != '=')
        return value;
    ++position;
    while (position < length && text[position] != '>' && !(stopAtSpace && text[position] == ' '))
    {
        // The position moves on even when the value is full, so the whole markup still belongs to
        // the tag.
        if (value.size() < kMaximumValueLength)
            value.push_back(char(text[position] & 0xFF));
        ++position;
    }
    // At least one character must stand between the quotes; a bare pair of quotes stays as it is.
    if (value.size() >= 3 && value.front() == value.back() && (value.front() == '"' || value.front() == '\''))
        value = value.substr(1, value.size() - 2);
    return value;
}

// Reads digits up to the first other character: "12px" gives 12, while "-5" and an empty value
// give 0.
int32_t LeadingInteger(const std::string& value)
{
    int64_t result = 0;
    for (char c : value)
    {
        if (c < '0' || c > '9')
            break;
        result = result * 10 + (c - '0');
        // Checking after each digit caps the result at INT32_MAX and keeps the 64-bit sum from
        // overflowing, however many digits follow.
        if (result > INT32_MAX)
            return INT32_MAX;
    }
    return int32_t(result);
}

ColorRGBA32 ColorOf(const std::string& value)
{
    ColorRGBA32 color(255, 255, 255, 255);
    // White is set again so that nothing a failed parse may have written survives.
    if (!ParseHTMLColor(value, color))
        color = ColorRGBA32(255, 255, 255, 255);
    return color;
}

// A number of a quad attribute; the default stays when none is read.
void ReadQuadNumber(const std::string& value, float& target)
{
    const char* begin = value.c_str();
    char* end = nullptr;
    const float number = std::strtof(begin, &end);
    if (end != begin)
        target = number;
}

// Tries the names at each position and steps over whatever matches none, spaces included, until
// ">" or the end of the text. An attribute that occurs twice keeps its last readable value.
void ParseQuadAttributes(const uint16_t* text, int32_t length, int32_t& position, RichTextTag& tag)
{
    while (position < length && text[position] != '>')
    {
        int name = 0;
        int32_t end = 0;
        for (name = 0; name < kTagNameCount; ++name)
            if (SpellsName(text, length, position, kTagNames[name], end) && end < length && text[end] == '=')
                break;
        if (name == kTagNameCount)
        {
            ++position;
            continue;
        }
        position = end;
        // The names "b", "i" and "quad" mean nothing here; only the name is skipped and scanning
        // resumes at its "=".
        if (name < kColorName || name == kQuadName)
            continue;
        // The value stops at a space so that the next attribute can be found: "size=20 width=2"
        // yields both.
        const std::string value = ParseTagValue(text, length, position, true);
        switch (name)
        {
            case kColorName:
                tag.flags |= kRichTextColor;
                tag.format.color = ColorOf(value);
                break;
            case kSizeName:
                tag.flags |= kRichTextSize;
                tag.format.size = LeadingInteger(value);
                break;
            case kMaterialName:
                tag.flags |= kRichTextMaterial;
                tag.format.material = LeadingInteger(value);
                break;
            case kFirstAttributeName: ReadQuadNumber(value, tag.format.x); break;
            case kFirstAttributeName + 1: ReadQuadNumber(value, tag.format.y); break;
            case kFirstAttributeName + 2: ReadQuadNumber(value, tag.format.width); break;
            default: ReadQuadNumber(value, tag.format.height); break;
        }
    }
}
}  // namespace

std::vector<RichTextTag> ParseRichTextTags(const uint16_t* text, int32_t length)
{
    std::vector<RichTextTag> tags;
    int32_t i = 0;
    while (i < length)
    {
        bool closing = false;
        int name = 0;
        int32_t position = 0;
        if (!ParseTagName(text, length, i, closing, name, position))
        {
            ++i;
            continue;
        }
        RichTextTag tag;
        tag.format.x = 0.0f;
        tag.format.y = 0.0f;
        // An attribute name used as a tag, such as "<width>", gets the closing bit and no kind. No
        // opening record has empty kind bits, so validation fails and all the markup stays plain
        // text.
        tag.flags = name < kFirstAttributeName ? (1 << name) : 0;
        if (closing || name >= kFirstAttributeName)
            tag.flags |= kRichTextClosing;
        if (!closing)
        {
            if (name == kColorName)
                tag.format.color = ColorOf(ParseTagValue(text, length, position, false));
            else if (name == kSizeName)
                tag.format.size = LeadingInteger(ParseTagValue(text, length, position, false));
            else if (name == kMaterialName)
                tag.format.material = LeadingInteger(ParseTagValue(text, length, position, false));
            else if (name == kQuadName)
                ParseQuadAttributes(text, length, position, tag);
        }
        // Unterminated markup leaves the position at the end of the text. Stepping back keeps the
        // span inside it: "<quad x=1" has 9 characters, so position 9 becomes 8 and the length 9.
        if (position > length - 1)
            position = length - 1;
        tag.start = i;
        tag.length = position - i + 1;
        tags.push_back(tag);
        if (!closing && name == kQuadName)
        {
            // The copy keeps all kind bits, including those added by attributes, because
            // validation compares them exactly. Its length of 0 consumes no characters.
            RichTextTag selfClosing = tag;
            selfClosing.flags |= kRichTextClosing;
            selfClosing.length = 0;
            tags.push_back(selfClosing);
        }
        i = position + 1;
    }
    return tags;
}

// Keeps the flags of the tags still open; a closing record must match the innermost one.
// "<b><i></b>" fails at the third tag, where italic is on top.
bool ValidateRichTextTags(const std::vector<RichTextTag>& tags)
{
    std::vector<int32_t> open;
    for (const RichTextTag& tag : tags)
    {
        if ((tag.flags & kRichTextClosing) == 0)
        {
            open.push_back(tag.flags);
            continue;
        }
        if (open.empty() || open.back() != (tag.flags & ~kRichTextClosing))
            return false;
        open.pop_back();
    }
    return open.empty();
}

std::vector<RichTextTag> ParseValidRichTextTags(const uint16_t* text, int32_t length)
{
    std::vector<RichTextTag> tags = ParseRichTextTags(text, length);
    if (!ValidateRichTextTags(tags))
        tags.clear();
    return tags;
}

// Leaves exactly one entry, whose material and uv rectangle keep their defaults, so later code can
// read the top at once.
void InitTextFormatStack(TextFormatStack& stack, int32_t style, int32_t size, ColorRGBA32 color)
{
    stack.clear();
    TextFormat base;
    base.style = style;
    base.size = size;
    base.color = color;
    stack.push_back(base);
}

void ApplyRichTextTag(TextFormatStack& stack, const RichTextTag& tag)
{
    if ((tag.flags & kRichTextClosing) != 0)
    {
        if (stack.size() > 1)
            stack.pop_back();
        return;
    }
    // Changes are made to a copy of the top, so what the tag does not name is inherited: italic
    // inside bold gives style 3, and closing it returns to 1.
    TextFormat top = stack.back();
    if (tag.flags & kRichTextBold)
        top.style |= 1;
    if (tag.flags & kRichTextItalic)
        top.style |= 2;
    if (tag.flags & kRichTextColor)
        top.color = tag.format.color;
    if (tag.flags & kRichTextSize)
        top.size = tag.format.size;
    if (tag.flags & kRichTextMaterial)
        top.material = tag.format.material;
    stack.push_back(top);
}

/*
 * Parses the line-based text form shared by content files into blocks with properties, and offers
 * the lookups their readers use. ParseContentDescription walks the text line by line: a line
 * without indentation opens a block, and an indented one adds a property to the block opened last.
 * SplitBlockName also turns "key=value" words on a block line into properties, so readers find
 * both spellings in one list. Line numbers are stored along the way and ContentMessage puts them
 * into error messages.
 */
#include "Tools/DataBuilder/Content/ContentDescription.h"

#include <cstring>

namespace
{
// Only the space counts; tabs are refused before any line is split.
bool IsBlank(char c)
{
    return c == ' ';
}

// Runs of blanks separate words and yield no empty ones: "  a   b " gives "a" and "b". There is no
// quoting, so a value cannot keep its inner spacing.
std::vector<std::string> SplitValues(const std::string& text)
{
    std::vector<std::string> values;
    size_t at = 0;
    while (at < text.size())
    {
        while (at < text.size() && IsBlank(text[at]))
            ++at;
        const size_t start = at;
        while (at < text.size() && !IsBlank(text[at]))
            ++at;
        if (at > start)
            values.push_back(text.substr(start, at - start));
    }
    return values;
}

std::string Trimmed(const std::string& text)
{
    size_t first = 0;
    while (first < text.size() && IsBlank(text[first]))
        ++first;
    size_t last = text.size();
    while (last > first && IsBlank(text[last - 1]))
        --last;
    return text.substr(first, last - first);
}

// The name is the block line's first word and the words after it up to the first "key=value"
// word; each such word becomes a property of its own ("sound Tone file=Tone.wav" holds the
// property "file Tone.wav").
bool SplitBlockName(const std::string& rest, int line, ContentBlock& block)
{
    const std::vector<std::string> words = SplitValues(rest);
    // Starts at 1 so that the first word belongs to the name even if it contains '='.
    size_t nameWords = 1;
    while (nameWords < words.size() && words[nameWords].find('=') == std::string::npos)
        ++nameWords;
    if (nameWords == words.size())
    {
        // Without options the name keeps the text as written, inner blanks included; with options
        // it is rebuilt with single blanks.
        block.name = rest;
        return true;
    }
    for (size_t i = 0; i < nameWords; ++i)
        block.name += (i == 0 ? "" : " ") + words[i];
    for (size_t i = nameWords; i < words.size(); ++i)
    {
        const size_t equals = words[i].find('=');
        // After the first option each word must be one too: in "Tone file=Tone.wav loud" the last
        // word is refused, and so is "=x", whose key is empty.
        if (equals == 0 || equals == std::string::npos)
            return false;
        // The value is what follows the first '=', so "a=b=c" gives the key "a" and the value
        // "b=c", and "a=" an empty value.
        block.properties.push_back(ContentProperty{words[i].substr(0, equals), {words[i].substr(equals + 1)}, line});
    }
    return true;
}

// A control character other than the line end is refused: tabs make indentation ambiguous.
bool HasControlCharacter(const std::string& line)
{
    // Read as unsigned so that the bytes of UTF-8 text, 0x80 and above, are not taken for negative
    // numbers below 0x20.
    for (unsigned char c : line)
        if (c < 0x20 || c == 0x7f)
            return true;
    return false;
}
}  // namespace

// Returns the first match, so a repeated key is seen only by readers that walk the properties
// themselves. The pointer goes into the vector and is invalid once properties are added.
const ContentProperty* ContentBlock::Find(const char* key) const
{
    for (const ContentProperty& property : properties)
        if (property.key == key)
            return &property;
    return nullptr;
}

std::string ContentMessage(const std::string& path, int line, const std::string& cause)
{
    return path + ":" + std::to_string(line) + ": " + cause;
}

// Clears earlier blocks first. On failure the blocks read up to the bad line remain in
// description.
bool ParseContentDescription(const std::string& text, const std::string& path, ContentDescription& description,
                             std::string& error)
{
    description.path = path;
    description.blocks.clear();
    size_t at = 0;
    int lineNumber = 0;
    while (at < text.size())
    {
        size_t end = text.find('\n', at);
        // The last line may lack a line end; at then moves past the size and the loop stops.
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(at, end - at);
        at = end + 1;
        ++lineNumber;
        // Accepts Windows line ends. This must precede the control character check, which would
        // refuse the '\r'.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (size_t(lineNumber) > kMaxContentLines)
        {
            error = ContentMessage(path, lineNumber, "too many lines");
            return false;
        }
        if (line.size() > kMaxContentLineLength)
        {
            error = ContentMessage(path, lineNumber, "line too long");
            return false;
        }
        if (HasControlCharacter(line))
        {
            error = ContentMessage(path, lineNumber, "tab or control character");
            return false;
        }
        const std::string content = Trimmed(line);
        // Checked after the limits and the character test, so comments have to keep those rules
        // too. Only a '#' at the start of the content marks a comment; later in a line it is plain
        // text.
        if (content.empty() || content[0] == '#')
            continue;

        // line[0] exists because empty content was skipped above.
        if (!IsBlank(line[0]))
        {
            const size_t blank = content.find(' ');
            // Content is trimmed, so a blank found here has a further word behind it and the name
            // cannot be empty.
            if (blank == std::string::npos)
            {
                error = ContentMessage(path, lineNumber, "'" + content + "' has no name");
                return false;
            }
            ContentBlock block;
            block.kind = content.substr(0, blank);
            block.line = lineNumber;
            if (!SplitBlockName(Trimmed(content.substr(blank + 1)), lineNumber, block))
            {
                error = ContentMessage(path, lineNumber, "a block line is '<kind> <name> [<key>=<value> ...]'");
                return false;
            }
            description.blocks.push_back(std::move(block));
            continue;
        }
        if (description.blocks.empty())
        {
            error = ContentMessage(path, lineNumber, "property before the first block");
            return false;
        }
        std::vector<std::string> values = SplitValues(content);
        ContentProperty property;
        // Content is not empty, so there is at least one word. A key may stand alone, with no
        // values.
        property.key = values.front();
        property.values.assign(values.begin() + 1, values.end());
        property.line = lineNumber;
        description.blocks.back().properties.push_back(std::move(property));
    }
    return true;
}

// Gives the first "key=value" among the values. For the key "next", "next=3" yields "3", while
// "nextnode=3" fails because its fifth character is not '='. "next=" counts as found with an empty
// value, and value is untouched if nothing matches.
bool OptionOf(const ContentProperty& property, const char* key, std::string& value)
{
    const size_t keyLength = std::strlen(key);
    for (const std::string& candidate : property.values)
    {
        if (candidate.size() > keyLength && candidate.compare(0, keyLength, key) == 0 && candidate[keyLength] == '=')
        {
            value = candidate.substr(keyLength + 1);
            return true;
        }
    }
    return false;
}

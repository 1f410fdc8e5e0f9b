/*
 * Reads the text values of a content property as numbers, vectors, colours, words, yes/no flags
 * and positions in a list of names. Positional readers index into the property's values, while
 * option readers look a key up with OptionOf; numbers from both end in ParseNumber. A failed read
 * records its cause and answers false, so callers can chain reads and stop at the first bad one.
 * An optional option that is absent counts as success.
 */
#include "Tools/DataBuilder/Content/ContentValues.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace
{
// Keeps empty parts: "1,,2" gives three parts and an empty text gives one, so a forgotten number
// is reported as missing instead of shifting the others.
std::vector<std::string> SplitCommas(const std::string& text)
{
    std::vector<std::string> parts;
    size_t start = 0;
    while (true)
    {
        const size_t comma = text.find(',', start);
        parts.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos)
            return parts;
        start = comma + 1;
    }
}
}  // namespace

// Returns false in any case, so a reader can end with "return Fail(...)". Only the first cause is
// kept, as later ones may merely follow from it.
bool ContentValues::Fail(int line, const std::string& cause)
{
    if (m_Error.empty())
        m_Error = ContentMessage(m_Path, line, cause);
    return false;
}

bool ContentValues::FailWith(const std::string& message)
{
    if (m_Error.empty())
        m_Error = message;
    return false;
}

bool ContentValues::ParseNumber(const std::string& text, float& out, int line)
{
    if (text.empty())
        return Fail(line, "a number is missing");
    // strtof sets errno on a range error but does not clear it, so an old value would spoil the
    // test below.
    errno = 0;
    char* end = nullptr;
    const float value = std::strtof(text.c_str(), &end);
    // The end pointer refuses trailing text such as "1.5x", and the finite test refuses "inf" and
    // "nan", which strtof accepts.
    if (end != text.c_str() + text.size() || errno == ERANGE || !std::isfinite(value))
        return Fail(line, "'" + text + "' is not a number");
    out = value;
    return true;
}

// The count must match exactly: with first 1 and count 3 the property holds four values, no more.
bool ContentValues::Numbers(const ContentProperty& property, float* out, int count, size_t first)
{
    if (property.values.size() != first + size_t(count))
        return Fail(property.line, "'" + property.key + "' takes " + std::to_string(count) + " numbers");
    for (int i = 0; i < count; ++i)
        if (!ParseNumber(property.values[first + size_t(i)], out[i], property.line))
            return false;
    return true;
}

bool ContentValues::Vector(const ContentProperty& property, Vector3f& out, size_t first)
{
    float values[3];
    if (!Numbers(property, values, 3, first))
        return false;
    out = Vector3f(values[0], values[1], values[2]);
    return true;
}

bool ContentValues::Color(const ContentProperty& property, ColorRGBA& out, size_t first)
{
    float values[4];
    if (!Numbers(property, values, 4, first))
        return false;
    out = ColorRGBA(values[0], values[1], values[2], values[3]);
    return true;
}

bool ContentValues::Word(const ContentProperty& property, std::string& out, size_t index)
{
    if (property.values.size() <= index)
        return Fail(property.line, "'" + property.key + "' needs a value");
    out = property.values[index];
    return true;
}

bool ContentValues::OptionNumbers(const ContentProperty& property, const char* key, float* out, int count,
                                  bool required)
{
    std::string text;
    if (!OptionOf(property, key, text))
        return !required || Fail(property.line, "'" + property.key + "' needs " + key + "=");
    return CommaNumbers(text, property.line, key, out, count);
}

bool ContentValues::CommaNumbers(const std::string& text, int line, const char* name, float* out, int count)
{
    const std::vector<std::string> parts = SplitCommas(text);
    if (parts.size() != size_t(count))
        return Fail(line, std::string(name) + " takes " + std::to_string(count) + " numbers");
    for (int i = 0; i < count; ++i)
        if (!ParseNumber(parts[size_t(i)], out[i], line))
            return false;
    return true;
}

bool ContentValues::OptionColor(const ContentProperty& property, const char* key, ColorRGBA& out, bool required)
{
    // Starting from the present colour makes an absent option write the same colour back.
    float values[4] = {out.r, out.g, out.b, out.a};
    if (!OptionNumbers(property, key, values, 4, required))
        return false;
    out = ColorRGBA(values[0], values[1], values[2], values[3]);
    return true;
}

bool ContentValues::OptionWord(const ContentProperty& property, const char* key, std::string& out, bool required)
{
    if (OptionOf(property, key, out))
        return true;
    return !required || Fail(property.line, "'" + property.key + "' needs " + key + "=");
}

bool ContentValues::OptionYesNo(const ContentProperty& property, const char* key, bool& out)
{
    std::string word;
    // An empty word is treated like an absent option and keeps the value.
    if (!OptionOf(property, key, word) || word.empty())
        return true;
    if (word != "yes" && word != "no")
        return Fail(property.line, std::string(key) + " is yes or no");
    out = word == "yes";
    return true;
}

bool ContentValues::OptionChoice(const ContentProperty& property, const char* key,
                                 std::initializer_list<const char*> names, int32_t& out)
{
    std::string word;
    if (!OptionOf(property, key, word) || word.empty())
        return true;
    // With the names "none" and "fade", the word "fade" gives 1. The choices gathered on the way
    // are used only when no name matches, and by then the list is complete.
    int32_t index = 0;
    std::string choices;
    for (const char* name : names)
    {
        if (word == name)
        {
            out = index;
            return true;
        }
        choices += (choices.empty() ? "" : ", ") + std::string(name);
        ++index;
    }
    return Fail(property.line, std::string(key) + " is one of " + choices);
}

/*
 * Joins, splits and trims strings, returning new strings or appending to the caller's list. The
 * concatenation helpers that take C strings treat null as empty text.
 */
#include "Runtime/CoreServices/Strings/StringComposition.h"

std::string JoinWithSeparator(std::string_view first, std::string_view separator, std::string_view second)
{
    std::string result(first);
    if (!first.empty() && !second.empty())
        result.append(separator);
    result.append(second);
    return result;
}

// Pieces already in out are kept and do not count towards maxParts.
void SplitString(std::string_view text, char separator, std::vector<std::string>& out, int maxParts)
{
    int taken = 0;
    size_t position = 0;
    while (position < text.size())
    {
        if (text[position] == separator)
        {
            ++position;
            continue;
        }
        // With "a,b,c" and maxParts 2, "a" is taken first, the comma is skipped and "b,c" becomes
        // the last piece. With maxParts 1 the whole text from its first non-separator is one
        // piece.
        if (maxParts > 0 && taken == maxParts - 1)
        {
            out.emplace_back(text.substr(position));
            return;
        }
        size_t end = text.find(separator, position);
        if (end == std::string_view::npos)
            end = text.size();
        out.emplace_back(text.substr(position, end - position));
        ++taken;
        // Stays on the separator, which the next pass skips.
        position = end;
    }
}

std::string TrimCharacters(std::string_view text, std::string_view characters)
{
    size_t first = text.find_first_not_of(characters);
    // Reached for empty text or text made only of the given characters; past this point
    // find_last_not_of is sure to succeed.
    if (first == std::string_view::npos)
        return std::string();
    size_t last = text.find_last_not_of(characters);
    return std::string(text.substr(first, last - first + 1));
}

std::string ConcatCStrings(const char* a, const char* b)
{
    std::string result(a != nullptr ? a : "");
    result.append(b != nullptr ? b : "");
    return result;
}

std::string ConcatStrings(const std::string& text, const char* tail)
{
    std::string result(text);
    result.append(tail != nullptr ? tail : "");
    return result;
}

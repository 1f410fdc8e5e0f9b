/*
 * Splits combined GLSL source into one stage's code and the rest, and recognises array uniforms by
 * name or size. ExtractDefineBlocks finds an opening line and passes the position after it to
 * FindMatchingClose, which counts nesting up to the block's own "#endif". Since the text is only
 * searched, directives inside GLSL comments count too.
 */
#include "Runtime/GraphicsDevice/GLSLStageBlocks.h"

#include <cstring>

namespace
{
constexpr char kClose[] = "#endif";
constexpr size_t kCloseLength = sizeof(kClose) - 1;
constexpr char kNestedOpen[] = "#if";
// The closing "#endif" and the line break after it.
constexpr size_t kDroppedAfterClose = kCloseLength + 1;

bool IsGLSLWhiteSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The position of the "#endif" that closes a block whose content starts at `start`, or npos.
size_t FindMatchingClose(const std::string& source, size_t start)
{
    // The caller has already passed the opening line, so one block is open. "#if" also matches
    // "#ifdef" and "#ifndef" but not "#endif": for "#if A", "#endif", "#endif" the depth goes 1,
    // 2, 1, 0 and the second close is returned.
    int depth = 1;
    size_t scan = start;
    while (true)
    {
        const size_t close = source.find(kClose, scan);
        if (close == std::string::npos)
            return std::string::npos;
        const size_t open = source.find(kNestedOpen, scan);
        if (open != std::string::npos && open < close)
        {
            ++depth;
            scan = open + 1;
            continue;
        }
        if (--depth == 0)
            return close;
        scan = close + 1;
    }
}
}

std::string ExtractDefineBlocks(const char* defineName, const std::string& source, std::string* remainder)
{
    const std::string open = std::string("#ifdef ") + defineName;
    std::string result;
    // `remainder` must not be `source` itself, because it is emptied before the search reads the
    // source.
    if (remainder != nullptr)
        remainder->clear();

    bool taken = false;
    size_t lastClose = 0;   // the closing "#endif" of the last block taken
    size_t search = 0;
    while (search + open.size() <= source.size())
    {
        const size_t found = source.find(open, search);
        if (found == std::string::npos)
            break;
        const size_t contentStart = found + open.size();
        if (contentStart >= source.size() || !IsGLSLWhiteSpace(source[contentStart]))
        {
            search = contentStart;  // a longer identifier such as VERTEXLIT
            continue;
        }
        const size_t close = FindMatchingClose(source, contentStart);
        // An unclosed block ends the search, and its text stays in the remainder through the tail
        // copy below.
        if (close == std::string::npos)
            break;
        result.append(source, contentStart, close - contentStart);
        if (remainder != nullptr)
        {
            const size_t before = taken ? lastClose + kDroppedAfterClose : 0;
            // Blocks that touch leave nothing between them; without this test the unsigned length
            // `found - before` could wrap.
            if (before < found)
                remainder->append(source, before, found - before);
        }
        taken = true;
        lastClose = close;
        search = close + 1;
    }

    if (remainder != nullptr)
    {
        if (!taken)
            *remainder = source;
        else if (lastClose + kDroppedAfterClose < source.size())
            remainder->append(source, lastClose + kDroppedAfterClose, std::string::npos);
    }
    return result;
}

bool IsArrayUniformName(const char* name, int32_t nameLength, int32_t arraySize, bool* endsWithArraySuffix)
{
    // At least one character must precede the suffix: "a[0]" passes, "[0]" does not.
    const bool suffix = name != nullptr && nameLength >= 4 && memcmp(name + nameLength - 3, "[0]", 3) == 0;
    if (endsWithArraySuffix != nullptr)
        *endsWithArraySuffix = suffix;
    return suffix || arraySize > 1;
}

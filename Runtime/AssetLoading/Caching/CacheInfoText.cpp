/*
 * Converts between the cache's "__info" texts and their values, without touching the disk. The two
 * Format functions build the lines; the two Parse functions split a text, check its shape and only
 * then fill the outputs the caller asked for. IsPlainCacheFileName is the shared rule that keeps a
 * name inside its folder.
 */
#include "Runtime/AssetLoading/Caching/CacheInfoText.h"

#include "Runtime/CoreServices/Strings/FormatString.h"
#include "Runtime/CoreServices/Strings/PathNames.h"

namespace
{
const int32_t kCacheInfoFormatMarker = 1;

// Leading '-' and digits as far as they go, like atoi; wraps instead of overflowing.
int32_t ReadInfoNumber(const std::string& text)
{
    size_t at = 0;
    bool negative = at < text.size() && text[at] == '-';
    if (negative)
        ++at;
    uint64_t value = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at)
        value = value * 10 + uint64_t(text[at] - '0');
    // Only the low 32 bits count: "-1" gives 0u - 1 = 4294967295, which becomes -1 as a signed
    // value. Text without leading digits gives 0.
    uint32_t low = uint32_t(value);
    return int32_t(negative ? 0u - low : low);
}

std::vector<std::string> InfoLines(const std::string& text)
{
    return SplitByCharacter(text.data(), text.size(), '\n');
}
}

bool IsPlainCacheFileName(const std::string& name)
{
    // A zero character is refused too, because a path passed on as a C string would end there and
    // name something else.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos && name.find('\0') == std::string::npos;
}

std::string FormatCacheEntryInfo(int64_t lastUseTime, const std::vector<std::string>& fileNames)
{
    // Two files "a" and "b" last used at 500 give the lines -1, 500, 2, a, b.
    std::string text = FormatString("%d\n%d\n%d\n", -1, int32_t(lastUseTime), int32_t(fileNames.size()));
    for (const std::string& name : fileNames)
        text += name + "\n";
    return text;
}

bool ParseCacheEntryInfo(const std::string& text, int64_t* lastUseTime, std::vector<std::string>* fileNames)
{
    std::vector<std::string> lines = InfoLines(text);
    if (lines.size() < 3 || ReadInfoNumber(lines[0]) >= 0)
        return false;
    int32_t count = ReadInfoNumber(lines[2]);
    if (fileNames != nullptr)
    {
        // The subtraction cannot wrap, since three lines were required above. Five lines allow a
        // count of 2 and refuse 3.
        if (count < 0 || size_t(count) > lines.size() - 3)
            return false;
        std::vector<std::string> names(lines.begin() + 3, lines.begin() + 3 + count);
        // A name that reaches outside the item folder would let the cache open any file.
        for (const std::string& name : names)
            if (!IsPlainCacheFileName(name))
                return false;
        // The names are checked in a local copy and swapped in at the end, so a rejected text
        // leaves both outputs untouched.
        fileNames->swap(names);
    }
    if (lastUseTime != nullptr)
        *lastUseTime = ReadInfoNumber(lines[1]);
    return true;
}

std::string FormatCacheInfo(uint64_t expiration, uint64_t oldestItemTime)
{
    return FormatString("%llu\n%d\n%llu\n", (unsigned long long)expiration, kCacheInfoFormatMarker,
                        (unsigned long long)oldestItemTime);
}

bool ParseCacheInfo(const std::string& text, int64_t* expiration)
{
    std::vector<std::string> lines = InfoLines(text);
    if (lines.empty())
        return false;
    // "500" alone passes, "500" and "1" fail for want of a third line, and "500", "1", "0" pass.
    if (lines.size() >= 2 && (ReadInfoNumber(lines[1]) < kCacheInfoFormatMarker || lines.size() < 3))
        return false;
    if (expiration != nullptr)
        *expiration = ReadInfoNumber(lines[0]);
    return true;
}

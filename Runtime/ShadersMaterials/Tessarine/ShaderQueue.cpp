/*
 * Turns a queue name with an optional offset into a number by matching the text against a table of
 * upper-case names and adding what strtol reads after the name. Sums outside the int32_t range are
 * clamped to its ends.
 */
#include "Runtime/ShadersMaterials/Tessarine/ShaderQueue.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "Runtime/CoreServices/Strings/StringComparison.h"

namespace
{
struct NamedQueue
{
    const char* name;
    int32_t value;
};
constexpr NamedQueue kNamedQueues[] = {
    {"BACKGROUND", 1000}, {"GEOMETRY", 2000}, {"ALPHATEST", 2450}, {"TRANSPARENT", 3000}, {"OVERLAY", 4000},
};

int32_t SaturatedSum(int32_t value, long offset)
{
    // Both terms within the int range first, so the sum cannot overflow 64 bits.
    const long kLimit = 1L << 32;
    const long bounded = offset > kLimit ? kLimit : offset < -kLimit ? -kLimit : offset;
    const long sum = value + bounded;
    if (sum > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (sum < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(sum);
}
}  // namespace

bool ParseShaderQueue(const char* text, int32_t& queue)
{
    if (text == nullptr)
        return false;
    // Upper-casing works on a copy and keeps the length, so a position in the copy is the same
    // position in the original text.
    std::string upper(text);
    for (char& c : upper)
        c = ToUpperAscii(c);
    for (const NamedQueue& named : kNamedQueues)
    {
        const size_t length = std::strlen(named.name);
        if (upper.size() < length || upper.compare(0, length, named.name) != 0)
            continue;
        if (upper.size() == length)
        {
            queue = named.value;
            return true;
        }
        const char* offsetText = text + length;
        char* end = nullptr;
        errno = 0;
        // strtol stops at LONG_MAX or LONG_MIN on overflow; the sum saturates the same way.
        const long offset = std::strtol(offsetText, &end, 10);
        // No digits follow the name, as in "GeometryX", so this entry does not match and the
        // search goes on. The sign is optional: "Geometry100" gives 2100.
        if (end == offsetText)
            continue;
        queue = SaturatedSum(named.value, offset);
        return true;
    }
    return false;
}

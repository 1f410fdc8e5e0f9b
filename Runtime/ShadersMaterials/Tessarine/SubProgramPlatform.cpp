/*
 * Finds out whether a sub-program belongs to another renderer by searching its platform text for a
 * name. A renderer with a fixed name looks for that one word, three codes ask NamesAnyPlatformTag
 * about the device's tags in the global caps, and an unknown code skips nothing.
 */
#include "Runtime/ShadersMaterials/Tessarine/SubProgramPlatform.h"

#include <cstring>

#include "Runtime/ShaderProperties/GraphicsCaps.h"

namespace
{
bool NamesAnyPlatformTag(const char* text)
{
    const GLESCaps& gles = GetGraphicsCaps().gles;
    const int32_t count = gles.shaderPlatformTagCount;
    // The loop stops at the array's size as well as at the count, so a larger count cannot read
    // past the end.
    const int32_t capacity = static_cast<int32_t>(sizeof(gles.shaderPlatformTags) / sizeof(gles.shaderPlatformTags[0]));
    for (int32_t i = 0; i < count && i < capacity; ++i)
        if (gles.shaderPlatformTags[i] != nullptr && std::strstr(text, gles.shaderPlatformTags[i]) != nullptr)
            return true;
    return false;
}
}  // namespace

bool IsSubProgramForOtherPlatform(int32_t rendererCode, const char* text)
{
    if (text == nullptr)
        return false;
    const char* platform = nullptr;
    switch (rendererCode)
    {
        case 0: platform = "opengl"; break;
        case 1: platform = "d3d9"; break;
        case 2: platform = "d3d11"; break;
        case 3: platform = "ps3"; break;
        case 6: platform = "xbox360"; break;
        case 12: platform = "psp2"; break;
        case 13: platform = "ps4"; break;
        case 14: platform = "xboxone"; break;
        case 8:
        case 11:
        case 17:
            // A device without tags matches nothing, so every non-null text then counts as
            // foreign.
            return !NamesAnyPlatformTag(text);
        default:
            return false;
    }
    return std::strstr(text, platform) == nullptr;
}

/*
 * Matches a channel name, ignoring case, against a table whose positions are the channel numbers,
 * so reordering its entries would change the results.
 */
#include "Runtime/ShadersMaterials/Tessarine/ShaderChannelName.h"

#include "Runtime/CoreServices/Strings/StringComparison.h"

int32_t GetShaderChannelFromName(const char* name)
{
    static const char* const kChannelNames[] = {"VERTEX",    "NORMAL",    "COLOR",     "TEXCOORD",
                                                "TEXCOORD1", "TEXCOORD2", "TEXCOORD3", "TANGENT"};
    if (name == nullptr)
        return -1;
    // Whole names are compared: "texcoord1" gives 4, "TEXCOORD0" gives -1.
    for (int32_t channel = 0; channel < 8; ++channel)
        if (CompareIgnoreCase(name, kChannelNames[channel]) == 0)
            return channel;
    return -1;
}

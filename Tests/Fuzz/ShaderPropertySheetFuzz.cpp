// Links: ShaderProperties CoreServices
// A flat property sheet from outside bytes: read it, use every property the way pass
// application and the render thread do, and write it out again.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "Runtime/CoreServices/Math/Matrix4x4.h"
#include "Runtime/CoreServices/Math/Vector2.h"
#include "Runtime/CoreServices/Math/Vector4.h"
#include "Runtime/CoreServices/Startup/RuntimeInitialize.h"
#include "Runtime/ShaderProperties/ShaderPropertySheet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool initialized = [] {
        RuntimeInitialize();
        return true;
    }();
    (void)initialized;

    // The command stream hands the reader a 4-aligned block it may write into.
    std::vector<uint32_t> block((size + 3) / 4);
    if (size > 0)
        memcpy(block.data(), data, size);
    ShaderPropertySheet sheet(kMemTempAlloc);
    if (!sheet.ReadFlat(block.data(), size))
        return 0;

    for (int k = 0; k < kShaderPropKindCount; ++k)
    {
        const ShaderPropertyKind kind = static_cast<ShaderPropertyKind>(k);
        for (int i = sheet.GetKindBegin(kind); i < sheet.GetKindEnd(kind); ++i)
        {
            if (kind == kShaderPropFloat)
                (void)sheet.ReadFloat(i);
            else if (kind == kShaderPropVector)
                (void)sheet.ReadVector(i);
            else if (kind == kShaderPropMatrix)
                (void)sheet.GetMatrixAt(sheet.GetValueOffset(i));
            else if (kind == kShaderPropTexture)
                sheet.SetScaleOffset(sheet.GetPropertyName(i), Vector2f(2, 2), Vector2f(1, 1));
        }
    }
    sheet.SetVector(FastPropertyName("_FuzzAdded"), Vector4f(1, 2, 3, 4), true);
    sheet.UpdateHash();
    std::vector<uint32_t> out((sheet.FlatSize() + 3) / 4);
    sheet.WriteFlat(out.data());
    return 0;
}

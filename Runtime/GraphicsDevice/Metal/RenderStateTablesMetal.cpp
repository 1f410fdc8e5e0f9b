/*
 * Translates engine state numbers to Metal's enum values, checking the range before each table
 * read or cast.
 */
#include "Runtime/GraphicsDevice/Metal/RenderStateTablesMetal.h"

uint32_t MetalBlendFactor(uint8_t engineFactor)
{
    // Indexed by the engine factor; 11 entries, so 11 and above give 0.
    static const uint8_t kFactors[] = {0, 1, 6, 2, 7, 4, 3, 8, 9, 10, 5};
    return engineFactor < sizeof(kFactors) ? kFactors[engineFactor] : 0;
}

uint32_t MetalBlendOperation(uint8_t engineOperation) { return engineOperation <= 4 ? engineOperation : 0; }

uint32_t MetalCompareFunction(int32_t engineFunction)
{
    // Metal counts from 0 where the engine counts from 1: 4 becomes 3, while 0 and 9 both become
    // 7.
    return engineFunction >= 1 && engineFunction <= 8 ? static_cast<uint32_t>(engineFunction - 1) : 7;
}

uint32_t MetalStencilOperation(uint8_t engineOperation) { return engineOperation <= 7 ? engineOperation : 0; }

uint32_t MetalCullMode(int32_t engineCullMode)
{
    return engineCullMode >= 0 && engineCullMode <= 2 ? static_cast<uint32_t>(engineCullMode) : 0;
}

uint32_t MetalVertexFormat(uint8_t channelFormat, uint8_t dimension)
{
    // The formats of a type are consecutive, so the dimension is added to a base: three floats
    // give 27 + 3 = 30. A single half or byte gives 0.
    switch (channelFormat)
    {
        case 0:  // 32-bit float: Float .. Float4
            return dimension >= 1 && dimension <= 4 ? 27u + dimension : 0u;
        case 1:  // 16-bit float: Half2 .. Half4
            return dimension >= 2 && dimension <= 4 ? 23u + dimension : 0u;
        case 2:  // colour: four normalised bytes whatever the dimension says
            return 9;
        case 3:  // unsigned bytes: UChar2 .. UChar4
            return dimension >= 2 && dimension <= 4 ? dimension - 1u : 0u;
        default:
            return 0;
    }
}

/*
 * Decodes a stream of shader parameter values and stores them as the component types Metal
 * programs declare. WriteMetalConstants walks the value lists in stream order, WalkValueList reads
 * the entries of one list, and WriteValue checks the range and converts through WriteComponent.
 * Lists that are not written still have to be walked, since that is how the start of the next one
 * is found.
 */
#include "Runtime/GraphicsDevice/Metal/ConstantWriterMetal.h"

#include <cstring>
#include <vector>

#include "Runtime/GraphicsDevice/Metal/HalfFloatMetal.h"
#include "Runtime/GraphicsDevice/GpuProgramParameterSet.h"

namespace
{
enum MetalValueType : int32_t
{
    kMetalFloat = 0,
    kMetalInt = 1,
    kMetalBool = 2,
    kMetalHalf = 3,
    kMetalShort = 4,
};

// Sizes are per component, and components are stored without gaps: three bools take 3 bytes, a
// half matrix 32.
size_t ComponentSize(int32_t type)
{
    switch (type)
    {
        case kMetalBool: return 1;
        case kMetalHalf:
        case kMetalShort: return 2;
        default: return 4;
    }
}

// Truncates toward zero as a signed 32-bit integer; out-of-range floats saturate.
int32_t TruncateToInt(float value)
{
    // NaN is the one value unequal to itself. It and out-of-range values are handled first because
    // converting them to an integer is undefined in C++.
    if (!(value == value))
        return 0;
    // The constant rounds to 2147483648 as a float, so values that reach the cast fit.
    if (value >= 2147483647.0f)
        return INT32_MAX;
    if (value <= -2147483648.0f)
        return INT32_MIN;
    return static_cast<int32_t>(value);
}

// Matrix shorts are unsigned: negative values give 0.
uint16_t MatrixShort(float value) { return static_cast<uint16_t>(value <= 0.0f ? 0 : TruncateToInt(value)); }

void WriteComponent(uint8_t* out, int32_t type, float value, bool matrix)
{
    switch (type)
    {
        case kMetalFloat:
            std::memcpy(out, &value, 4);
            return;
        case kMetalBool:
            *out = value != 0.0f ? 1 : 0;
            return;
        case kMetalHalf:
        {
            const uint16_t half = HalfFromFloatMetal(value);
            std::memcpy(out, &half, 2);
            return;
        }
        case kMetalShort:
        {
            // Keeps the low 16 bits: -1.5 becomes -1 and is stored as 65535, but as 0 in a matrix.
            // 70000 gives 4464 in both cases.
            const uint16_t bits = matrix ? MatrixShort(value) : static_cast<uint16_t>(TruncateToInt(value));
            std::memcpy(out, &bits, 2);
            return;
        }
        default:
        {
            const int32_t integer = TruncateToInt(value);
            std::memcpy(out, &integer, 4);
            return;
        }
    }
}

void WriteValue(const GpuValueBinding& value, const float* data, uint8_t* destination, int32_t capacity)
{
    // Arrays take the matrix path, so 16 components are written for them too. A column count
    // outside 1 to 4 counts as 4.
    const bool matrix = value.isMatrix || value.arraySize > 1;
    const int count = matrix ? 16 : (value.columns >= 1 && value.columns <= 4 ? value.columns : 4);
    const size_t bytes = ComponentSize(value.baseType) * static_cast<size_t>(count);
    // The sum is made in 64 bits so it cannot wrap. With a capacity of 256, a float4 at 240 ends
    // at 256 and is written; at 244 it would end at 260 and is dropped whole.
    if (destination == nullptr || capacity <= 0 || value.index < 0 ||
        static_cast<uint64_t>(value.index) + bytes > static_cast<uint64_t>(capacity))
        return;
    uint8_t* out = destination + value.index;
    for (int i = 0; i < count; ++i)
        WriteComponent(out + ComponentSize(value.baseType) * static_cast<size_t>(i), value.baseType, data[i], matrix);
}

// Walks one value list of the stream; writes it when `destination` is given. Null when an
// entry names a parameter the list does not have.
const uint8_t* WalkValueList(const dynamic_array<GpuValueBinding>& list, const uint8_t* stream, uint8_t* destination,
                             int32_t capacity)
{
    while (true)
    {
        int32_t index = -1;
        std::memcpy(&index, stream, 4);
        stream += 4;
        // A negative index ends the list, and the returned position is just past it.
        if (index < 0)
            return stream;
        if (static_cast<size_t>(index) >= list.size())
            return nullptr;
        const GpuValueBinding& value = list[static_cast<size_t>(index)];
        // This condition must match the one in WriteValue: with 16 bytes read, just the first four
        // floats of data are set.
        const size_t bytes = value.isMatrix || value.arraySize > 1 ? 64 : 16;
        float data[16];
        std::memcpy(data, stream, bytes);
        stream += bytes;
        if (destination != nullptr)
            WriteValue(value, data, destination, capacity);
    }
}
}  // namespace

const uint8_t* WriteMetalConstants(const GpuProgramParameterSet& parameters, const uint8_t* stream,
                                   uint8_t* destination, int32_t capacity)
{
    if (stream == nullptr)
        return nullptr;
    // Metal programs keep no values outside constant buffers; the list is walked past all the same.
    stream = WalkValueList(parameters.GetValueParams(), stream, nullptr, 0);
    const std::vector<GpuConstantBlock>& blocks = parameters.GetConstantBlocks();
    // Blocks after the first are walked without a destination to reach the texture part. A bad
    // index ends the loop with null, though values decoded before it have already been written.
    for (size_t block = 0; block < blocks.size() && stream != nullptr; ++block)
        stream = WalkValueList(blocks[block].members, stream, block == 0 ? destination : nullptr, capacity);
    return stream;
}

/*
 * Packs floats, unsigned integers and quaternions into byte arrays as runs of bits with no gaps
 * between items, and unpacks them again. BitWriter and BitReader define the shared bit order,
 * lowest bits first, so packing and unpacking must ask for the same widths in the same order.
 * Floats are quantised over their range, integers use the width of the largest value, and
 * quaternions take 32 bits each. Unpacking writes as many items as the counts say, so destinations
 * must be sized for them beforehand. The Transfer functions define how float and integer vectors
 * are serialised.
 */
#include "Runtime/MeshesRenderers/PackedBitVector.h"

#include <algorithm>
#include <cstring>
#include <cmath>
#include <limits>

#include "Runtime/MeshesRenderers/MeshTransferArrays.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

namespace
{
constexpr uint32_t kMaxBitSize = 32;

// A width of 32 is handled apart, because shifting a 32-bit value by 32 is undefined.
uint32_t LowBitMask(uint32_t bits)
{
    return bits >= 32 ? 0xFFFFFFFFu : (1u << bits) - 1u;
}

// Bytes that n items of b bits take, counted wide so that no stored count overflows it.
uint64_t PackedByteCount(uint64_t items, uint32_t bits)
{
    // Adding 7 rounds up to whole bytes: 5 items of 3 bits are 15 bits and take 2 bytes.
    return (items * bits + 7) / 8;
}

bool DataHoldsItems(uint32_t items, uint32_t bits, size_t dataSize)
{
    return bits <= kMaxBitSize && PackedByteCount(items, bits) <= dataSize;
}

// ORs items into the stream, at most to the end of the current byte at a time.
class BitWriter
{
public:
    BitWriter(uint8_t* data, size_t size) : m_Data(data), m_Size(size) {}

    // Needs zeroed data, because bits are only ever ORed in. Writing the 10-bit value 0x2A5 at bit
    // 6 puts its low two bits into the top of byte 0 as 0x40, then the remaining 0xA9 into byte 1.
    // Bits of the value above the given width are ignored.
    void Write(uint32_t value, uint32_t bits)
    {
        uint32_t written = 0;
        while (written < bits)
        {
            const size_t byte = size_t(m_Bit / 8);
            const uint32_t offset = uint32_t(m_Bit % 8);
            const uint32_t take = std::min(8 - offset, bits - written);
            if (byte < m_Size)
                m_Data[byte] |= uint8_t(((value >> written) & LowBitMask(take)) << offset);
            written += take;
            m_Bit += take;
        }
    }

private:
    uint8_t* m_Data;
    size_t m_Size;
    uint64_t m_Bit = 0;
};

// Gathers items back; bits past the data read as zero and the result is masked to the item's
// bits, so neither a short stream nor a neighbouring item leaks in.
class BitReader
{
public:
    BitReader(const uint8_t* data, size_t size, uint64_t firstBit) : m_Data(data), m_Size(size), m_Bit(firstBit) {}

    // Mirrors BitWriter::Write. A width of 0 returns 0 without moving, which is how vectors
    // without data unpack.
    uint32_t Read(uint32_t bits)
    {
        uint32_t value = 0;
        uint32_t read = 0;
        while (read < bits)
        {
            const uint64_t byte = m_Bit / 8;
            const uint32_t offset = uint32_t(m_Bit % 8);
            const uint32_t take = std::min(8 - offset, bits - read);
            if (byte < m_Size)
                value |= uint32_t((m_Data[byte] >> offset) & LowBitMask(take)) << read;
            read += take;
            m_Bit += take;
        }
        return value & LowBitMask(bits);
    }

private:
    const uint8_t* m_Data;
    size_t m_Size;
    uint64_t m_Bit;
};

// Old bytes must be cleared as well as new ones, or packing into a used vector would mix its
// former bits with the new.
void ResizeZeroed(dynamic_array<uint8_t>& data, uint64_t size)
{
    data.resize(size_t(size));
    std::fill(data.begin(), data.end(), uint8_t(0));
}

// Gives 0 for 0, 3 for 5 and 16 for 65535.
uint32_t BitLength(uint32_t value)
{
    uint32_t bits = 0;
    while (value != 0)
    {
        ++bits;
        value >>= 1;
    }
    return bits;
}

// The values 3, 0, 5 need 3 bits each, so 9 bits in 2 bytes: 0x43, then 0x01, as the 5 straddles
// the byte boundary.
template <class Source>
void PackUnsigned(PackedIntVector& vector, const Source* source, uint32_t count)
{
    uint32_t largest = 0;
    for (uint32_t i = 0; i < count; ++i)
        largest = std::max<uint32_t>(largest, source[i]);
    vector.m_NumItems = count;
    vector.m_BitSize = uint8_t(BitLength(largest));
    ResizeZeroed(vector.m_Data, PackedByteCount(count, vector.m_BitSize));
    // When every value is 0 only the count is stored, and unpacking recreates the zeros from it.
    if (vector.m_BitSize == 0)
        return;
    BitWriter writer(vector.m_Data.data(), vector.m_Data.size());
    for (uint32_t i = 0; i < count; ++i)
        writer.Write(source[i], vector.m_BitSize);
}

template <class Destination>
void UnpackUnsigned(const PackedIntVector& vector, Destination* destination)
{
    BitReader reader(vector.m_Data.data(), vector.m_Data.size(), 0);
    // The width can come from stored data, and above 32 the reader would shift a 32-bit value too
    // far.
    const uint32_t bits = std::min<uint32_t>(vector.m_BitSize, kMaxBitSize);
    for (uint32_t i = 0; i < vector.m_NumItems; ++i)
        destination[i] = Destination(reader.Read(bits));
}

// (2^bits - 1) * 0.5, the scale of one quaternion component.
double QuatComponentScale(uint32_t bits)
{
    return double(LowBitMask(bits)) * 0.5;
}

// The component after the dropped one, wrapping from 3 to 0, gets 9 bits and the other two get 10.
// With the 3 flag bits that makes 32, so each quaternion fills exactly 4 bytes.
uint32_t QuatComponentBits(int component, int dropped)
{
    return component == (dropped + 1) % 4 ? 9 : 10;
}
}  // namespace

// Makes two passes: the first finds the smallest and largest value, the second stores each value
// as a fraction of that range. chunkStride is in bytes, so the floats can be picked out of
// interleaved data.
void PackedFloatVector::PackFloats(const float* source, int32_t itemsPerChunk, int32_t chunkStride,
                                   int32_t chunkCount, int32_t bitSize, bool adjustBitSize)
{
    const uint32_t perChunk = uint32_t(std::max(itemsPerChunk, 0));
    const uint32_t chunks = uint32_t(std::max(chunkCount, 0));
    auto valueAt = [&](uint32_t chunk, uint32_t item) {
        const auto* bytes = reinterpret_cast<const uint8_t*>(source) + size_t(chunk) * size_t(chunkStride);
        return reinterpret_cast<const float*>(bytes)[item];
    };

    // A NaN never replaces either bound.
    float smallest = std::numeric_limits<float>::infinity();
    float largest = -std::numeric_limits<float>::infinity();
    for (uint32_t chunk = 0; chunk < chunks; ++chunk)
    {
        for (uint32_t item = 0; item < perChunk; ++item)
        {
            const float value = valueAt(chunk, item);
            if (value < smallest)
                smallest = value;
            if (value > largest)
                largest = value;
        }
    }
    // No number at all (no items, or only NaNs): every item packs and unpacks as 0.
    if (smallest > largest)
        smallest = largest = 0.0f;

    m_Range = largest - smallest;
    int32_t bits = std::clamp(bitSize, 0, int32_t(kMaxBitSize));
    // With adjustment, bitSize is the precision for a range of 1 and grows with the logarithm of
    // the range: 10 bits become 13 for a range of 8 and 8 for a range of 0.25. Zero and infinite
    // ranges are kept out because their logarithm has no integer value.
    if (adjustBitSize && m_Range > 0.0f && std::isfinite(m_Range))
    {
        bits += int32_t(std::ceil(std::log2(m_Range)));
        // A tiny range can push the count to nothing; one bit still tells its ends apart.
        bits = std::clamp(bits, 1, int32_t(kMaxBitSize));
    }
    m_Start = smallest;
    m_NumItems = perChunk * chunks;
    // Equal values need no bits, since m_Start alone restores them: a vector of 2.5s stores no
    // data and a range of 0.
    m_BitSize = smallest == largest ? 0 : uint8_t(bits);
    ResizeZeroed(m_Data, PackedByteCount(m_NumItems, m_BitSize));
    if (m_BitSize == 0)
        return;

    const float reciprocal = m_Range > 0.0f ? 1.0f / m_Range : 0.0f;
    const uint32_t maximum = LowBitMask(m_BitSize);
    const float scale = float(maximum);
    BitWriter writer(m_Data.data(), m_Data.size());
    for (uint32_t chunk = 0; chunk < chunks; ++chunk)
    {
        for (uint32_t item = 0; item < perChunk; ++item)
        {
            // With 8 bits and a range from -1 to 1, the value 0 gives v = 0.5, then 255 * 0.5 +
            // 0.5 = 128. It unpacks as 128 * 2 / 255 - 1, about 0.004.
            float v = (valueAt(chunk, item) - m_Start) * reciprocal;
            if (!(v >= 0.0f))  // also NaN
                v = 0.0f;
            v = std::min(v, 1.0f);
            // In single precision the sum reaches 2^b for 24 bits and more.
            const float scaled = scale * v + 0.5f;
            // Converting 2^32 to uint32_t is undefined, hence the test. The limit in the next line
            // matters from 24 bits up: 16777215 + 0.5 rounds to 16777216, whose low 24 bits are
            // all zero, so the largest value would come back as the smallest.
            uint32_t q = scaled >= 4294967296.0f ? 0xFFFFFFFFu : uint32_t(scaled);
            writer.Write(std::min(q, maximum), m_BitSize);
        }
    }
}

// A negative chunkCount means as many whole chunks as the items fill: 10 items in chunks of 3 give
// 3 chunks and leave the last item unread.
void PackedFloatVector::UnpackFloats(float* destination, int32_t itemsPerChunk, int32_t chunkStride,
                                     int32_t firstItem, int32_t chunkCount) const
{
    const uint32_t perChunk = uint32_t(std::max(itemsPerChunk, 0));
    uint32_t chunks = 0;
    if (chunkCount >= 0)
        chunks = uint32_t(chunkCount);
    else if (perChunk != 0)
        chunks = m_NumItems / perChunk;
    const uint32_t bits = std::min<uint32_t>(m_BitSize, kMaxBitSize);
    // Zero bits would make the divisor 0. Each read then returns 0, so the scale has no effect and
    // every item becomes m_Start.
    const double scale = bits == 0 ? double(m_Range) : double(m_Range) / double(LowBitMask(bits));
    // Chunks are packed without padding, so an item's position follows from its number: item 6 at
    // 10 bits starts at bit 60.
    BitReader reader(m_Data.data(), m_Data.size(), uint64_t(std::max(firstItem, 0)) * bits);
    auto* chunkBytes = reinterpret_cast<uint8_t*>(destination);
    for (uint32_t chunk = 0; chunk < chunks; ++chunk, chunkBytes += chunkStride)
    {
        // A vertex channel may sit at any byte of its stride.
        for (uint32_t item = 0; item < perChunk; ++item)
        {
            const float value = float(scale * double(reader.Read(bits)) + double(m_Start));
            std::memcpy(chunkBytes + item * sizeof(float), &value, sizeof(value));
        }
    }
}

// Tells whether the stored bytes cover the stored count: 100 items of 12 bits need 150 bytes. With
// a width of 0 no bytes are needed, so any count passes.
bool PackedFloatVector::HoldsItsItems() const
{
    return DataHoldsItems(m_NumItems, m_BitSize, m_Data.size());
}

void PackedIntVector::PackInts(const uint32_t* source, uint32_t count)
{
    PackUnsigned(*this, source, count);
}

void PackedIntVector::PackInts(const uint16_t* source, uint32_t count)
{
    PackUnsigned(*this, source, count);
}

void PackedIntVector::UnpackInts(uint32_t* destination) const
{
    UnpackUnsigned(*this, destination);
}

void PackedIntVector::UnpackInts(uint16_t* destination) const
{
    UnpackUnsigned(*this, destination);
}

bool PackedIntVector::HoldsItsItems() const
{
    return DataHoldsItems(m_NumItems, m_BitSize, m_Data.size());
}

// Expects unit quaternions, because the dropped component is later rebuilt from the other three.
// Each one is written as 3 flag bits, then the remaining components in rising order.
void PackedQuatVector::PackQuats(const float* source, uint32_t count)
{
    m_NumItems = count;
    ResizeZeroed(m_Data, uint64_t(count) * 4);
    BitWriter writer(m_Data.data(), m_Data.size());
    for (uint32_t i = 0; i < count; ++i)
    {
        const float* q = source + size_t(i) * 4;
        // The largest magnitude is dropped; on a tie the earlier component wins.
        int dropped = 0;
        for (int k = 1; k < 4; ++k)
        {
            if (std::fabs(q[k]) > std::fabs(q[dropped]))
                dropped = k;
        }
        // The square root taken when unpacking is never negative, so the sign needs its own bit.
        // For (0, 0, 0, -1) component 3 is dropped and the flags are 3 | 4 = 7.
        const uint32_t negative = q[dropped] < 0.0f ? 1u : 0u;
        writer.Write(uint32_t(dropped) | negative << 2, 3);
        for (int k = 0; k < 4; ++k)
        {
            if (k == dropped)
                continue;
            const uint32_t bits = QuatComponentBits(k, dropped);
            float t = (q[k] + 1.0f) * 0.5f;
            if (!(t >= 0.0f))
                t = 0.0f;
            t = std::min(t, 1.0f);
            // Truncated, not rounded.
            writer.Write(uint32_t(float(LowBitMask(bits)) * t), bits);
        }
    }
}

void PackedQuatVector::UnpackQuats(float* destination) const
{
    BitReader reader(m_Data.data(), m_Data.size(), 0);
    for (uint32_t i = 0; i < m_NumItems; ++i)
    {
        float* q = destination + size_t(i) * 4;
        // The flags must be read first, as they decide which component is skipped and which has 9
        // bits.
        const uint32_t flags = reader.Read(3);
        const int dropped = int(flags & 3);
        float sum = 0.0f;
        for (int k = 0; k < 4; ++k)
        {
            if (k == dropped)
                continue;
            const uint32_t bits = QuatComponentBits(k, dropped);
            // Zero does not come back exactly: in 10 bits it is stored as 511, and 511 / 511.5 - 1
            // is about -0.001.
            q[k] = float(double(reader.Read(bits)) / QuatComponentScale(bits) - 1.0);
            sum += q[k] * q[k];
        }
        // Not clamped: a sum above 1 gives NaN, as the stored data says.
        const float dropValue = std::sqrt(1.0f - sum);
        q[dropped] = (flags & 4) != 0 ? -dropValue : dropValue;
    }
}

bool PackedQuatVector::HoldsItsItems() const
{
    return uint64_t(m_NumItems) * 4 <= m_Data.size();
}

// The same code serves reading and writing, so the order and names of the fields are the stored
// format. The width comes after the data, so HoldsItsItems is meaningful only once the whole
// vector has been read.
template <class TransferFunction>
void PackedFloatVector::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(m_NumItems, "m_NumItems");
    transfer.Transfer(m_Range, "m_Range");
    transfer.Transfer(m_Start, "m_Start");
    TransferAlignedArray(transfer, m_Data, "m_Data");
    transfer.Transfer(m_BitSize, "m_BitSize", kMetaFlagAlignBytes);
}

template <class TransferFunction>
void PackedIntVector::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(m_NumItems, "m_NumItems");
    TransferAlignedArray(transfer, m_Data, "m_Data");
    transfer.Transfer(m_BitSize, "m_BitSize", kMetaFlagAlignBytes);
}

// The template bodies are in a source file, so other files can link only against the
// instantiations listed here. A new transfer type needs a line for each vector.
template void PackedFloatVector::Transfer(StreamWriteTransfer& transfer);
template void PackedFloatVector::Transfer(StreamReadTransfer& transfer);
template void PackedFloatVector::Transfer(RemapTransfer& transfer);
template void PackedFloatVector::Transfer(TypeTreeTransfer& transfer);
template void PackedFloatVector::Transfer(SwappedStreamReadTransfer& transfer);
template void PackedFloatVector::Transfer(CheckedReadTransfer& transfer);
template void PackedIntVector::Transfer(StreamWriteTransfer& transfer);
template void PackedIntVector::Transfer(StreamReadTransfer& transfer);
template void PackedIntVector::Transfer(RemapTransfer& transfer);
template void PackedIntVector::Transfer(TypeTreeTransfer& transfer);
template void PackedIntVector::Transfer(SwappedStreamReadTransfer& transfer);
template void PackedIntVector::Transfer(CheckedReadTransfer& transfer);

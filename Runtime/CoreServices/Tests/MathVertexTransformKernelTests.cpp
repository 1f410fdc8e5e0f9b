/*
 * Tests the low-level vertex kernels directly: the mesh kernels, picked from a table by channel
 * row and copy width, and the sprite kernels with their fixed input layout. Row 0 transforms a
 * position, row 1 adds a normal and row 2 a tangent, while the column counts the 4-byte words
 * copied unchanged. The tests build input bytes, run a kernel into a guarded buffer, then check
 * output and guards. Values are compared either with a double-precision product within a tolerance
 * or with expected bytes exactly.
 */
#include <cstdint>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/CoreServices/Math/Matrix4x4.h"
#include "Runtime/CoreServices/Math/VertexTransformKernels.h"
#include "Runtime/CoreServices/Tests/MathDoubleReference.h"
#include "Runtime/CoreServices/Tests/MathGuardedBuffer.h"

using namespace MathReference;

namespace
{
float ReadFloatAt(const std::vector<uint8_t>& bytes, size_t offset)
{
    // Goes through memcpy because bytes must not be read through a float pointer.
    float value;
    std::memcpy(&value, bytes.data() + offset, 4);
    return value;
}

void WriteFloatAt(std::vector<uint8_t>& bytes, size_t offset, float value)
{
    std::memcpy(bytes.data() + offset, &value, 4);
}

Matrix4x4f TestTransform()
{
    Matrix4x4f m;
    // Rotation, uneven scale and translation together make swapped rows or columns show up in the
    // results.
    m.SetTRS(Vector3f(1.5f, -2, 3), EulerToQuaternionWithOrder(Vector3f(0.3f, 1.1f, -0.6f), RotationOrder::ZXY),
             Vector3f(2, 0.5f, 1.25f));
    m.Get(3, 0) = 0.25f;  // the bottom row must not matter
    return m;
}

// Rows 0-2 of M * (v, w) in double.
Vec3 ReferenceTransform(const Matrix4x4f& m, float x, float y, float z, double w)
{
    // Working in double keeps the reference's own rounding far below the tolerance of the
    // comparison. Pass w = 1 for a position, which adds the translation in column 3, and w = 0 for
    // a normal or tangent, which leaves it out.
    const Mat4 d = FromMatrix(m);
    Vec3 r;
    r.x = d.m[0][0] * x + d.m[0][1] * y + d.m[0][2] * z + d.m[0][3] * w;
    r.y = d.m[1][0] * x + d.m[1][1] * y + d.m[1][2] * z + d.m[1][3] * w;
    r.z = d.m[2][0] * x + d.m[2][1] * y + d.m[2][2] * z + d.m[2][3] * w;
    return r;
}

void ExpectVec3At(const MathGuardedBuffer& out, size_t offset, const Vec3& expected)
{
    // The tolerance is absolute and leaves room for float rounding on the small values used here;
    // it would be too tight for large coordinates.
    EXPECT_NEAR(out.FloatAt(offset), expected.x, 1e-5) << "at byte " << offset;
    EXPECT_NEAR(out.FloatAt(offset + 4), expected.y, 1e-5) << "at byte " << offset;
    EXPECT_NEAR(out.FloatAt(offset + 8), expected.z, 1e-5) << "at byte " << offset;
}
}  // namespace

TEST(TransformVerticesKernelTable, EveryEntryTransformsAndCopiesExactlyCountVertices)
{
    // Input vertex: position, normal, copied channels, tangent, padding up to the stride.
    constexpr int kStride = 64;
    constexpr size_t kCount = 3;
    const Matrix4x4f m = TestTransform();
    TestRandom random;
    // Exactly count vertices, so that a read past the end is caught by the address sanitizer.
    std::vector<uint8_t> input(kCount * kStride);
    for (size_t i = 0; i < input.size(); i += 4)
        WriteFloatAt(input, i, random.Next(-4, 4));

    for (int row = 0; row < kTransformVerticesChannelRows; ++row)
    {
        for (int column = 0; column < kTransformVerticesCopyColumns; ++column)
        {
            SCOPED_TRACE(testing::Message() << "row " << row << " copy " << column * 4);
            const bool hasNormal = row >= 1, hasTangent = row == 2;
            const size_t copyBytes = column * 4;
            // The copied bytes start at 24 in every row. Row 0 passes over the unused normal slot,
            // which works because the kernel takes the copy source as a pointer of its own.
            const size_t copyOffset = 24;
            const size_t tangentOffset = copyOffset + copyBytes;
            // The output is packed although the input keeps its stride of 64. Row 2, column 3
            // gives 12 + 12 + 12 + 16 = 52 bytes per vertex.
            const size_t outputStride = 12 + (hasNormal ? 12 : 0) + copyBytes + (hasTangent ? 16 : 0);

            MathGuardedBuffer out(kCount * outputStride);
            // No vertex count is passed: the kernel gets the start and end of the input plus the
            // stride. The copy and tangent pointers name the first vertex's bytes.
            TransformVerticesKernelTable[row][column](input.data(), input.data() + input.size(), input.data() + copyOffset,
                                                      m, out.data(), kStride, input.data() + tangentOffset);

            for (size_t v = 0; v < kCount; ++v)
            {
                const size_t in = v * kStride;
                // Walks the output channels in packed order, so it advances past a normal or
                // tangent just where the row has one.
                size_t o = v * outputStride;
                ExpectVec3At(out, o, ReferenceTransform(m, ReadFloatAt(input, in), ReadFloatAt(input, in + 4), ReadFloatAt(input, in + 8), 1));
                o += 12;
                if (hasNormal)
                {
                    ExpectVec3At(out, o, ReferenceTransform(m, ReadFloatAt(input, in + 12), ReadFloatAt(input, in + 16), ReadFloatAt(input, in + 20), 0));
                    o += 12;
                }
                // In column 0 copyBytes is 0, and memcmp over no bytes returns 0, so the check
                // still holds.
                EXPECT_EQ(0, std::memcmp(out.data() + o, input.data() + in + copyOffset, copyBytes));
                o += copyBytes;
                if (hasTangent)
                {
                    const size_t t = in + tangentOffset;
                    ExpectVec3At(out, o, ReferenceTransform(m, ReadFloatAt(input, t), ReadFloatAt(input, t + 4), ReadFloatAt(input, t + 8), 0));
                    EXPECT_EQ(0, std::memcmp(out.data() + o + 12, input.data() + t + 12, 4)) << "tangent w copied";
                }
            }
            EXPECT_TRUE(out.GuardsIntact());
        }
    }
}

TEST(TransformVerticesKernelTable, OneVertexWithCopyWritesFortyEightBytes)
{
    // Position 12, normal 12, copy 8 and tangent 16 bytes make 48, the same packing as the output,
    // so under the identity the output must equal the input byte for byte.
    constexpr int kStride = 48;
    std::vector<uint8_t> input(kStride);
    // Each float equals its own byte offset, 0, 4, 8 up to 44, so a misplaced word cannot match.
    for (size_t i = 0; i < input.size(); i += 4)
        WriteFloatAt(input, i, float(i));
    MathGuardedBuffer out(48);
    Matrix4x4f identity;
    TransformVerticesPNTCopy8(input.data(), input.data() + kStride, input.data() + 24, identity, out.data(), kStride,
                              input.data() + 32);
    EXPECT_EQ(0, std::memcmp(out.data(), input.data(), 48));
    EXPECT_TRUE(out.GuardsIntact());
}

namespace
{
void StoreFloatTo(uint8_t* target, float value) { std::memcpy(target, &value, 4); }

// Lane `row` of M * (x, y, z, w) in float, in the kernels' order: columns 0, 1, 2 accumulated,
// then column 3 for a point.
float FloatFormulaLane(const Matrix4x4f& m, int row, const float* v, bool point)
{
    // Float addition is not associative, so the grouping here has to match the kernels: reordering
    // the terms, or fusing a multiply with an add, can change the last bit and fail the
    // comparison.
    const float direction = m.m_Data[row] * v[0] + m.m_Data[4 + row] * v[1] + m.m_Data[8 + row] * v[2];
    // Column 3 is left out for a direction instead of being added as zero, because -0 + 0 gives +0
    // and would change the bits.
    return point ? direction + m.m_Data[12 + row] : direction;
}
}  // namespace

TEST(TransformVerticesKernelTable, PackedRecordsMatchTheFloatFormulaBitForBit)
{
    // The batch's own layout: input records packed exactly like the output, the last record
    // ending the input, so that any read or write reaching past a record is caught.
    const Matrix4x4f m = TestTransform();
    for (int row = 0; row < kTransformVerticesChannelRows; ++row)
    {
        for (int column = 0; column < kTransformVerticesCopyColumns; ++column)
        {
            // A single record is first and last at once; 2 and 7 add stepping between records,
            // with an even and an odd count.
            for (size_t count : {size_t(1), size_t(2), size_t(7)})
            {
                SCOPED_TRACE(testing::Message() << "row " << row << " copy " << column * 4 << " count " << count);
                const bool hasNormal = row >= 1, hasTangent = row == 2;
                const size_t copyBytes = column * 4;
                // Without a normal the copied bytes follow the position directly at 12, unlike the
                // fixed 24 of the padded layout above.
                const size_t copyOffset = hasNormal ? 24 : 12;
                const size_t tangentOffset = copyOffset + copyBytes;
                // One stride serves input and output: with 8 copied bytes, row 1 gives 24 + 8 = 32
                // and row 2 gives 48.
                const size_t stride = tangentOffset + (hasTangent ? 16 : 0);

                std::vector<uint8_t> input(count * stride);
                TestRandom random;
                for (size_t i = 0; i < input.size(); i += 4)
                    WriteFloatAt(input, i, random.Next(-4, 4));
                if (hasTangent)
                {
                    // A NaN with a payload as the tangent's w: copied bit for bit, never computed.
                    const uint32_t nanBits = 0x7FC01234u;
                    // Stored after the random fill, which would otherwise overwrite it, and in the
                    // first record alone.
                    std::memcpy(input.data() + tangentOffset + 12, &nanBits, 4);
                }

                std::vector<uint8_t> expected(count * stride);
                for (size_t v = 0; v < count; ++v)
                {
                    const uint8_t* record = input.data() + v * stride;
                    uint8_t* target = expected.data() + v * stride;
                    float part[4];
                    // Loads three floats and leaves part[3] unset, which is fine because the
                    // formula reads indices 0 to 2.
                    std::memcpy(part, record, 12);
                    for (int lane = 0; lane < 3; ++lane)
                        StoreFloatTo(target + lane * 4, FloatFormulaLane(m, lane, part, true));
                    if (hasNormal)
                    {
                        std::memcpy(part, record + 12, 12);
                        for (int lane = 0; lane < 3; ++lane)
                            StoreFloatTo(target + 12 + lane * 4, FloatFormulaLane(m, lane, part, false));
                    }
                    std::memcpy(target + copyOffset, record + copyOffset, copyBytes);
                    if (hasTangent)
                    {
                        std::memcpy(part, record + tangentOffset, 16);
                        for (int lane = 0; lane < 3; ++lane)
                            StoreFloatTo(target + tangentOffset + lane * 4, FloatFormulaLane(m, lane, part, false));
                        // part[3] holds w as well, but the bytes are taken from the record so that
                        // the expected bits do not depend on float handling.
                        std::memcpy(target + tangentOffset + 12, record + tangentOffset + 12, 4);
                    }
                }

                MathGuardedBuffer out(count * stride);
                // Without a tangent, the last pointer names the start of the next record, or the
                // end of the input for a single record, so such rows must not read through it.
                TransformVerticesKernelTable[row][column](input.data(), input.data() + input.size(),
                                                          input.data() + copyOffset, m, out.data(),
                                                          static_cast<int>(stride), input.data() + tangentOffset);
                // Bytes are compared because a float comparison would reject identical NaNs and
                // accept -0 for 0.
                EXPECT_EQ(0, std::memcmp(out.data(), expected.data(), expected.size()));
                EXPECT_TRUE(out.GuardsIntact());
            }
        }
    }
}

TEST(TransformSpriteVertices, NormalTangentColourAndUVs)
{
    constexpr size_t kCount = 4;
    // A sprite vertex takes 20 bytes: the position at 0 and two UV floats at 12. Colour arrives as
    // an argument, and the normal and tangent are derived from the matrix.
    std::vector<uint8_t> input(kCount * 20);
    TestRandom random;
    for (size_t i = 0; i < input.size(); i += 4)
        WriteFloatAt(input, i, random.Next(-4, 4));
    // Four different byte values, so a changed byte order would show.
    const uint32_t color = 0x80FF2010u;

    struct Variant
    {
        // The sprite kernels share this signature, which has no stride because their input layout
        // is fixed.
        void (*kernel)(const void*, const void*, const Matrix4x4f&, void*, uint32_t);
        bool normal, tangent;
        // The sum of position 12, normal 12, colour 4, UVs 8 and tangent 16 for the channels
        // present: 24, 36 or 52.
        size_t outputStride;
    };
    const Variant variants[] = {
        {TransformSpriteVerticesP, false, false, 24},
        {TransformSpriteVerticesPN, true, false, 36},
        {TransformSpriteVerticesPNT, true, true, 52},
    };
    for (bool useIdentity : {true, false})
    {
        const Matrix4x4f m = useIdentity ? Matrix4x4f() : TestTransform();
        for (const Variant& variant : variants)
        {
            SCOPED_TRACE(testing::Message() << "stride " << variant.outputStride << " identity " << useIdentity);
            MathGuardedBuffer out(kCount * variant.outputStride);
            variant.kernel(input.data(), input.data() + input.size(), m, out.data(), color);
            for (size_t v = 0; v < kCount; ++v)
            {
                const size_t in = v * 20;
                size_t o = v * variant.outputStride;
                ExpectVec3At(out, o, ReferenceTransform(m, ReadFloatAt(input, in), ReadFloatAt(input, in + 4), ReadFloatAt(input, in + 8), 1));
                o += 12;
                if (variant.normal)
                {
                    // The normal is the direction (0, 0, -1) put through the matrix, which is its
                    // negated third column. It is not normalised, so the z scale of 1.25 in the
                    // test transform remains in its length.
                    const Vec3 expected = useIdentity ? Vec3{0, 0, -1} : Vec3{-m.Get(0, 2), -m.Get(1, 2), -m.Get(2, 2)};
                    ExpectVec3At(out, o, expected);
                    o += 12;
                }
                uint32_t writtenColor;
                std::memcpy(&writtenColor, out.data() + o, 4);
                EXPECT_EQ(writtenColor, color);
                EXPECT_EQ(0, std::memcmp(out.data() + o + 4, input.data() + in + 12, 8));
                // Steps over colour and UVs together, 4 + 8 bytes, to where the tangent begins.
                o += 12;
                if (variant.tangent)
                {
                    // The tangent is the direction (1, 0, 0) put through the matrix, which is its
                    // first column, again not normalised. Its w is a constant -1 that the matrix
                    // does not affect.
                    const Vec3 expected = useIdentity ? Vec3{1, 0, 0} : Vec3{m.Get(0, 0), m.Get(1, 0), m.Get(2, 0)};
                    ExpectVec3At(out, o, expected);
                    EXPECT_EQ(out.FloatAt(o + 12), -1.0f);
                }
            }
            EXPECT_TRUE(out.GuardsIntact());
        }
    }
}

TEST(TransformVerticesKernels, EmptyRangeWritesNothing)
{
    std::vector<uint8_t> input(40);
    // The buffer has no room for output, so a kernel that handled one vertex before testing for
    // the end would write outside it.
    MathGuardedBuffer out(0);
    Matrix4x4f identity;
    // Start and end are the same pointer, which is how an empty range is expressed.
    TransformVerticesPNTCopy20(input.data(), input.data(), input.data(), identity, out.data(), 40, input.data());
    TransformSpriteVerticesPNT(input.data(), input.data(), identity, out.data(), 0);
    EXPECT_TRUE(out.GuardsIntact());
}

TEST(TransformVerticesKernels, SignedZeroNormalsAndNaNCopiesKeepTheirBits)
{
    // A scale keeps a normal of negative zeros negative zeros; a translation added to the normal
    // would turn them positive. The copied bytes are a signalling NaN and a denormal, which any
    // arithmetic on them would change. The copy source is either the bytes after the normal, or
    // a buffer of its own.
    Matrix4x4f m;
    // The scales must be positive and the other elements of the upper 3x3 positive zero: -0 times
    // any of these is -0, and a sum of negative zeros stays -0. One negative element would bring
    // in a +0 and spoil the expected bits.
    m.Get(0, 0) = 2;
    m.Get(1, 1) = 3;
    m.Get(2, 2) = 4;
    m.Get(0, 3) = 1;
    m.Get(1, 3) = 2;
    m.Get(2, 3) = 3;
    const uint32_t kNegativeZero = 0x80000000u;
    const uint32_t kCopied[3] = {0x7F800001u, 0x00000001u, 0xFFFFFFFFu};
    constexpr size_t kCount = 3;
    struct Case
    {
        int row;
        int column;
        bool separateCopySource;
    };
    const Case cases[] = {{1, 2, false}, {1, 2, true}, {1, 3, false}, {1, 5, true}, {2, 2, false}, {2, 4, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " copy " << c.column * 4 << " separate "
                                        << c.separateCopySource);
        const bool hasTangent = c.row == 2;
        const size_t copyBytes = static_cast<size_t>(c.column) * 4;
        // Both rows used here have a normal, so the copied part starts at 24. Row 2 with 16 copied
        // bytes gives 24 + 16 + 16 = 56.
        const size_t stride = 24 + copyBytes + (hasTangent ? 16 : 0);
        std::vector<uint8_t> input(kCount * stride);
        // Spaced by the record stride, because the kernel takes a single stride for all its
        // sources.
        std::vector<uint8_t> separate(kCount * stride);
        std::vector<uint8_t> expected(kCount * stride);
        for (size_t v = 0; v < kCount; ++v)
        {
            uint8_t* record = input.data() + v * stride;
            uint8_t* target = expected.data() + v * stride;
            for (int i = 0; i < 3; ++i)
            {
                std::memcpy(record + i * 4, &kNegativeZero, 4);
                std::memcpy(record + 12 + i * 4, &kNegativeZero, 4);
                // A position of negative zeros scales to zero and then gains the translation,
                // giving exactly (1, 2, 3).
                StoreFloatTo(target + i * 4, float(i + 1));
                std::memcpy(target + 12 + i * 4, &kNegativeZero, 4);
            }
            // In the separate case the record's own copy area stays zero, so a kernel that read
            // from there instead of from the pointer it was given would fail the comparison.
            uint8_t* copyFrom = (c.separateCopySource ? separate.data() + v * stride : record + 24);
            // The three patterns repeat, so 20 copied bytes take words 0, 1, 2, 0, 1.
            for (size_t i = 0; i < copyBytes; i += 4)
                std::memcpy(copyFrom + i, &kCopied[(i / 4) % 3], 4);
            std::memcpy(target + 24, copyFrom, copyBytes);
            if (hasTangent)
            {
                uint8_t* tangent = record + 24 + copyBytes;
                for (int i = 0; i < 3; ++i)
                    std::memcpy(tangent + i * 4, &kNegativeZero, 4);
                std::memcpy(tangent + 12, &kCopied[0], 4);
                // Scaling leaves the three negative zeros as they are and w is copied, so the
                // expected tangent is the source's 16 bytes unchanged.
                std::memcpy(target + 24 + copyBytes, tangent, 16);
            }
        }
        const uint8_t* copySource = c.separateCopySource ? separate.data() : input.data() + 24;
        MathGuardedBuffer out(expected.size());
        TransformVerticesKernelTable[c.row][c.column](input.data(), input.data() + input.size(), copySource, m,
                                                      out.data(), static_cast<int>(stride),
                                                      input.data() + 24 + copyBytes);
        EXPECT_EQ(0, std::memcmp(out.data(), expected.data(), expected.size()));
        EXPECT_TRUE(out.GuardsIntact());
    }
}

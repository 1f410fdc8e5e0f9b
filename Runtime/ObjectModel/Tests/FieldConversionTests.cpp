/*
 * Checks how a stored field of one basic type is read into a field of another. A helper builds a
 * type tree with a single leaf of the stored type, runs the checked reader over raw bytes and
 * returns the resulting value. The conversions live in a table shared by the whole process, which
 * the fixture fills before each test and empties afterwards.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Runtime/ObjectModel/Serialize/FieldConversions.h"
#include "Runtime/ObjectModel/Tests/TransferTestSupport.h"

namespace
{
template <class T>
struct FieldConversionHolder
{
    // Value-initialized, so a field that no conversion writes to reads as zero unless the helper
    // is given another initial value.
    T value{};
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(value, "v");
    }
};

// Reads bytes stored as one field "v" of storedType into a field of type T.
template <class T>
T ReadFieldConvertedFrom(const char* storedType, std::vector<uint8_t> bytes, bool swap = false, T initial = T{})
{
    // The tree describes the stored side and the holder the current side. The leaf has to carry
    // the same name the holder transfers, "v", for the two to be paired, while its type may
    // differ; that difference is what calls for a conversion. The leaf's size is the number of
    // bytes passed in, so callers must supply exactly one value of the stored type.
    TypeTree tree;
    tree.SetName(tree.Root(), "Base");
    tree.SetType(tree.Root(), "Holder");
    TypeTreeIterator leaf = tree.AddChild(tree.Root());
    tree.SetName(leaf, "v");
    tree.SetType(leaf, storedType);
    tree.GetNodeForWriting(leaf).m_ByteSize = static_cast<int32_t>(bytes.size());
    dynamic_array<uint8_t> sourceBytes = TransferTestByteArray(bytes);
    MemoryCacheReader source(sourceBytes);
    FieldConversionHolder<T> holder;
    holder.value = initial;
    CheckedReadTransfer transfer(tree.Root(), swap ? kTransferOptionSwapEndianess : 0);
    transfer.Init(source, 0, bytes.size());
    transfer.TransferRoot(holder, "Holder");
    return holder.value;
}

class FieldConversion : public testing::Test
{
protected:
    void SetUp() override { RegisterAllFieldConversions(); }
    void TearDown() override { ClearFieldConversions(); }
};
}  // namespace

TEST_F(FieldConversion, IntegersExtendByTheirStoredTypeAndTruncateToTheCurrent)
{
    // Widening follows the sign of the stored type, not of the current one: the same four FF bytes
    // are -1 as int and fill all 64 bits, but stay 4294967295 as unsigned int.
    EXPECT_EQ(ReadFieldConvertedFrom<uint64_t>("int", {0xFF, 0xFF, 0xFF, 0xFF}), ~0ull);
    EXPECT_EQ(ReadFieldConvertedFrom<int64_t>("unsigned int", {0xFF, 0xFF, 0xFF, 0xFF}), 4294967295ll);
    EXPECT_EQ(ReadFieldConvertedFrom<uint8_t>("UInt16", {0x34, 0x12}), 0x34);
    EXPECT_EQ(ReadFieldConvertedFrom<bool>("UInt16", {0x34, 0x12}), true);
    EXPECT_EQ(ReadFieldConvertedFrom<int32_t>("SInt16", {0xFE, 0xFF}), -2);
    // Narrowing keeps the low bytes: 300 is 0x12C, and 0x2C is 44.
    EXPECT_EQ(ReadFieldConvertedFrom<int8_t>("int", {0x2C, 0x01, 0, 0}), 44);  // 300
    EXPECT_EQ(ReadFieldConvertedFrom<uint32_t>("SInt8", {0xFF}), 0xFFFFFFFFu);
    // The stored value is 0x0100000000008000; its low 16 bits, 0x8000, are -32768 as a signed
    // number.
    EXPECT_EQ(ReadFieldConvertedFrom<int16_t>("UInt64", {0x00, 0x80, 0, 0, 0, 0, 0, 1}), -32768);
    EXPECT_EQ(ReadFieldConvertedFrom<int32_t>("bool", {2}), 2);  // a stored bool is its raw byte
    EXPECT_EQ(ReadFieldConvertedFrom<bool>("UInt8", {2}), true);
    EXPECT_EQ(ReadFieldConvertedFrom<bool>("SInt8", {0}), false);
    EXPECT_EQ(ReadFieldConvertedFrom<uint16_t>("unsigned int", {0x78, 0x56, 0x34, 0x12}), 0x5678);
}

TEST_F(FieldConversion, BoolToBoolKeepsOnlyValidBoolValues)
{
    // A C++ bool can hold only 0 or 1; a stored byte of 2 reads as true with the byte 1.
    bool value = ReadFieldConvertedFrom<bool>("bool", {2});
    uint8_t byte = 0;
    // Copies the raw byte, because a comparison of the bool itself might not reveal a value other
    // than 0 or 1.
    std::memcpy(&byte, &value, 1);
    EXPECT_EQ(byte, 1);
}

TEST_F(FieldConversion, SwappedValuesAreReversedAsAWhole)
{
    EXPECT_EQ(ReadFieldConvertedFrom<int64_t>("UInt64", {0, 0, 0, 0, 0, 0, 0, 1}, true), 1);
    // The swap must use the stored width and come before the sign extension: FF FF FF FE is -2 as
    // a big-endian int, which then widens to 64 bits.
    EXPECT_EQ(ReadFieldConvertedFrom<uint64_t>("int", {0xFF, 0xFF, 0xFF, 0xFE}, true), 0xFFFFFFFFFFFFFFFEull);
    EXPECT_EQ(ReadFieldConvertedFrom<int32_t>("UInt16", {0x12, 0x34}, true), 0x1234);
    EXPECT_EQ(ReadFieldConvertedFrom<float>("int", {0, 0, 0x01, 0x00}, true), 256.0f);
}

TEST_F(FieldConversion, FloatingPointConversions)
{
    double tenth = 0.1;
    std::vector<uint8_t> bytes(8);
    std::memcpy(bytes.data(), &tenth, 8);
    EXPECT_EQ(ReadFieldConvertedFrom<float>("double", bytes), 0.1f);

    float quarter = 0.25f;
    std::vector<uint8_t> floatBytes(4);
    std::memcpy(floatBytes.data(), &quarter, 4);
    EXPECT_EQ(ReadFieldConvertedFrom<double>("float", floatBytes), 0.25);

    // 2^24 + 1 is not a float: nearest is 2^24.
    EXPECT_EQ(ReadFieldConvertedFrom<float>("int", {0x01, 0x00, 0x00, 0x01}), 16777216.0f);
    EXPECT_EQ(ReadFieldConvertedFrom<float>("int", {0xFF, 0xFF, 0xFF, 0xFF}), -1.0f);
}

TEST_F(FieldConversion, RegisteredPairsOnly)
{
    const char* integerTypes[] = {"UInt64", "int", "unsigned int", "UInt16", "SInt16", "UInt8", "SInt8", "bool"};
    const char* currentTypes[] = {"UInt64", "SInt64", "int", "unsigned int", "UInt16", "SInt16", "UInt8", "SInt8", "bool"};
    int registered = 0;
    for (const char* stored : integerTypes)
        for (const char* current : currentTypes)
            registered += FindConversion(stored, current) != nullptr ? 1 : 0;
    // Eight stored types times nine current types is 72, so every pair is registered. SInt64 is
    // missing from the stored list: it can be converted to but not from.
    EXPECT_EQ(registered, 72);
    EXPECT_NE(FindConversion("float", "double"), nullptr);
    EXPECT_NE(FindConversion("double", "float"), nullptr);
    EXPECT_NE(FindConversion("int", "float"), nullptr);
    EXPECT_EQ(FindConversion("SInt64", "int"), nullptr);
    EXPECT_EQ(FindConversion("SInt32", "int"), nullptr);
    EXPECT_EQ(FindConversion("float", "int"), nullptr);
    EXPECT_EQ(FindConversion("char", "UInt8"), nullptr);

    // Without a conversion the field keeps its value.
    EXPECT_EQ(ReadFieldConvertedFrom<int32_t>("SInt64", {1, 0, 0, 0, 0, 0, 0, 0}, false, 123), 123);

    ClearFieldConversions();
    EXPECT_EQ(FindConversion("int", "float"), nullptr);
    // The stored int is 1, so a result of 2.5 shows that the emptied table left the field alone.
    EXPECT_EQ(ReadFieldConvertedFrom<float>("int", {1, 0, 0, 0}, false, 2.5f), 2.5f);
}

/*
 * Keeps a table from a pair of stored and current type names to the function that reads the stored
 * scalar and writes it as the current type. RegisterAllFieldConversions fills the table, and
 * CheckedReadTransfer queries it through FindConversion when a field's type name differs. The
 * function found reads at the transfer's current position, so the field's frame must still be open
 * when it runs.
 */
#include "Runtime/ObjectModel/Serialize/FieldConversions.h"

#include <cstring>
#include <map>
#include <type_traits>
#include <utility>

#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"

namespace
{
// Orders keys by their text, stored name first, because the same type name may arrive through
// different pointers.
struct ConversionKeyLess
{
    bool operator()(const std::pair<const char*, const char*>& a, const std::pair<const char*, const char*>& b) const
    {
        int byStored = std::strcmp(a.first, b.first);
        if (byStored != 0)
            return byStored < 0;
        return std::strcmp(a.second, b.second) < 0;
    }
};

using ConversionRegistry = std::map<std::pair<const char*, const char*>, ConversionFunction, ConversionKeyLess>;

// The table is built on first use, so it exists however early a conversion is registered.
ConversionRegistry& GetConversionRegistry()
{
    static ConversionRegistry registry;
    return registry;
}

// A stored bool is its raw byte (0 to 255); the other integers keep their own signedness.
struct StoredBool
{
};

template <class Stored>
struct StoredIntegerLayout
{
    using Bits = Stored;
};
template <>
struct StoredIntegerLayout<StoredBool>
{
    using Bits = uint8_t;
};

// Reads the stored width, widens it to 64 bits and narrows it to the current type without a range
// check. A stored int8_t of -1 becomes 4294967295 as uint32_t, and a stored uint16_t of 300
// becomes 44 as uint8_t.
template <class Stored, class Current>
bool ConvertIntegerField(void* destination, CheckedReadTransfer& transfer)
{
    using Bits = typename StoredIntegerLayout<Stored>::Bits;
    Bits stored{};
    transfer.ReadScalarAt(stored, transfer.GetCurrentPosition());
    // Sign or zero extension by the stored type, then two's-complement truncation.
    using Wide = std::conditional_t<std::is_signed_v<Bits>, int64_t, uint64_t>;
    Wide value = static_cast<Wide>(stored);
    if constexpr (std::is_same_v<Current, bool>)
    {
        // Only 0 and 1 are valid in a C++ bool, so any stored non-zero byte becomes true.
        bool result = value != 0;
        std::memcpy(destination, &result, sizeof(bool));
    }
    else
    {
        Current result = static_cast<Current>(value);
        // Writes exactly the size of the current type, so destination must point at a variable of
        // the type the conversion was looked up for.
        std::memcpy(destination, &result, sizeof(Current));
    }
    return true;
}

// Also serves int to float, where large values round: 16777217 becomes 16777216.
template <class Stored, class Current>
bool ConvertFloatingField(void* destination, CheckedReadTransfer& transfer)
{
    Stored stored{};
    transfer.ReadScalarAt(stored, transfer.GetCurrentPosition());
    Current result = static_cast<Current>(stored);
    std::memcpy(destination, &result, sizeof(Current));
    return true;
}

// Covers every integer target and bool for one stored type, including the target of the same name.
template <class Stored>
void RegisterIntegerRow(const char* storedName)
{
    RegisterConversion(storedName, kCommonStringUInt64, ConvertIntegerField<Stored, uint64_t>);
    RegisterConversion(storedName, kCommonStringSInt64, ConvertIntegerField<Stored, int64_t>);
    RegisterConversion(storedName, kCommonStringInt, ConvertIntegerField<Stored, int32_t>);
    RegisterConversion(storedName, kCommonStringUnsignedInt, ConvertIntegerField<Stored, uint32_t>);
    RegisterConversion(storedName, kCommonStringUInt16, ConvertIntegerField<Stored, uint16_t>);
    RegisterConversion(storedName, kCommonStringSInt16, ConvertIntegerField<Stored, int16_t>);
    RegisterConversion(storedName, kCommonStringUInt8, ConvertIntegerField<Stored, uint8_t>);
    RegisterConversion(storedName, kCommonStringSInt8, ConvertIntegerField<Stored, int8_t>);
    RegisterConversion(storedName, kCommonStringBool, ConvertIntegerField<Stored, bool>);
}
}  // namespace

// The table keeps the name pointers, not copies, so both strings must outlive their entry.
// Registering a pair again replaces its function.
void RegisterConversion(const char* storedType, const char* currentType, ConversionFunction conversion)
{
    GetConversionRegistry()[{storedType, currentType}] = conversion;
}

// Null means that no conversion exists, and the transfer then leaves the field's value alone.
ConversionFunction FindConversion(const char* storedType, const char* currentType)
{
    if (storedType == nullptr || currentType == nullptr)
        return nullptr;
    ConversionRegistry& registry = GetConversionRegistry();
    auto found = registry.find({storedType, currentType});
    return found != registry.end() ? found->second : nullptr;
}

// Has to run before retyped data is read, or the lookups find nothing. No floating type converts
// to an integer, so a float field that became an int keeps its value.
void RegisterAllFieldConversions()
{
    RegisterConversion(kCommonStringFloat, kCommonStringDouble, ConvertFloatingField<float, double>);
    RegisterConversion(kCommonStringDouble, kCommonStringFloat, ConvertFloatingField<double, float>);
    RegisterConversion(kCommonStringInt, kCommonStringFloat, ConvertFloatingField<int32_t, float>);
    RegisterIntegerRow<uint64_t>(kCommonStringUInt64);
    RegisterIntegerRow<int32_t>(kCommonStringInt);
    RegisterIntegerRow<uint32_t>(kCommonStringUnsignedInt);
    RegisterIntegerRow<uint16_t>(kCommonStringUInt16);
    RegisterIntegerRow<int16_t>(kCommonStringSInt16);
    RegisterIntegerRow<uint8_t>(kCommonStringUInt8);
    RegisterIntegerRow<int8_t>(kCommonStringSInt8);
    RegisterIntegerRow<StoredBool>(kCommonStringBool);
}

// Retyped fields find no conversion after this until the table is filled again.
void ClearFieldConversions()
{
    GetConversionRegistry().clear();
}

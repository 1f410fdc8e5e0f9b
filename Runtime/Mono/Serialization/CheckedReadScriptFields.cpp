// The checked read of script fields: data written under another layout of the script class is
// read by finding every stored field by its name in the stored type tree. A field the data lacks
// keeps its value, a number stored under another type goes through the registered conversion,
// composite values are read child by child, and a stored array makes the managed array hold
// exactly its elements. Stored counts are checked against the object's bytes before anything is
// allocated.

#include <cstring>
#include <string>

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Strings/FormatString.h"
#include "Runtime/Mono/Serialization/CheckedReadStoredArray.h"
#include "Runtime/Mono/Serialization/ScriptArrayAccess.h"
#include "Runtime/Mono/Serialization/ScriptCommandListBuilder.h"
#include "Runtime/Mono/Serialization/ScriptFieldReference.h"
#include "Runtime/Mono/Serialization/ScriptSerializationCallback.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/FieldConversions.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeCommonStrings.h"

namespace
{
constexpr const char kReferenceTypeName[] = "PPtr<$>";

CheckedReadTransfer& Reader(const ScriptCommandContext& context)
{
    return *static_cast<CheckedReadTransfer*>(context.transfer);
}

void* AddressPlus(void* address, uint32_t bytes)
{
    return static_cast<char*>(address) + bytes;
}

// Reads one number of size bytes into address from the open frame: at its stored position when
// stored as the same type, through the conversion otherwise.
template <class T>
void ReadOpenNumber(CheckedReadTransfer& transfer, void* address, int found, ConversionFunction converter)
{
    if (found > 0)
    {
        T value{};
        transfer.ReadScalarAt(value, transfer.GetCurrentPosition());
        // A stored position past the object's bytes leaves the field as it was.
        if (!transfer.GetStream().IsOutOfBounds())
            std::memcpy(address, &value, sizeof(T));
    }
    else if (converter != nullptr)
    {
        converter(address, transfer);
    }
}

// False when the data has no such child.
template <class T>
bool ReadNumberChild(CheckedReadTransfer& transfer, const char* name, const char* typeName, void* address)
{
    ConversionFunction converter = nullptr;
    const int found = transfer.BeginTransfer(name, typeName, &converter, false);
    if (found == CheckedReadTransfer::kNotStored)
        return false;
    ReadOpenNumber<T>(transfer, address, found, converter);
    transfer.EndTransfer();
    return true;
}

// A layer mask of the first stored version kept every layer above 15 in bit 5 alone.
void ReadOpenLayerMask(CheckedReadTransfer& transfer, void* address)
{
    if (!ReadNumberChild<uint32_t>(transfer, "m_Bits", "unsigned int", address) || !transfer.StoredVersionEquals(1))
        return;
    uint32_t bits = 0;
    std::memcpy(&bits, address, sizeof(bits));
    if (bits & 0x20u)
        bits |= 0xFFFF0000u;
    std::memcpy(address, &bits, sizeof(bits));
}

void ReadFloatChildren(CheckedReadTransfer& transfer, void* address, std::initializer_list<const char*> names)
{
    uint32_t offset = 0;
    for (const char* name : names)
    {
        ReadNumberChild<float>(transfer, name, "float", AddressPlus(address, offset));
        offset += 4;
    }
}

void ReadVector3Child(CheckedReadTransfer& transfer, const char* name, void* address)
{
    if (transfer.BeginTransfer(name, "Vector3f", nullptr, true) == CheckedReadTransfer::kNotStored)
        return;
    ReadFloatChildren(transfer, address, {"x", "y", "z"});
    transfer.EndTransfer();
}

// Reads a composite value's children by name into address; children the data lacks keep their
// values.
template <ScriptFieldFamily kFamily>
void ReadOpenComposite(CheckedReadTransfer& transfer, void* address)
{
    if constexpr (kFamily == kScriptFieldFamilyVector3)
    {
        ReadFloatChildren(transfer, address, {"x", "y", "z"});
    }
    else if constexpr (kFamily == kScriptFieldFamilyVector2)
    {
        ReadFloatChildren(transfer, address, {"x", "y"});
    }
    else if constexpr (kFamily == kScriptFieldFamilyVector4 || kFamily == kScriptFieldFamilyQuaternion)
    {
        ReadFloatChildren(transfer, address, {"x", "y", "z", "w"});
    }
    else if constexpr (kFamily == kScriptFieldFamilyRect)
    {
        ReadFloatChildren(transfer, address, {"x", "y", "width", "height"});
    }
    else if constexpr (kFamily == kScriptFieldFamilyColor)
    {
        ReadFloatChildren(transfer, address, {"r", "g", "b", "a"});
    }
    else if constexpr (kFamily == kScriptFieldFamilyMatrix4x4)
    {
        // Stored as eRC; the managed matrix is held column by column.
        char name[4] = {'e', '0', '0', '\0'};
        for (int row = 0; row < 4; ++row)
        {
            for (int column = 0; column < 4; ++column)
            {
                name[1] = static_cast<char>('0' + row);
                name[2] = static_cast<char>('0' + column);
                ReadNumberChild<float>(transfer, name, "float", AddressPlus(address, 4 * (4 * column + row)));
            }
        }
    }
    else if constexpr (kFamily == kScriptFieldFamilyAABB)
    {
        ReadVector3Child(transfer, "m_Center", address);
        ReadVector3Child(transfer, "m_Extent", AddressPlus(address, 12));
    }
    else if constexpr (kFamily == kScriptFieldFamilyColor32)
    {
        // The four bytes keep their stored order whatever the data's byte order.
        const int found = transfer.BeginTransfer("rgba", "unsigned int", nullptr, false);
        if (found == CheckedReadTransfer::kNotStored)
            return;
        if (found > 0)
        {
            uint8_t bytes[4];
            transfer.GetStream().ReadAt(bytes, 4, transfer.GetCurrentPosition());
            if (!transfer.GetStream().IsOutOfBounds())
                std::memcpy(address, bytes, 4);
        }
        transfer.EndTransfer();
    }
    else if constexpr (kFamily == kScriptFieldFamilyBitField)
    {
        ReadOpenLayerMask(transfer, address);
    }
}

template <ScriptFieldFamily kFamily>
constexpr bool IsNumberFamily()
{
    return kFamily <= kScriptFieldFamilyDouble;
}

// What a stored number of another type converts into: a bool field takes any non-zero integer as
// true, so it converts as a bool rather than as the byte it is probed as.
template <ScriptFieldFamily kFamily>
const char* ConversionTargetOf()
{
    return kFamily == kScriptFieldFamilyBool ? kCommonStringBool : kScriptFieldFamilyLayouts[kFamily].typeName;
}

void ReadOpenBool(CheckedReadTransfer& transfer, void* address, int found, ConversionFunction converter)
{
    uint8_t value = *static_cast<uint8_t*>(address);
    if (found < 0)
        converter = FindConversion(transfer.GetCurrentStoredNode().GetType(), kCommonStringBool);
    ReadOpenNumber<uint8_t>(transfer, &value, found, converter);
    *static_cast<uint8_t*>(address) = value != 0 ? 1 : 0;
}

template <ScriptFieldFamily kFamily>
void ReadOpenNumberOfFamily(CheckedReadTransfer& transfer, void* address, int found, ConversionFunction converter)
{
    constexpr uint32_t kSize = GetScriptFieldFamilyLayoutSize(kFamily);
    if constexpr (kFamily == kScriptFieldFamilyBool)
        ReadOpenBool(transfer, address, found, converter);
    else if constexpr (kSize == 1)
        ReadOpenNumber<uint8_t>(transfer, address, found, converter);
    else if constexpr (kSize == 2)
        ReadOpenNumber<uint16_t>(transfer, address, found, converter);
    else if constexpr (kSize == 4)
        ReadOpenNumber<uint32_t>(transfer, address, found, converter);
    else
        ReadOpenNumber<uint64_t>(transfer, address, found, converter);
}

// Opens name with the family's type name, reads it into address, closes it; false when absent.
template <ScriptFieldFamily kFamily>
bool ReadFixedValue(CheckedReadTransfer& transfer, const char* name, void* address)
{
    const char* typeName = kScriptFieldFamilyLayouts[kFamily].typeName;
    ConversionFunction converter = nullptr;
    const int found = transfer.BeginTransfer(name, typeName, IsNumberFamily<kFamily>() ? &converter : nullptr, !IsNumberFamily<kFamily>());
    if (found == CheckedReadTransfer::kNotStored)
        return false;
    if constexpr (IsNumberFamily<kFamily>())
        ReadOpenNumberOfFamily<kFamily>(transfer, address, found, converter);
    else
        ReadOpenComposite<kFamily>(transfer, address);
    transfer.EndTransfer();
    return true;
}

// The characters of the string whose frame is open; its length is checked against the object.
void ReadOpenString(CheckedReadTransfer& transfer, std::string& text)
{
    int32_t length = 0;
    if (transfer.BeginArrayTransfer("Array", "Array", length) == CheckedReadTransfer::kNotStored)
        return;
    const size_t bytesPosition = transfer.GetCurrentPosition() + 4;
    if (length > 0 && transfer.GetStream().CheckRange(bytesPosition, static_cast<uint32_t>(length)) &&
        transfer.BeginTransfer("data", "char", nullptr, true) != CheckedReadTransfer::kNotStored)
    {
        if (transfer.GetCurrentStoredNode().GetNode().m_ByteSize == 1)
        {
            text.resize(static_cast<uint32_t>(length));
            transfer.GetStream().ReadAt(text.data(), text.size(), bytesPosition);
        }
        transfer.EndTransfer();
    }
    transfer.EndArrayTransfer();
}

// A stored string, or the empty string when it is stored under another type; false when absent.
// One probe per string, so that the elements of a string array are counted right.
bool ReadString(CheckedReadTransfer& transfer, const char* name, std::string& text)
{
    const int found = transfer.BeginTransfer(name, "string", nullptr, false);
    if (found == CheckedReadTransfer::kNotStored)
        return false;
    if (found > 0)
        ReadOpenString(transfer, text);
    transfer.EndTransfer();
    return true;
}

bool ReadReference(CheckedReadTransfer& transfer, const char* name, int32_t& instanceID)
{
    if (transfer.BeginTransfer(name, kReferenceTypeName, nullptr, true) == CheckedReadTransfer::kNotStored)
        return false;
    transfer.TransferPPtrInstanceID(instanceID);
    transfer.EndTransfer();
    return true;
}

// The name the data holds the field under: its own, else the first older name it declares that
// is stored; its own when neither is (the read then finds nothing, as before).
const char* StoredFieldName(CheckedReadTransfer& transfer, const ScriptFieldCommandArgs& args)
{
    if (args.formerNames == nullptr || transfer.BeginTransfer(args.name, "", nullptr, true) != CheckedReadTransfer::kNotStored)
    {
        if (args.formerNames != nullptr)
            transfer.EndTransfer();
        return args.name;
    }
    for (const char* former = args.formerNames; *former != '\0'; former += std::strlen(former) + 1)
    {
        if (transfer.BeginTransfer(former, "", nullptr, true) != CheckedReadTransfer::kNotStored)
        {
            transfer.EndTransfer();
            return former;
        }
    }
    return args.name;
}
}  // namespace

namespace
{
bool StoredElementCountFits(CheckedReadTransfer& transfer, uint32_t count, uint32_t minimumElementSize)
{
    if (minimumElementSize == 0 && count <= kMostStoredElementsWithoutBytes)
        return true;
    const uint64_t bytes = static_cast<uint64_t>(count) * (minimumElementSize == 0 ? 1 : minimumElementSize);
    return bytes <= UINT32_MAX && transfer.GetStream().CheckRange(transfer.GetCurrentPosition() + 4, static_cast<uint32_t>(bytes));
}

// The stored elements' type when it differs from the expected one and no conversion leads to
// the field's type; null when the elements can be read.
const char* UnconvertibleStoredElementType(CheckedReadTransfer& transfer, const char* expectedType, const char* conversionTarget)
{
    for (TypeTreeIterator child = transfer.GetCurrentStoredNode().FirstChild(); child; child = child.NextSibling())
    {
        if (std::strcmp(child.GetName(), "data") != 0)
            continue;
        const char* stored = child.GetType();
        return std::strcmp(stored, expectedType) != 0 && FindConversion(stored, conversionTarget) == nullptr ? stored : nullptr;
    }
    return nullptr;
}
}  // namespace

int32_t OpenStoredScriptArray(CheckedReadTransfer& transfer, const char* name, int& closeCount, uint32_t minimumElementSize)
{
    closeCount = 0;
    if (transfer.BeginTransfer(name, "vector", nullptr, true) == CheckedReadTransfer::kNotStored)
        return -1;
    closeCount = 1;
    int32_t count = 0;
    if (transfer.BeginArrayTransfer("Array", "Array", count) == CheckedReadTransfer::kNotStored)
        return 0;
    closeCount = 2;
    if (count < 0 || !StoredElementCountFits(transfer, static_cast<uint32_t>(count), minimumElementSize))
    {
        transfer.EndArrayTransfer();
        transfer.EndTransfer();
        closeCount = 0;
        return -1;
    }
    return count;
}

void CloseStoredScriptArray(CheckedReadTransfer& transfer, int closeCount)
{
    if (closeCount == 2)
        transfer.EndArrayTransfer();
    if (closeCount >= 1)
        transfer.EndTransfer();
}

namespace
{
// What the elements of an array are checked against before the array is touched.
struct StoredElementExpectation
{
    // The element type the array expects, and what a stored element of another type must convert
    // into; none for elements found by name whatever their stored type.
    const char* typeName = nullptr;
    const char* conversionTarget = nullptr;
    uint32_t minimumStoredSize = 1;
};

// Opens the array, sizes the view to the stored count and runs readElement(i) for each element.
// Elements stored under a type that converts into nothing leave the field as it was.
template <class ReadElement>
void ReadStoredArray(const ScriptFieldCommandArgs& args, ScriptCommandContext& context, ReadElement readElement,
                     const StoredElementExpectation& expected = {})
{
    CheckedReadTransfer& transfer = Reader(context);
    int closeCount = 0;
    const int32_t count = OpenStoredScriptArray(transfer, StoredFieldName(transfer, args), closeCount, expected.minimumStoredSize);
    if (count < 0)
        return;
    if (count > 0 && expected.typeName != nullptr && closeCount == 2)
    {
        if (const char* stored = UnconvertibleStoredElementType(transfer, expected.typeName, expected.conversionTarget))
        {
            ErrorString(FormatString("The stored elements of field '%s' are of type '%s', which cannot be read as '%s'; the field keeps its value.",
                                     args.name, stored, expected.conversionTarget));
            CloseStoredScriptArray(transfer, closeCount);
            return;
        }
    }
    ScriptArrayView view = ResizeScriptArrayView(context.array, args.elementClass, static_cast<uint32_t>(count));
    if (view.array != nullptr)
    {
        context.array = view;
        for (int32_t i = 0; i < count && !transfer.GetStream().IsOutOfBounds(); ++i)
            readElement(i);
    }
    CloseStoredScriptArray(transfer, closeCount);
}

// Named alike in every visitor so that one template fills the command set.
struct CheckedReadCommands
{
    template <ScriptFieldFamily kFamily>
    static void FixedField(const ScriptFieldCommandArgs& args, ScriptCommandContext& context)
    {
        ReadFixedValue<kFamily>(Reader(context), StoredFieldName(Reader(context), args), ScriptFieldAddress(context.ref, args.offset));
    }

    static void StringField(const ScriptFieldCommandArgs& args, ScriptCommandContext& context)
    {
        std::string text;
        if (ReadString(Reader(context), StoredFieldName(Reader(context), args), text))
            *static_cast<ScriptingStringPtr*>(ScriptFieldAddress(context.ref, args.offset)) = ScriptingStringNew(text);
    }

    static void ReferenceField(const ScriptFieldCommandArgs& args, ScriptCommandContext& context)
    {
        int32_t instanceID = 0;
        if (!ReadReference(Reader(context), StoredFieldName(Reader(context), args), instanceID))
            return;
        auto* slot = static_cast<ScriptingObjectPtr*>(ScriptFieldAddress(context.ref, args.offset));
        *slot = ScriptFieldObjectForRead(instanceID, args, Reader(context).GetFlags(), slot);
    }

    template <ScriptFieldFamily kFamily>
    static void FixedElements(const ScriptFieldCommandArgs& args, ScriptCommandContext& context)
    {
        constexpr uint32_t kSize = GetScriptFieldFamilyLayoutSize(kFamily);
        StoredElementExpectation expected;
        if constexpr (IsNumberFamily<kFamily>())
        {
            expected.typeName = kScriptFieldFamilyLayouts[kFamily].typeName;
            expected.conversionTarget = ConversionTargetOf<kFamily>();
        }
        ReadStoredArray(
            args, context,
            [&](int32_t i) { ReadFixedValue<kFamily>(Reader(context), "data", ScriptingArrayElementAddress(context.array.array, i, kSize)); },
            expected);
    }

    static void StringElements(const ScriptFieldCommandArgs& args, ScriptCommandContext& context)
    {
        ReadStoredArray(args, context, [&](int32_t i) {
            std::string text;
            ReadString(Reader(context), "data", text);
            ScriptingArraySetReference(context.array.array, i, reinterpret_cast<ScriptingObjectPtr>(ScriptingStringNew(text)));
        });
    }

    static void ReferenceElements(const ScriptFieldCommandArgs& args, ScriptCommandContext& context)
    {
        ReadStoredArray(args, context, [&](int32_t i) {
            int32_t instanceID = 0;
            ReadReference(Reader(context), "data", instanceID);
            auto* element = static_cast<ScriptingObjectPtr*>(
                ScriptingArrayElementAddress(context.array.array, i, sizeof(ScriptingObjectPtr)));
            *element = nullptr;
            *element = ScriptFieldObjectForRead(instanceID, args, Reader(context).GetFlags(), element);
        });
    }

    static void ClassElements(const ScriptFieldCommandArgs& args, ScriptCommandContext& context)
    {
        ScriptFieldCommandRunner nested = TakeNestedScriptCommands(*context.runner, args.commandCount);
        ScriptArrayElementCursor cursor;
        bool cursorReady = false;
        StoredElementExpectation expected;
        expected.minimumStoredSize = MinimumStoredElementSize(nested);
        ReadStoredArray(args, context, [&](int32_t i) {
            if (!cursorReady)
            {
                InitScriptArrayElementCursor(cursor, context.array, args.elementClass, nested);
                cursorReady = true;
            }
            CheckedReadTransfer& transfer = Reader(context);
            const char* typeName = args.elementTypeName != nullptr ? args.elementTypeName : "Generic Mono";
            if (transfer.BeginTransfer("data", typeName, nullptr, true) == CheckedReadTransfer::kNotStored)
                return;
            cursor.index = i;
            if (NextScriptArrayElement(cursor))
                RunNestedScriptFieldCommands(cursor.runner, context.transfer, cursor.element);
            transfer.EndTransfer();
        }, expected);
    }

    static void ArrayField(const ScriptFieldCommandArgs& args, ScriptCommandContext& context)
    {
        ScriptArrayFieldAccessor accessor;
        InitScriptArrayFieldAccessor(accessor, context.ref, args.field);
        ScriptCommandContext elementContext = context;
        elementContext.array = context.ref.data != nullptr ? GetScriptArray(accessor) : ScriptArrayView{nullptr, -1};
        const ScriptArrayView before = elementContext.array;
        args.elementCommand(args, elementContext);
        // Stored back only when the data held the field.
        if (elementContext.array.count != -1 && (elementContext.array.array != before.array || elementContext.array.count != before.count))
            SetScriptArray(accessor, elementContext.array);
    }

    static void Block(const ScriptFieldCommandArgs& args, ScriptCommandContext& context)
    {
        ScriptFieldCommandRunner nested = TakeNestedScriptCommands(*context.runner, args.commandCount);
        CheckedReadTransfer& transfer = Reader(context);
        if (transfer.BeginTransfer(StoredFieldName(transfer, args), args.typeName, nullptr, true) == CheckedReadTransfer::kNotStored)
            return;
        ScriptDataRef nestedData = GetNestedScriptData(args, context);
        if (nestedData.data != nullptr)
            RunNestedScriptFieldCommands(nested, context.transfer, nestedData);
        transfer.EndTransfer();
    }

    static void Callback(const ScriptFieldCommandArgs& args, ScriptCommandContext& context)
    {
        if (args.isAfterDeserialize)
            InvokeScriptSerializationCallback(args, context);
    }
};
}  // namespace

const ScriptCommandSet& GetCheckedReadScriptCommandSet()
{
    static const ScriptCommandSet set = MakeScriptCommandSet<CheckedReadCommands>(kScriptTransferCheckedRead);
    return set;
}

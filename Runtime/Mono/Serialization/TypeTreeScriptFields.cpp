// The type-tree description of script fields: each command adds the nodes of one field, in the
// layouts the streamed write produces, so that a checked read later finds stored fields by them.
// The commands never look at field values; with no instance they describe the class alone.

#include <string>

#include "Runtime/Mono/Serialization/ScriptArrayAccess.h"
#include "Runtime/Mono/Serialization/ScriptCommandListBuilder.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

namespace
{
constexpr uint32_t kHiddenFlag = 0x1;
constexpr uint32_t kTransferUsingFlowMappingStyle = 0x200000;
constexpr uint32_t kLayerMaskBitsFlags = 0x400001;

TypeTreeTransfer& Describer(const ScriptCommandContext& context)
{
    return *static_cast<TypeTreeTransfer*>(context.transfer);
}

// The field's address, only used to record its offset; none when there is no instance.
const void* FieldAddressOrNull(const ScriptCommandContext& context, int32_t offset)
{
    return context.ref.data != nullptr ? ScriptFieldAddress(context.ref, offset) : nullptr;
}

const void* AddressPlus(const void* address, uint32_t bytes)
{
    return address != nullptr ? static_cast<const char*>(address) + bytes : nullptr;
}

void DescribeLeaf(TypeTreeTransfer& transfer, const char* name, const char* typeName, const void* address, int32_t size,
                  uint32_t metaFlags)
{
    transfer.BeginTransfer(name, typeName, address, metaFlags);
    transfer.SetByteSize(size);
    transfer.EndTransfer();
}

void DescribeFloatChildren(TypeTreeTransfer& transfer, const void* address, std::initializer_list<const char*> names,
                           uint32_t metaFlags = 0)
{
    uint32_t offset = 0;
    for (const char* name : names)
    {
        DescribeLeaf(transfer, name, "float", AddressPlus(address, offset), 4, metaFlags);
        offset += 4;
    }
}

void DescribeVector3(TypeTreeTransfer& transfer, const char* name, const void* address, uint32_t metaFlags)
{
    transfer.BeginTransfer(name, "Vector3f", address, metaFlags);
    transfer.AddMetaFlag(kTransferUsingFlowMappingStyle);
    DescribeFloatChildren(transfer, address, {"x", "y", "z"});
    transfer.EndTransfer();
}

void DescribeString(TypeTreeTransfer& transfer, const char* name, const void* address, uint32_t metaFlags)
{
    transfer.BeginTransfer(name, "string", address, metaFlags);
    transfer.BeginArrayTransfer("Array", "Array", kHiddenFlag);
    DescribeLeaf(transfer, "data", "char", nullptr, 1, 0);
    transfer.EndArrayTransfer();
    transfer.Align();
    transfer.EndTransfer();
}

// "PPtr<$" + class name + ">", built to the name's length.
std::string ReferenceTypeName(ScriptingClassPtr klass)
{
    std::string typeName = "PPtr<$";
    typeName += klass != nullptr ? ScriptingClassGetName(klass) : "";
    typeName += ">";
    return typeName;
}

void DescribeReference(TypeTreeTransfer& transfer, const char* name, ScriptingClassPtr klass, const void* address, uint32_t metaFlags)
{
    const std::string typeName = ReferenceTypeName(klass);
    transfer.BeginTransfer(name, typeName.c_str(), address, metaFlags);
    DescribeLeaf(transfer, "m_FileID", "int", nullptr, 4, kHiddenFlag);
    DescribeLeaf(transfer, "m_PathID", "SInt64", nullptr, 8, kHiddenFlag);
    transfer.EndTransfer();
}

// One value of a fixed-size family as a node named name, with its children where it has some.
template <ScriptFieldFamily kFamily>
void DescribeFixedValue(TypeTreeTransfer& transfer, const char* name, const void* address, uint32_t metaFlags)
{
    constexpr ScriptFieldFamilyLayout kLayout = kScriptFieldFamilyLayouts[kFamily];
    if constexpr (kFamily == kScriptFieldFamilyVector3)
    {
        DescribeVector3(transfer, name, address, metaFlags);
        return;
    }
    transfer.BeginTransfer(name, kLayout.typeName, address, metaFlags);
    if constexpr (kFamily == kScriptFieldFamilyVector2 || kFamily == kScriptFieldFamilyVector4 || kFamily == kScriptFieldFamilyQuaternion)
    {
        transfer.AddMetaFlag(kTransferUsingFlowMappingStyle);
        if constexpr (kFamily == kScriptFieldFamilyVector2)
            DescribeFloatChildren(transfer, address, {"x", "y"});
        else
            DescribeFloatChildren(transfer, address, {"x", "y", "z", "w"});
    }
    else if constexpr (kFamily == kScriptFieldFamilyRect)
    {
        transfer.SetVersion(2);
        DescribeFloatChildren(transfer, address, {"x", "y", "width", "height"});
    }
    else if constexpr (kFamily == kScriptFieldFamilyMatrix4x4)
    {
        // Stored row by row, so the element names do not follow the memory order.
        const char* const kNames[16] = {"e00", "e01", "e02", "e03", "e10", "e11", "e12", "e13",
                                        "e20", "e21", "e22", "e23", "e30", "e31", "e32", "e33"};
        for (const char* element : kNames)
            DescribeLeaf(transfer, element, "float", nullptr, 4, 0);
    }
    else if constexpr (kFamily == kScriptFieldFamilyAABB)
    {
        DescribeVector3(transfer, "m_Center", address, 0);
        DescribeVector3(transfer, "m_Extent", AddressPlus(address, 12), 0);
    }
    else if constexpr (kFamily == kScriptFieldFamilyColor)
    {
        transfer.AddMetaFlag(kTransferUsingFlowMappingStyle);
        DescribeFloatChildren(transfer, address, {"r", "g", "b", "a"}, kHiddenFlag);
    }
    else if constexpr (kFamily == kScriptFieldFamilyColor32)
    {
        transfer.SetVersion(2);
        DescribeLeaf(transfer, "rgba", "unsigned int", address, 4, kHiddenFlag);
    }
    else if constexpr (kFamily == kScriptFieldFamilyBitField)
    {
        transfer.SetVersion(2);
        DescribeLeaf(transfer, "m_Bits", "unsigned int", address, 4, kLayerMaskBitsFlags);
    }
    else
    {
        transfer.SetByteSize(static_cast<int32_t>(kLayout.byteSize));
    }
    transfer.EndTransfer();
}

// Opens the field's node (typed "vector" unless told otherwise) and its "Array" (with "size"),
// runs describeElement for the "data" node, closes both.
template <class DescribeElement>
void DescribeArray(TypeTreeTransfer& transfer, const ScriptFieldCommandArgs& args, bool alignArray, bool alignVector,
                   DescribeElement describeElement, const char* fieldTypeName = "vector")
{
    transfer.BeginTransfer(args.name, fieldTypeName, nullptr, args.metaFlags);
    transfer.BeginArrayTransfer("Array", "Array", 0);
    describeElement();
    transfer.EndArrayTransfer();
    if (alignArray)
        transfer.Align();
    transfer.EndTransfer();
    if (alignVector)
        transfer.Align();
}

// Named alike in every visitor so that one template fills the command set.
struct TypeTreeCommands
{
    template <ScriptFieldFamily kFamily>
    static void FixedField(const ScriptFieldCommandArgs& args, ScriptCommandContext& context)
    {
        TypeTreeTransfer& transfer = Describer(context);
        DescribeFixedValue<kFamily>(transfer, args.name, FieldAddressOrNull(context, args.offset), args.metaFlags);
        if constexpr (GetScriptFieldFamilyLayoutAlign(kFamily))
            transfer.Align();
    }

    static void StringField(const ScriptFieldCommandArgs& args, ScriptCommandContext& context)
    {
        DescribeString(Describer(context), args.name, FieldAddressOrNull(context, args.offset), args.metaFlags);
    }

    static void ReferenceField(const ScriptFieldCommandArgs& args, ScriptCommandContext& context)
    {
        DescribeReference(Describer(context), args.name, args.elementClass, FieldAddressOrNull(context, args.offset), args.metaFlags);
    }

    template <ScriptFieldFamily kFamily>
    static void FixedElements(const ScriptFieldCommandArgs& args, ScriptCommandContext& context)
    {
        TypeTreeTransfer& transfer = Describer(context);
        // The stream aligns once after an array of 1- or 2-byte values.
        constexpr bool kAligns = GetScriptFieldFamilyLayoutAlign(kFamily);
        DescribeArray(transfer, args, kFamily == kScriptFieldFamilyUInt8 || kFamily == kScriptFieldFamilyBool, kAligns,
                      [&] { DescribeFixedValue<kFamily>(transfer, "data", nullptr, 0); });
    }

    static void StringElements(const ScriptFieldCommandArgs& args, ScriptCommandContext& context)
    {
        TypeTreeTransfer& transfer = Describer(context);
        DescribeArray(transfer, args, false, false, [&] { DescribeString(transfer, "data", nullptr, 0); });
    }

    static void ReferenceElements(const ScriptFieldCommandArgs& args, ScriptCommandContext& context)
    {
        TypeTreeTransfer& transfer = Describer(context);
        DescribeArray(transfer, args, false, false, [&] { DescribeReference(transfer, "data", args.elementClass, nullptr, 0); });
    }

    static void ClassElements(const ScriptFieldCommandArgs& args, ScriptCommandContext& context)
    {
        ScriptFieldCommandRunner nested = TakeNestedScriptCommands(*context.runner, args.commandCount);
        TypeTreeTransfer& transfer = Describer(context);
        // The field is typed by its element class, whose fields the "data" node holds.
        const char* fieldTypeName = args.elementTypeName != nullptr ? args.elementTypeName : "Generic Mono";
        DescribeArray(
            transfer, args, false, false,
            [&] {
                transfer.BeginTransfer("data", "Generic Mono", nullptr, 0);
                // The element's layout comes from its class alone.
                RunNestedScriptFieldCommands(nested, context.transfer, ScriptDataRef{0, nullptr, args.elementClass});
                transfer.EndTransfer();
            },
            fieldTypeName);
    }

    static void ArrayField(const ScriptFieldCommandArgs& args, ScriptCommandContext& context)
    {
        ScriptCommandContext elementContext = context;
        if (context.ref.data != nullptr)
        {
            ScriptArrayFieldAccessor accessor;
            InitScriptArrayFieldAccessor(accessor, context.ref, args.field);
            elementContext.array = GetScriptArray(accessor);
        }
        else
        {
            elementContext.array = {nullptr, -1};
        }
        args.elementCommand(args, elementContext);
    }

    static void Block(const ScriptFieldCommandArgs& args, ScriptCommandContext& context)
    {
        ScriptFieldCommandRunner nested = TakeNestedScriptCommands(*context.runner, args.commandCount);
        TypeTreeTransfer& transfer = Describer(context);
        transfer.BeginTransfer(args.name, args.typeName, FieldAddressOrNull(context, args.offset), args.metaFlags);
        ScriptDataRef nestedData = context.ref.data != nullptr ? GetNestedScriptData(args, context) : ScriptDataRef{0, nullptr, args.fieldClass};
        RunNestedScriptFieldCommands(nested, context.transfer, nestedData);
        transfer.EndTransfer();
    }

    static void Callback(const ScriptFieldCommandArgs&, ScriptCommandContext&) {}
};
}  // namespace

const ScriptCommandSet& GetTypeTreeScriptCommandSet()
{
    static const ScriptCommandSet set = MakeScriptCommandSet<TypeTreeCommands>(kScriptTransferTypeTree);
    return set;
}

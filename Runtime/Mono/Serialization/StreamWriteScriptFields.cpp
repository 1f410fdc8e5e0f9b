// The streamed write of script fields: each command appends one field's bytes, with no names,
// tags or lengths per field, in the layouts the streamed read takes back.

#include <cstring>
#include <string>

#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Mono/Serialization/ScriptArrayAccess.h"
#include "Runtime/Mono/Serialization/ScriptCommandListBuilder.h"
#include "Runtime/Mono/Serialization/ScriptSerializationCallback.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"

namespace
{
StreamWriteTransfer& Writer(const ScriptCommandContext& context)
{
    return *static_cast<StreamWriteTransfer*>(context.transfer);
}

// The managed matrix is held column by column; the stream holds it row by row.
void WriteMatrix(StreamWriteTransfer& transfer, const void* address)
{
    float values[16];
    std::memcpy(values, address, sizeof(values));
    for (int row = 0; row < 4; ++row)
    {
        for (int column = 0; column < 4; ++column)
            transfer.GetStream().WriteValue(values[4 * column + row]);
    }
}

template <ScriptFieldFamily kFamily>
void WriteFixedValue(StreamWriteTransfer& transfer, const void* address)
{
    constexpr uint32_t kSize = GetScriptFieldFamilyLayoutSize(kFamily);
    if constexpr (kFamily == kScriptFieldFamilyMatrix4x4)
        WriteMatrix(transfer, address);
    else if constexpr (kFamily == kScriptFieldFamilyBool)
        transfer.GetStream().WriteValue(static_cast<uint8_t>(*static_cast<const uint8_t*>(address) != 0 ? 1 : 0));
    else if constexpr (kSize == 1)
        transfer.GetStream().WriteValue(*static_cast<const uint8_t*>(address));
    else if constexpr (kSize == 2)
        transfer.GetStream().WriteValue(*static_cast<const uint16_t*>(address));
    else if constexpr (kSize == 4)
        transfer.GetStream().WriteValue(*static_cast<const uint32_t*>(address));
    else if constexpr (kSize == 8)
        transfer.GetStream().WriteValue(*static_cast<const uint64_t*>(address));
    else
        transfer.GetStream().Write(address, kSize);
}

// Narrows the units of an ASCII text into bytes, its UTF-8 form; false (bytes undefined) when a
// unit lies beyond ASCII.
bool NarrowAsciiUnits(const char16_t* units, int32_t count, char* bytes)
{
    uint32_t allBits = 0;
    for (int32_t i = 0; i < count; ++i)
    {
        allBits |= units[i];
        bytes[i] = static_cast<char>(units[i]);
    }
    return allBits < 0x80;
}

void WriteString(StreamWriteTransfer& transfer, ScriptingStringPtr string)
{
    // Most texts are short ASCII: their UTF-8 bytes are their units narrowed, written from the
    // stack without a conversion or an allocation.
    constexpr int32_t kShortText = 256;
    if (string != nullptr && string->length > 0 && string->length <= kShortText)
    {
        char bytes[kShortText];
        const int32_t length = string->length;
        if (NarrowAsciiUnits(string->chars, length, bytes))
        {
            transfer.GetStream().WriteValue(length);
            transfer.GetStream().WriteLarge(bytes, static_cast<size_t>(length));
            transfer.Align();
            return;
        }
    }
    std::string text = ScriptingStringToUTF8(string);
    transfer.Transfer(text, "data");
}

void WriteReference(StreamWriteTransfer& transfer, ScriptingObjectPtr object)
{
    int32_t instanceID = GetInstanceIDFromManagedObject(object);
    transfer.TransferPPtrInstanceID(instanceID);
}

// Named alike in every visitor so that one template fills the command set.
struct StreamWriteCommands
{
    template <ScriptFieldFamily kFamily>
    static void FixedField(const ScriptFieldCommandArgs& args, ScriptCommandContext& context)
    {
        WriteFixedValue<kFamily>(Writer(context), ScriptFieldAddress(context.ref, args.offset));
        if constexpr (GetScriptFieldFamilyLayoutAlign(kFamily))
            Writer(context).Align();
    }

    // The run's bytes as they lie in the object; its own commands are skipped.
    static void FusedFields(const ScriptFieldCommandArgs& args, ScriptCommandContext& context)
    {
        TakeNestedScriptCommands(*context.runner, args.commandCount);
        Writer(context).GetStream().Write(ScriptFieldAddress(context.ref, args.offset), args.fusedByteSize);
    }

    static void StringField(const ScriptFieldCommandArgs& args, ScriptCommandContext& context)
    {
        WriteString(Writer(context), *static_cast<ScriptingStringPtr*>(ScriptFieldAddress(context.ref, args.offset)));
    }

    static void ReferenceField(const ScriptFieldCommandArgs& args, ScriptCommandContext& context)
    {
        WriteReference(Writer(context), *static_cast<ScriptingObjectPtr*>(ScriptFieldAddress(context.ref, args.offset)));
    }

    static int32_t ViewCount(const ScriptArrayView& view)
    {
        return view.array != nullptr && view.count > 0 ? view.count : 0;
    }

    template <ScriptFieldFamily kFamily>
    static void FixedElements(const ScriptFieldCommandArgs&, ScriptCommandContext& context)
    {
        StreamWriteTransfer& transfer = Writer(context);
        constexpr uint32_t kSize = GetScriptFieldFamilyLayoutSize(kFamily);
        const int32_t count = ViewCount(context.array);
        transfer.GetStream().WriteValue(count);
        for (int32_t i = 0; i < count; ++i)
            WriteFixedValue<kFamily>(transfer, ScriptingArrayElementAddress(context.array.array, i, kSize));
        if constexpr (GetScriptFieldFamilyLayoutAlign(kFamily))
            transfer.Align();
    }

    static void StringElements(const ScriptFieldCommandArgs&, ScriptCommandContext& context)
    {
        StreamWriteTransfer& transfer = Writer(context);
        const int32_t count = ViewCount(context.array);
        transfer.GetStream().WriteValue(count);
        for (int32_t i = 0; i < count; ++i)
            WriteString(transfer, reinterpret_cast<ScriptingStringPtr>(ScriptingArrayGetReference(context.array.array, i)));
    }

    static void ReferenceElements(const ScriptFieldCommandArgs&, ScriptCommandContext& context)
    {
        StreamWriteTransfer& transfer = Writer(context);
        const int32_t count = ViewCount(context.array);
        transfer.GetStream().WriteValue(count);
        for (int32_t i = 0; i < count; ++i)
            WriteReference(transfer, ScriptingArrayGetReference(context.array.array, i));
    }

    static void ClassElements(const ScriptFieldCommandArgs& args, ScriptCommandContext& context)
    {
        ScriptFieldCommandRunner nested = TakeNestedScriptCommands(*context.runner, args.commandCount);
        const int32_t count = ViewCount(context.array);
        Writer(context).GetStream().WriteValue(count);
        RunNestedCommandsOverScriptArray(context.array, count, args.elementClass, nested, context.transfer, [] { return true; });
    }

    static void ArrayField(const ScriptFieldCommandArgs& args, ScriptCommandContext& context)
    {
        ScriptCommandContext elementContext = context;
        ScriptArraySlots slots;
        if (FindStoredScriptArray(context.ref, args, slots))
        {
            elementContext.array = slots.view;
            args.elementCommand(args, elementContext);
            return;
        }
        ScriptArrayFieldAccessor accessor;
        InitScriptArrayFieldAccessor(accessor, context.ref, args.field);
        // A null array is written as an empty one; the field is left null.
        elementContext.array = context.ref.data != nullptr ? GetScriptArray(accessor) : ScriptArrayView{nullptr, -1};
        if (elementContext.array.count < 0)
            elementContext.array = {nullptr, 0};
        args.elementCommand(args, elementContext);
    }

    static void Block(const ScriptFieldCommandArgs& args, ScriptCommandContext& context)
    {
        ScriptDataRef nestedData = GetNestedScriptData(args, context);
        ScriptFieldCommandRunner nested = TakeNestedScriptCommands(*context.runner, args.commandCount);
        if (nestedData.data != nullptr)
            RunNestedScriptFieldCommands(nested, context.transfer, nestedData);
    }

    static void Callback(const ScriptFieldCommandArgs& args, ScriptCommandContext& context)
    {
        if (args.isBeforeSerialize)
            InvokeScriptSerializationCallback(args, context);
    }
};
}  // namespace

const ScriptCommandSet& GetStreamWriteScriptCommandSet()
{
    static const ScriptCommandSet set = [] {
        ScriptCommandSet made = MakeScriptCommandSet<StreamWriteCommands>(kScriptTransferStreamWrite);
        made.fusedFieldsCommand = StreamWriteCommands::FusedFields;
        return made;
    }();
    return set;
}

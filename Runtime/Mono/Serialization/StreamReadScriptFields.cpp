// The streamed read of script fields: the mirror of the streamed write, storing each value
// straight into the managed object. Stored counts and lengths are checked against the bytes left
// before anything is allocated; once the stream has failed, the remaining fields are left as
// they were. The same commands read data of the other byte order: every value wider than a byte
// is reversed unit by unit (a vector float by float), a 32-bit colour keeps its byte order.

#include <cstring>
#include <string>
#include <type_traits>

#include "Platform/Xelcor/AsciiTextEquality.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/Mono/Serialization/ScriptArrayAccess.h"
#include "Runtime/Mono/Serialization/ScriptCommandListBuilder.h"
#include "Runtime/Mono/Serialization/ScriptFieldReadSteps.h"
#include "Runtime/Mono/Serialization/ScriptFieldReference.h"
#include "Runtime/Mono/Serialization/ScriptSerializationCallback.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwapEndianBytes.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"

namespace
{
constexpr uint32_t kStoredReferenceSize = 12;
constexpr uint32_t kStoredCountSize = 4;

template <class Transfer>
constexpr bool kSwapsBytes = std::is_same_v<Transfer, SwappedStreamReadTransfer>;

// The width of the units a family's value is reversed by in data of the other byte order.
constexpr uint32_t SwapUnitOf(ScriptFieldFamily family)
{
    switch (family)
    {
        case kScriptFieldFamilyUInt8:
        case kScriptFieldFamilyBool:
        case kScriptFieldFamilySInt8:
        case kScriptFieldFamilyColor32: return 1;
        case kScriptFieldFamilySInt16:
        case kScriptFieldFamilyUInt16: return 2;
        case kScriptFieldFamilySInt64:
        case kScriptFieldFamilyUInt64:
        case kScriptFieldFamilyDouble: return 8;
        default: return 4;
    }
}

template <class Transfer, ScriptFieldFamily kFamily>
void SwapValues(void* address, size_t byteCount)
{
    constexpr uint32_t kUnit = SwapUnitOf(kFamily);
    if constexpr (kSwapsBytes<Transfer> && kUnit > 1)
    {
        auto* bytes = static_cast<uint8_t*>(address);
        for (size_t offset = 0; offset + kUnit <= byteCount; offset += kUnit)
        {
            if constexpr (kUnit == 2)
                SwapEndianBytes(*reinterpret_cast<uint16_t*>(bytes + offset));
            else if constexpr (kUnit == 4)
                SwapEndianBytes(*reinterpret_cast<uint32_t*>(bytes + offset));
            else
                SwapEndianBytes(*reinterpret_cast<uint64_t*>(bytes + offset));
        }
    }
}

template <class Transfer>
Transfer& Reader(const ScriptCommandContext& context)
{
    return *static_cast<Transfer*>(context.transfer);
}

template <class Transfer>
bool StreamFailed(const ScriptCommandContext& context)
{
    return Reader<Transfer>(context).GetStream().IsOutOfBounds();
}

// Logs the stream's corruption error when count elements of elementSize bytes cannot be there.
template <class Transfer>
bool StoredCountFits(Transfer& transfer, uint32_t count, uint32_t elementSize)
{
    return transfer.GetStream().CheckBytesLeft(static_cast<uint64_t>(count) * (elementSize == 0 ? 1 : elementSize));
}

template <class Transfer>
uint32_t ReadCount(Transfer& transfer)
{
    uint32_t count = 0;
    transfer.GetStream().ReadValue(count);
    if constexpr (kSwapsBytes<Transfer>)
        SwapEndianBytes(count);
    return count;
}

template <class Transfer>
void ReadMatrix(Transfer& transfer, void* address)
{
    float stored[16];
    transfer.ReadDirect(stored, sizeof(stored));
    SwapValues<Transfer, kScriptFieldFamilyMatrix4x4>(stored, sizeof(stored));
    float values[16];
    for (int row = 0; row < 4; ++row)
    {
        for (int column = 0; column < 4; ++column)
            values[4 * column + row] = stored[4 * row + column];
    }
    std::memcpy(address, values, sizeof(values));
}

// A managed bool holds 0 or 1 whatever byte was stored.
inline void NormaliseBools(void* address, size_t count)
{
    auto* bytes = static_cast<uint8_t*>(address);
    for (size_t i = 0; i < count; ++i)
        bytes[i] = bytes[i] != 0 ? 1 : 0;
}

template <class Transfer, ScriptFieldFamily kFamily>
void ReadFixedValue(Transfer& transfer, void* address)
{
    if constexpr (kFamily == kScriptFieldFamilyMatrix4x4)
    {
        ReadMatrix(transfer, address);
    }
    else if constexpr (kFamily == kScriptFieldFamilyBool)
    {
        transfer.ReadDirect(address, 1);
        NormaliseBools(address, 1);
    }
    else
    {
        transfer.ReadDirect(address, GetScriptFieldFamilyLayoutSize(kFamily));
        SwapValues<Transfer, kFamily>(address, GetScriptFieldFamilyLayoutSize(kFamily));
    }
}

// Copies a run of 17 to 64 bytes inline: both ends first, then the middle of a run over 32
// bytes, so every byte is covered.
inline void CopyMediumRun(uint8_t* to, const uint8_t* source, size_t size)
{
    auto move16 = [&](size_t offset) {
        uint8_t part[16];
        std::memcpy(part, source + offset, 16);
        std::memcpy(to + offset, part, 16);
    };
    move16(0);
    move16(size - 16);
    if (size > 32)
    {
        move16(16);
        move16(size - 32);
    }
}

// Copies stored bytes that lie in the span: short and medium runs (fields, fused runs, short
// arrays) inline, long ones by memcpy.
inline void CopyStoredBytes(void* destination, const uint8_t* source, size_t size)
{
    if (size > 16 && size <= 64)
        CopyMediumRun(static_cast<uint8_t*>(destination), source, size);
    else
        CacheStreamReader::CopyBytes(destination, source, size);
}

// Reads size stored bytes as they are, as the reader's ReadLarge does; runs of 17 to 64 bytes
// that lie in the reader's span (fused runs, short arrays) are copied inline rather than by a
// call.
inline void ReadStoredRun(CacheStreamReader& stream, void* destination, size_t size)
{
    const uint8_t* source = size > 16 && size <= 64 ? stream.TakeSpanBytes(size) : nullptr;
    if (source == nullptr)
    {
        stream.ReadLarge(destination, size);
        return;
    }
    CopyMediumRun(static_cast<uint8_t*>(destination), source, size);
}

// The current string when it already holds the stored text, else a new one from the bytes.
// Strings are immutable, so keeping an equal one is safe: reloading unchanged data makes no
// garbage.
inline ScriptingStringPtr StringOfStoredBytes(ScriptingStringPtr current, const char* bytes, uint32_t length)
{
    return xelcor::StringEqualsUtf8(current, bytes, length) ? current : ScriptingStringNewWithLength(bytes, length);
}

// The stored bytes of a string that does not lie whole in the reader's span, staged in a copy:
// short ones on the stack, longer ones in a temporary.
template <class Transfer>
[[gnu::noinline]] ScriptingStringPtr ReadStagedString(Transfer& transfer, ScriptingStringPtr current, uint32_t length)
{
    if (!StoredCountFits(transfer, length, 1))
        return nullptr;
    char shortText[256];
    char* bytes = length <= sizeof(shortText) ? shortText : static_cast<char*>(ORVEX_MALLOC(kMemTempAlloc, length));
    if (bytes == nullptr)
        return nullptr;
    transfer.ReadDirect(bytes, length);
    transfer.Align();
    ScriptingStringPtr string = StringOfStoredBytes(current, bytes, length);
    if (bytes != shortText)
        ORVEX_FREE(kMemTempAlloc, bytes);
    return string;
}

// Built from the stored length, so text with zero bytes survives; null when the length is corrupt.
template <class Transfer>
[[gnu::always_inline]] inline ScriptingStringPtr ReadString(Transfer& transfer, ScriptingStringPtr current)
{
    const uint32_t length = ReadCount(transfer);
    if (length == 0)
        return StringOfStoredBytes(current, "", 0);
    // Mostly the bytes lie in the reader's span (and so inside the object): they are compared
    // and converted where they are, without a copy.
    if (const uint8_t* inPlace = transfer.GetStream().TakeSpanBytes(length))
    {
        transfer.Align();
        return StringOfStoredBytes(current, reinterpret_cast<const char*>(inPlace), length);
    }
    return ReadStagedString(transfer, current, length);
}

// Stores into the slot the referenced object's wrapper, or null when it is missing, not of the
// field's class or not read yet (then left pending); a reference cut short leaves the slot as it was.
template <class Transfer>
void ReadReference(Transfer& transfer, const ScriptFieldCommandArgs& args, ScriptingObjectPtr* slot)
{
    int32_t instanceID = 0;
    transfer.TransferPPtrInstanceID(instanceID);
    if (!transfer.GetStream().IsOutOfBounds())
        *slot = ScriptFieldObjectForRead(instanceID, args, transfer.GetFlags(), slot);
}

// Named alike in every visitor so that one template fills the command set.
template <class Transfer>
struct StreamReadCommands
{
    static Transfer& Reader(const ScriptCommandContext& context) { return ::Reader<Transfer>(context); }
    static bool StreamFailed(const ScriptCommandContext& context) { return ::StreamFailed<Transfer>(context); }

    template <class T>
    static T& FieldAt(const ScriptCommandContext& context, const ScriptFieldCommandArgs& args)
    {
        return *static_cast<T*>(ScriptFieldAddress(context.ref, args.offset));
    }

    template <ScriptFieldFamily kFamily>
    static void FixedField(const ScriptFieldCommandArgs& args, ScriptCommandContext& context)
    {
        if (StreamFailed(context))
            return;
        ReadFixedValue<Transfer, kFamily>(Reader(context), ScriptFieldAddress(context.ref, args.offset));
        if constexpr (GetScriptFieldFamilyLayoutAlign(kFamily))
            Reader(context).Align();
    }

    // Copies the whole run when the object still holds all of its bytes; otherwise leaves the
    // run's own commands to read what there is, field by field, as without fusion.
    static void FusedFields(const ScriptFieldCommandArgs& args, ScriptCommandContext& context)
    {
        CacheStreamReader& stream = Reader(context).GetStream();
        if (stream.IsOutOfBounds())
        {
            TakeNestedScriptCommands(*context.runner, args.commandCount);
            return;
        }
        const size_t position = stream.GetPosition();
        const size_t maximum = stream.GetMaximumPosition();
        if (position > maximum || maximum - position < args.fusedByteSize)
            return;
        TakeNestedScriptCommands(*context.runner, args.commandCount);
        ReadStoredRun(stream, ScriptFieldAddress(context.ref, args.offset), args.fusedByteSize);
    }

    static void StringField(const ScriptFieldCommandArgs& args, ScriptCommandContext& context)
    {
        if (StreamFailed(context))
            return;
        ScriptingStringPtr& field = FieldAt<ScriptingStringPtr>(context, args);
        if (ScriptingStringPtr string = ReadString(Reader(context), field))
            field = string;
    }

    static void ReferenceField(const ScriptFieldCommandArgs& args, ScriptCommandContext& context)
    {
        if (StreamFailed(context))
            return;
        ReadReference(Reader(context), args, &FieldAt<ScriptingObjectPtr>(context, args));
    }

    // Reads the stored count and sizes the view to it; false (view unchanged) when it cannot fit.
    // Elements that store nothing (minimumElementSize 0) are bounded by a count limit instead.
    static bool ReadSizedView(const ScriptFieldCommandArgs& args, ScriptCommandContext& context, uint32_t minimumElementSize)
    {
        Transfer& transfer = Reader(context);
        const uint32_t count = ReadCount(transfer);
        if (StreamFailed(context))
            return false;
        const bool boundedByCount = minimumElementSize == 0 && count <= kMostStoredElementsWithoutBytes;
        if ((!boundedByCount && !StoredCountFits(transfer, count, minimumElementSize)) || count > static_cast<uint32_t>(INT32_MAX))
            return false;
        ScriptArrayView view = ResizeScriptArrayView(context.array, args.elementClass, count);
        if (view.array == nullptr)
            return false;
        context.array = view;
        return true;
    }

    template <ScriptFieldFamily kFamily>
    static void FixedElements(const ScriptFieldCommandArgs& args, ScriptCommandContext& context)
    {
        constexpr uint32_t kSize = GetScriptFieldFamilyLayoutSize(kFamily);
        if (!ReadSizedView(args, context, kSize))
            return;
        Transfer& transfer = Reader(context);
        const int32_t count = context.array.count;
        if constexpr (kFamily == kScriptFieldFamilyMatrix4x4)
        {
            for (int32_t i = 0; i < count; ++i)
                ReadMatrix(transfer, ScriptingArrayElementAddress(context.array.array, i, kSize));
        }
        else if (count > 0)
        {
            void* first = ScriptingArrayElementAddress(context.array.array, 0, kSize);
            const size_t byteCount = static_cast<size_t>(count) * kSize;
            ReadStoredRun(transfer.GetStream(), first, byteCount);
            SwapValues<Transfer, kFamily>(first, byteCount);
            if constexpr (kFamily == kScriptFieldFamilyBool)
                NormaliseBools(first, byteCount);
        }
        if constexpr (GetScriptFieldFamilyLayoutAlign(kFamily))
            transfer.Align();
    }

    static void StringElements(const ScriptFieldCommandArgs& args, ScriptCommandContext& context)
    {
        if (!ReadSizedView(args, context, kStoredCountSize))
            return;
        for (int32_t i = 0; i < context.array.count && !StreamFailed(context); ++i)
        {
            // A kept array still holds the previous strings, a new one holds nulls.
            auto* previous = reinterpret_cast<ScriptingStringPtr>(ScriptingArrayGetReference(context.array.array, i));
            ScriptingStringPtr string = ReadString(Reader(context), previous);
            ScriptingArraySetReference(context.array.array, i, reinterpret_cast<ScriptingObjectPtr>(string));
        }
    }

    static void ReferenceElements(const ScriptFieldCommandArgs& args, ScriptCommandContext& context)
    {
        if (!ReadSizedView(args, context, kStoredReferenceSize))
            return;
        for (int32_t i = 0; i < context.array.count; ++i)
        {
            auto* element = static_cast<ScriptingObjectPtr*>(
                ScriptingArrayElementAddress(context.array.array, i, sizeof(ScriptingObjectPtr)));
            *element = nullptr;
            ReadReference(Reader(context), args, element);
        }
    }

    static void ClassElements(const ScriptFieldCommandArgs& args, ScriptCommandContext& context)
    {
        ScriptFieldCommandRunner nested = TakeNestedScriptCommands(*context.runner, args.commandCount);
        if (!ReadSizedView(args, context, MinimumStoredElementSize(nested)))
            return;
        RunNestedCommandsOverScriptArray(context.array, context.array.count, args.elementClass, nested, context.transfer,
                                         [&] { return !StreamFailed(context); });
    }

    static void ArrayField(const ScriptFieldCommandArgs& args, ScriptCommandContext& context)
    {
        if (StreamFailed(context))
        {
            // The nested commands of a class array still belong to this command.
            if (args.commandCount != 0)
                TakeNestedScriptCommands(*context.runner, args.commandCount);
            return;
        }
        ScriptCommandContext elementContext = context;
        // Mostly the field already holds its array or list: read over it where it lies, and
        // store back only an array the read replaced.
        ScriptArraySlots slots;
        if (FindStoredScriptArray(context.ref, args, slots))
        {
            elementContext.array = slots.view;
            args.elementCommand(args, elementContext);
            if (elementContext.array.array != slots.view.array || elementContext.array.count != slots.view.count)
                StoreScriptArray(slots, elementContext.array);
            return;
        }
        ScriptArrayFieldAccessor accessor;
        InitScriptArrayFieldAccessor(accessor, context.ref, args);
        elementContext.array = context.ref.data != nullptr ? GetScriptArray(accessor) : ScriptArrayView{nullptr, -1};
        args.elementCommand(args, elementContext);
        if (elementContext.array.count != -1)
            SetScriptArray(accessor, elementContext.array);
    }

    static void Block(const ScriptFieldCommandArgs& args, ScriptCommandContext& context)
    {
        ScriptFieldCommandRunner nested = TakeNestedScriptCommands(*context.runner, args.commandCount);
        if (StreamFailed(context))
            return;
        ScriptDataRef nestedData = GetNestedScriptData(args, context);
        if (nestedData.data != nullptr)
            RunNestedScriptFieldCommands(nested, context.transfer, nestedData);
    }

    static void Callback(const ScriptFieldCommandArgs& args, ScriptCommandContext& context)
    {
        if (args.isAfterDeserialize)
            InvokeScriptSerializationCallback(args, context);
    }
};
}  // namespace

const ScriptCommandSet& GetStreamReadScriptCommandSet()
{
    static const ScriptCommandSet set = [] {
        ScriptCommandSet made = MakeScriptCommandSet<StreamReadCommands<StreamReadTransfer>>(kScriptTransferStreamRead);
        made.fusedFieldsCommand = StreamReadCommands<StreamReadTransfer>::FusedFields;
        return made;
    }();
    return set;
}

const ScriptCommandSet& GetSwappedStreamReadScriptCommandSet()
{
    static const ScriptCommandSet set =
        MakeScriptCommandSet<StreamReadCommands<SwappedStreamReadTransfer>>(kScriptTransferSwappedStreamRead);
    return set;
}

namespace
{
// The reader's span with its cursor in a local, for the in-place steps.
struct SpanCursor
{
    const uint8_t* begin;
    size_t offset;
    size_t length;

    explicit SpanCursor(const CacheStreamReader& stream)
        : begin(stream.GetSpanBegin()), offset(stream.GetSpanCursorOffset()), length(stream.GetSpanReadableLength())
    {
    }
    // The reader's own test: the offset never wraps, so the sum cannot overflow.
    bool Holds(size_t size) const { return offset + size <= length; }
    const uint8_t* Cursor() const { return begin + offset; }
    uint32_t PeekUInt32() const
    {
        uint32_t value;
        std::memcpy(&value, begin + offset, sizeof(value));
        return value;
    }
    void Align() { offset = (offset + 3) & ~size_t(3); }
};

bool ReadBytesStep(const ScriptFieldReadStep& step, SpanCursor& span, char* object)
{
    if (!span.Holds(step.byteSize))
        return false;
    CopyStoredBytes(object + step.offset, span.Cursor(), step.byteSize);
    span.offset += step.byteSize;
    if (step.alignAfter)
        span.Align();
    return true;
}

template <size_t kSize, bool kAlignAfter>
bool ReadValueStep(const ScriptFieldReadStep& step, SpanCursor& span, char* object)
{
    if (!span.Holds(kSize))
        return false;
    std::memcpy(object + step.offset, span.Cursor(), kSize);
    span.offset += kSize;
    if constexpr (kAlignAfter)
        span.Align();
    return true;
}

bool ReadBoolStep(const ScriptFieldReadStep& step, SpanCursor& span, char* object)
{
    if (!span.Holds(1))
        return false;
    object[step.offset] = *span.Cursor() != 0 ? 1 : 0;
    span.offset += 1;
    span.Align();
    return true;
}

// As ReadString: an empty text takes no alignment, any other aligns after its bytes.
bool ReadStringStep(const ScriptFieldReadStep& step, SpanCursor& span, char* object)
{
    if (!span.Holds(kStoredCountSize))
        return false;
    const uint32_t length = span.PeekUInt32();
    if (!span.Holds(kStoredCountSize + static_cast<size_t>(length)))
        return false;
    const char* bytes = reinterpret_cast<const char*>(span.Cursor()) + kStoredCountSize;
    span.offset += kStoredCountSize + static_cast<size_t>(length);
    if (length != 0)
        span.Align();
    auto& field = *reinterpret_cast<ScriptingStringPtr*>(object + step.offset);
    if (ScriptingStringPtr string = StringOfStoredBytes(field, bytes, length))
        field = string;
    return true;
}

// Stored references are the instance ID and 8 bytes not used without file references.
bool ReadReferenceStep(const ScriptFieldReadStep& step, SpanCursor& span, char* object, CacheStreamReader& stream,
                       const ScriptFieldCommandArgs& args, uint32_t transferFlags)
{
    if (!span.Holds(kStoredReferenceSize))
        return false;
    int32_t instanceID;
    std::memcpy(&instanceID, span.Cursor(), sizeof(instanceID));
    span.offset += kStoredReferenceSize;
    auto* slot = reinterpret_cast<ScriptingObjectPtr*>(object + step.offset);
    ScriptingObjectPtr referenced = nullptr;
    if (instanceID != 0)
    {
        // Finding the object may load it: the reader holds the true cursor meanwhile.
        stream.SetSpanCursorOffset(span.offset);
        referenced = ScriptFieldObjectForRead(instanceID, args, transferFlags, slot);
        span = SpanCursor(stream);
    }
    *slot = referenced;
    return true;
}

// Only over an array or list that keeps its count: a new array is the command's business.
bool ReadArrayStep(const ScriptFieldReadStep& step, SpanCursor& span, const ScriptDataRef& ref, const ScriptFieldCommandArgs& args)
{
    ScriptArraySlots slots;
    if (!span.Holds(kStoredCountSize) || !FindStoredScriptArray(ref, args, slots))
        return false;
    const uint32_t count = span.PeekUInt32();
    const size_t byteCount = static_cast<size_t>(count) * step.byteSize;
    if (count != static_cast<uint32_t>(slots.view.count) || !span.Holds(kStoredCountSize + byteCount))
        return false;
    if (count != 0)
        CopyStoredBytes(ScriptingArrayElementAddress(slots.view.array, 0, static_cast<int32_t>(step.byteSize)),
                        span.Cursor() + kStoredCountSize, byteCount);
    span.offset += kStoredCountSize + byteCount;
    if (step.alignAfter)
        span.Align();
    return true;
}

void RunListCommands(const ScriptFieldCommandList& list, uint32_t first, uint32_t end, StreamReadTransfer& transfer,
                     const ScriptDataRef& ref)
{
    const ScriptFieldCommand* commands = list.commands.data();
    ScriptFieldCommandRunner runner{commands, commands + first, commands + end};
    RunScriptFieldCommandRange(runner, ref, &transfer);
}
}  // namespace

void ReadScriptFieldsInPlace(StreamReadTransfer& transfer, const ScriptFieldCommandList& list, const ScriptDataRef& ref)
{
    CacheStreamReader& stream = transfer.GetStream();
    const auto commandCount = static_cast<uint32_t>(list.commands.size());
    if (list.readSteps.empty() || stream.IsOutOfBounds() || ref.data == nullptr || !ref.isObject)
    {
        RunListCommands(list, 0, commandCount, transfer, ref);
        return;
    }
    char* object = static_cast<char*>(ref.data);
    const bool plainReferences = !transfer.NeedsInstanceIDRemapping();
    const ScriptFieldCommand* commands = list.commands.data();
    SpanCursor span(stream);
    for (const ScriptFieldReadStep* next = list.readSteps.data();; ++next)
    {
        const ScriptFieldReadStep& step = *next;
        switch (step.kind)
        {
            case kScriptFieldReadStepEnd: stream.SetSpanCursorOffset(span.offset); return;
            case kScriptFieldReadStepByte:
                if (ReadValueStep<1, true>(step, span, object))
                    continue;
                break;
            case kScriptFieldReadStepBool:
                if (ReadBoolStep(step, span, object))
                    continue;
                break;
            case kScriptFieldReadStepShort:
                if (ReadValueStep<2, true>(step, span, object))
                    continue;
                break;
            case kScriptFieldReadStepFour:
                if (ReadValueStep<4, false>(step, span, object))
                    continue;
                break;
            case kScriptFieldReadStepEight:
                if (ReadValueStep<8, false>(step, span, object))
                    continue;
                break;
            case kScriptFieldReadStepTwelve:
                if (ReadValueStep<12, false>(step, span, object))
                    continue;
                break;
            case kScriptFieldReadStepSixteen:
                if (ReadValueStep<16, false>(step, span, object))
                    continue;
                break;
            case kScriptFieldReadStepBytes:
                if (ReadBytesStep(step, span, object))
                    continue;
                break;
            case kScriptFieldReadStepString:
                if (ReadStringStep(step, span, object))
                    continue;
                break;
            case kScriptFieldReadStepReference:
                if (plainReferences && ReadReferenceStep(step, span, object, stream, commands[step.firstCommand].args, transfer.GetFlags()))
                    continue;
                break;
            case kScriptFieldReadStepArray:
                if (ReadArrayStep(step, span, ref, commands[step.firstCommand].args))
                    continue;
                break;
            default: break;
        }
        stream.SetSpanCursorOffset(span.offset);
        const uint32_t stepEnd = step.firstCommand + step.commandCount;
        RunListCommands(list, step.firstCommand, stepEnd, transfer, ref);
        // Past a failure the commands leave what is left as it was, each in its own way.
        if (stream.IsOutOfBounds())
        {
            RunListCommands(list, stepEnd, commandCount, transfer, ref);
            return;
        }
        span = SpanCursor(stream);
    }
}

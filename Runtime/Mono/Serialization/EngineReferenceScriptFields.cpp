// Script fields of the engine classes whose data is not in managed fields but in a native record
// the managed object points at from its first field: AnimationCurve, Gradient, RectOffset and
// GUIStyle. Every visitor moves the value as the native record and its own transfer routine; the
// managed wrapper is only the way to reach it. A null field or element stands for the value a new
// wrapper would hold; a read creates the wrapper it needs. The GUI style is the immediate-mode GUI
// module's, reached through the table it installs; every style a read or remap stored then runs
// its managed after-load hook.

#include <atomic>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "Runtime/CoreServices/Color/Gradient.h"
#include "Runtime/CoreServices/Curves/AnimationCurve.h"
#include "Runtime/CoreServices/Math/RectOffset.h"
#include "Runtime/CoreServices/Memory/FixedLabelStlAllocator.h"
#include "Runtime/Mono/NativeRecordSlot.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/Mono/Serialization/GUIStyleScriptFieldHooks.h"
#include "Runtime/Mono/Serialization/CheckedReadStoredArray.h"
#include "Runtime/Mono/Serialization/ScriptArrayAccess.h"
#include "Runtime/Mono/Serialization/ScriptCommandListBuilder.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

namespace
{
template <class Native>
using NativeArray = std::vector<Native, FixedLabelStlAllocator<Native, kMemTempAlloc>>;

// Per record: its default value and the fewest bytes one value takes in a stream (the bound a
// stored element count is checked against before anything is allocated).
template <class Native>
struct NativeRecordTraits;

template <>
struct NativeRecordTraits<AnimationCurve>
{
    static AnimationCurve Default() { return AnimationCurve(kMemDynamicArray); }
    static constexpr uint32_t kMinimumStoredSize = 16;  // key count and the three settings
};

template <>
struct NativeRecordTraits<Gradient>
{
    static Gradient Default() { return Gradient(); }
    static constexpr uint32_t kMinimumStoredSize = 68;
};

template <>
struct NativeRecordTraits<RectOffset>
{
    static RectOffset Default() { return RectOffset(); }
    static constexpr uint32_t kMinimumStoredSize = 16;
};

int32_t ViewCountOf(const ScriptArrayView& view) { return view.array != nullptr && view.count > 0 ? view.count : 0; }

// A native GUI style owned by this value, made, copied and freed by the GUI module's table (which
// is installed whenever a GUIStyle field has commands).
class StoredGUIStyle
{
public:
    StoredGUIStyle() : m_Style(Hooks().create()) {}
    StoredGUIStyle(const StoredGUIStyle& other) : StoredGUIStyle() { Hooks().copy(m_Style, other.m_Style); }
    StoredGUIStyle& operator=(const StoredGUIStyle& other)
    {
        Hooks().copy(m_Style, other.m_Style);
        return *this;
    }
    ~StoredGUIStyle() { Hooks().destroy(m_Style); }

    static const char* GetTypeString() { return "GUIStyle"; }
    void CopyFrom(const void* style) { Hooks().copy(m_Style, style); }
    void CopyTo(void* style) const { Hooks().copy(style, m_Style); }

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        const GUIStyleScriptFieldHooks& hooks = Hooks();
        if constexpr (std::is_same_v<TransferFunction, StreamWriteTransfer>)
            hooks.write(m_Style, transfer);
        else if constexpr (std::is_same_v<TransferFunction, StreamReadTransfer>)
            hooks.read(m_Style, transfer);
        else if constexpr (std::is_same_v<TransferFunction, SwappedStreamReadTransfer>)
            hooks.readSwapped(m_Style, transfer);
        else if constexpr (std::is_same_v<TransferFunction, CheckedReadTransfer>)
            hooks.readChecked(m_Style, transfer);
        else if constexpr (std::is_same_v<TransferFunction, TypeTreeTransfer>)
            hooks.describe(m_Style, transfer);
        else
            hooks.remap(m_Style, transfer);
    }

private:
    static const GUIStyleScriptFieldHooks& Hooks() { return *GetGUIStyleScriptFieldHooks(); }
    void* m_Style;
};

template <>
struct NativeRecordTraits<StoredGUIStyle>
{
    static StoredGUIStyle Default() { return StoredGUIStyle(); }
    static uint32_t MinimumStoredSize() { return GetGUIStyleScriptFieldHooks()->minimumStoredSize; }
};

template <class Native>
uint32_t MinimumStoredSizeOf()
{
    if constexpr (std::is_same_v<Native, StoredGUIStyle>)
        return NativeRecordTraits<Native>::MinimumStoredSize();
    else
        return NativeRecordTraits<Native>::kMinimumStoredSize;
}

// The wrapper's record into a native value and back: plain records by assignment, the opaque GUI
// style through the module's copy.
template <class Native>
void CopyRecordInto(Native& native, XelcorObject* wrapper)
{
    if constexpr (std::is_same_v<Native, StoredGUIStyle>)
    {
        if (const void* style = NativeRecordSlot<void>(wrapper))
            native.CopyFrom(style);
    }
    else if (const Native* record = NativeRecordSlot<Native>(wrapper))
    {
        native = *record;
    }
}

template <class Native>
void CopyIntoRecord(XelcorObject* wrapper, const Native& native)
{
    if constexpr (std::is_same_v<Native, StoredGUIStyle>)
    {
        if (void* style = NativeRecordSlot<void>(wrapper))
            native.CopyTo(style);
    }
    else if (Native* record = NativeRecordSlot<Native>(wrapper))
    {
        *record = native;
    }
}

// The managed style builds its state views after every load or remap; looked up at each call.
void InvokeGUIStyleAfterDeserialize(ScriptingObjectPtr style)
{
    if (style == nullptr)
        return;
    ScriptingMethodHandle hook =
        ScriptingClassFindMethodInHierarchy(ScriptingObjectGetClass(style), "InternalOnAfterDeserialize", 0);
    if (hook.IsEmpty())
        return;
    ScriptingInvocationNoArgs invocation(hook);
    invocation.object = style;
    invocation.Invoke();
}

template <class Native>
void AfterNativeStored(ScriptingObjectPtr wrapper)
{
    if constexpr (std::is_same_v<Native, StoredGUIStyle>)
        InvokeGUIStyleAfterDeserialize(wrapper);
}

template <class Native>
void AfterNativesStored(const ScriptArrayView& view)
{
    if constexpr (std::is_same_v<Native, StoredGUIStyle>)
    {
        for (int32_t i = 0; i < ViewCountOf(view); ++i)
            InvokeGUIStyleAfterDeserialize(ScriptingArrayGetReference(view.array, i));
    }
}

// A new wrapper whose default constructor made its record; a constructor that throws is logged
// and its wrapper used as it was left.
ScriptingObjectPtr NewWrapper(ScriptingClassPtr klass)
{
    ScriptingObjectPtr wrapper = klass != nullptr ? ScriptingObjectNew(klass) : nullptr;
    ScriptingRunDefaultConstructor(wrapper);
    return wrapper;
}

// The wrapper's value, or a new wrapper's value when it is null (the caller's slot stays null).
template <class Native>
void CopyWrapperToNative(ScriptingObjectPtr wrapper, ScriptingClassPtr klass, Native& native)
{
    if (wrapper == nullptr)
        wrapper = NewWrapper(klass);
    if (wrapper == nullptr)
        return;
    CopyRecordInto(native, wrapper);
}

// Stores native into the wrapper's record, creating the wrapper when null; answers the wrapper.
template <class Native>
ScriptingObjectPtr CopyNativeToWrapper(ScriptingObjectPtr wrapper, ScriptingClassPtr klass, const Native& native)
{
    if (wrapper == nullptr)
        wrapper = NewWrapper(klass);
    if (wrapper == nullptr)
        return nullptr;
    CopyIntoRecord(wrapper, native);
    return wrapper;
}

ScriptingObjectPtr& FieldSlot(const ScriptCommandContext& context, const ScriptFieldCommandArgs& args)
{
    return *static_cast<ScriptingObjectPtr*>(ScriptFieldAddress(context.ref, args.offset));
}

int32_t ViewCount(const ScriptArrayView& view) { return ViewCountOf(view); }

template <class Native>
NativeArray<Native> NativesOfView(const ScriptArrayView& view, ScriptingClassPtr elementClass)
{
    const int32_t count = ViewCount(view);
    NativeArray<Native> natives(static_cast<size_t>(count), NativeRecordTraits<Native>::Default());
    for (int32_t i = 0; i < count; ++i)
    {
        // Null elements stay default: no wrapper is made for them.
        if (ScriptingObjectPtr element = ScriptingArrayGetReference(view.array, i))
            CopyWrapperToNative(element, elementClass, natives[static_cast<size_t>(i)]);
    }
    return natives;
}

// Makes the view hold exactly the natives: the same array when the count matches, a new one of
// the element class otherwise; each element's record gets its value, null elements a new wrapper.
template <class Native>
void StoreNativesIntoView(ScriptCommandContext& context, ScriptingClassPtr elementClass, const NativeArray<Native>& natives)
{
    ScriptArrayView view = ResizeScriptArrayView(context.array, elementClass, static_cast<uint32_t>(natives.size()));
    if (view.array == nullptr)
        return;
    context.array = view;
    for (int32_t i = 0; i < view.count; ++i)
    {
        ScriptingObjectPtr element = ScriptingArrayGetReference(view.array, i);
        ScriptingArraySetReference(view.array, i, CopyNativeToWrapper(element, elementClass, natives[static_cast<size_t>(i)]));
    }
}

// The data's bytes were reversed per 32-bit value, but a colour's four bytes keep their stored
// order; the gradient's keys are turned back.
void KeepStoredColourByteOrder(Gradient& gradient)
{
    for (ColorRGBA32& key : gradient.key)
    {
        uint32_t packed = key.Packed();
        SwapEndianBytes(packed);
        key = ColorRGBA32::FromPacked(packed);
    }
}

// Reads a native record's stored fields; a gradient read from data of the other byte order gets
// its keys back in stored byte order before the repair copies one key into another.
template <class Native, class Transfer>
void ReadNativeRecord(Transfer& transfer, Native& native, bool swapped)
{
    if constexpr (std::is_same_v<Native, Gradient>)
    {
        native.TransferStoredFields(transfer);
        if (swapped)
            KeepStoredColourByteOrder(native);
        native.RepairKeysAfterLoad();
    }
    else
    {
        native.Transfer(transfer);
    }
}

template <class Native>
struct EngineReferenceWriteCommands
{
    static StreamWriteTransfer& Writer(const ScriptCommandContext& context) { return *static_cast<StreamWriteTransfer*>(context.transfer); }

    static void Field(const ScriptFieldCommandArgs& args, ScriptCommandContext& context)
    {
        Native native = NativeRecordTraits<Native>::Default();
        CopyWrapperToNative(FieldSlot(context, args), args.fieldClass, native);
        Writer(context).Transfer(native, args.name);
    }

    static void Elements(const ScriptFieldCommandArgs& args, ScriptCommandContext& context)
    {
        NativeArray<Native> natives = NativesOfView<Native>(context.array, args.elementClass);
        int32_t count = static_cast<int32_t>(natives.size());
        StreamWriteTransfer& transfer = Writer(context);
        transfer.Transfer(count, "size");
        for (Native& native : natives)
            transfer.Transfer(native, "data");
    }
};

template <class Transfer>
struct EngineReferenceReadCommandsOf
{
    template <class Native>
    struct Commands
    {
        static constexpr bool kSwapped = std::is_same_v<Transfer, SwappedStreamReadTransfer>;

        static Transfer& Reader(const ScriptCommandContext& context) { return *static_cast<Transfer*>(context.transfer); }
        static bool StreamFailed(const ScriptCommandContext& context) { return Reader(context).GetStream().IsOutOfBounds(); }

        static void ReadNative(Transfer& transfer, Native& native) { ReadNativeRecord(transfer, native, kSwapped); }

        static void Field(const ScriptFieldCommandArgs& args, ScriptCommandContext& context)
        {
            if (StreamFailed(context))
                return;
            Native native = NativeRecordTraits<Native>::Default();
            ReadNative(Reader(context), native);
            // A value cut short by the end of the data leaves the field as it was.
            if (StreamFailed(context))
                return;
            ScriptingObjectPtr& slot = FieldSlot(context, args);
            slot = CopyNativeToWrapper(slot, args.fieldClass, native);
            AfterNativeStored<Native>(slot);
        }

        static void Elements(const ScriptFieldCommandArgs& args, ScriptCommandContext& context)
        {
            if (StreamFailed(context))
                return;
            Transfer& transfer = Reader(context);
            uint32_t count = 0;
            transfer.Transfer(count, "size");
            const uint64_t storedBytes = static_cast<uint64_t>(count) * MinimumStoredSizeOf<Native>();
            if (StreamFailed(context) || count > static_cast<uint32_t>(INT32_MAX) || !transfer.GetStream().CheckBytesLeft(storedBytes))
                return;
            NativeArray<Native> natives(count, NativeRecordTraits<Native>::Default());
            for (Native& native : natives)
            {
                ReadNative(transfer, native);
                if (StreamFailed(context))
                    return;
            }
            StoreNativesIntoView(context, args.elementClass, natives);
            AfterNativesStored<Native>(context.array);
        }
    };
};

template <class Native>
struct EngineReferenceCheckedReadCommands
{
    static CheckedReadTransfer& Reader(const ScriptCommandContext& context) { return *static_cast<CheckedReadTransfer*>(context.transfer); }

    // Reads the field named name into native; false when the data has no value for it.
    static bool ReadField(CheckedReadTransfer& transfer, const char* name, Native& native)
    {
        ConversionFunction converter = nullptr;
        const int found = transfer.BeginTransfer(name, Native::GetTypeString(), &converter, false);
        if (found == CheckedReadTransfer::kNotStored)
            return false;
        bool read = false;
        if (found > 0)
        {
            ReadNativeRecord(transfer, native, transfer.ConvertEndianess());
            read = true;
        }
        else if (converter != nullptr)
        {
            converter(&native, transfer);
            read = true;
        }
        transfer.EndTransfer();
        return read;
    }

    static void Field(const ScriptFieldCommandArgs& args, ScriptCommandContext& context)
    {
        Native native = NativeRecordTraits<Native>::Default();
        if (!ReadField(Reader(context), args.name, native))
            return;
        ScriptingObjectPtr& slot = FieldSlot(context, args);
        slot = CopyNativeToWrapper(slot, args.fieldClass, native);
        AfterNativeStored<Native>(slot);
    }

    static void Elements(const ScriptFieldCommandArgs& args, ScriptCommandContext& context)
    {
        CheckedReadTransfer& transfer = Reader(context);
        int closeCount = 0;
        const int32_t count = OpenStoredScriptArray(transfer, args.name, closeCount);
        if (count < 0)
            return;
        const uint64_t storedBytes = static_cast<uint64_t>(count) * MinimumStoredSizeOf<Native>();
        if (closeCount == 2 && !transfer.GetStream().CheckRange(transfer.GetCurrentPosition() + 4, storedBytes))
        {
            CloseStoredScriptArray(transfer, closeCount);
            return;
        }
        NativeArray<Native> natives(static_cast<size_t>(count), NativeRecordTraits<Native>::Default());
        for (Native& native : natives)
        {
            if (transfer.GetStream().IsOutOfBounds())
                break;
            ReadField(transfer, "data", native);
        }
        CloseStoredScriptArray(transfer, closeCount);
        if (transfer.GetStream().IsOutOfBounds())
            return;
        StoreNativesIntoView(context, args.elementClass, natives);
        AfterNativesStored<Native>(context.array);
    }
};

template <class Native>
struct EngineReferenceTypeTreeCommands
{
    static TypeTreeTransfer& Describer(const ScriptCommandContext& context) { return *static_cast<TypeTreeTransfer*>(context.transfer); }

    static void Field(const ScriptFieldCommandArgs& args, ScriptCommandContext& context)
    {
        TypeTreeTransfer& transfer = Describer(context);
        const void* address = context.ref.data != nullptr ? ScriptFieldAddress(context.ref, args.offset) : nullptr;
        Native native = NativeRecordTraits<Native>::Default();
        transfer.BeginTransfer(args.name, Native::GetTypeString(), address, args.metaFlags);
        native.Transfer(transfer);
        transfer.EndTransfer();
    }

    static void Elements(const ScriptFieldCommandArgs& args, ScriptCommandContext& context)
    {
        TypeTreeTransfer& transfer = Describer(context);
        Native native = NativeRecordTraits<Native>::Default();
        transfer.BeginTransfer(args.name, "vector", nullptr, args.metaFlags);
        transfer.BeginArrayTransfer("Array", "Array", 0);
        transfer.Transfer(native, "data");
        transfer.EndArrayTransfer();
        transfer.EndTransfer();
    }
};

// Of these records only the GUI style holds references (its font and state backgrounds), so only
// its commands stand in a remap list; the others keep the value as it is, with the field's flags
// pushed for the insets as for every reference holder.
template <class Native>
struct EngineReferenceRemapCommands
{
    static RemapTransfer& Remapper(const ScriptCommandContext& context) { return *static_cast<RemapTransfer*>(context.transfer); }

    static void VisitFlags(RemapTransfer& transfer, uint32_t metaFlags)
    {
        if constexpr (std::is_same_v<Native, RectOffset>)
        {
            transfer.PushMetaFlag(metaFlags);
            transfer.PopMetaFlag();
        }
    }

    static void RemapStyles(RemapTransfer& transfer, uint32_t metaFlags, Native* natives, size_t count)
    {
        if constexpr (std::is_same_v<Native, StoredGUIStyle>)
        {
            transfer.PushMetaFlag(metaFlags);
            for (size_t i = 0; i < count; ++i)
                natives[i].Transfer(transfer);
            transfer.PopMetaFlag();
        }
        else
        {
            VisitFlags(transfer, metaFlags);
        }
    }

    static void Field(const ScriptFieldCommandArgs& args, ScriptCommandContext& context)
    {
        if (context.ref.data == nullptr)
            return;
        Native native = NativeRecordTraits<Native>::Default();
        ScriptingObjectPtr& slot = FieldSlot(context, args);
        CopyWrapperToNative(slot, args.fieldClass, native);
        RemapStyles(Remapper(context), args.metaFlags, &native, 1);
        slot = CopyNativeToWrapper(slot, args.fieldClass, native);
        AfterNativeStored<Native>(slot);
    }

    static void Elements(const ScriptFieldCommandArgs& args, ScriptCommandContext& context)
    {
        NativeArray<Native> natives = NativesOfView<Native>(context.array, args.elementClass);
        RemapStyles(Remapper(context), args.metaFlags, natives.data(), natives.size());
        StoreNativesIntoView(context, args.elementClass, natives);
        AfterNativesStored<Native>(context.array);
    }
};

template <template <class> class Commands>
void FillEngineReferenceCommands(ScriptCommandSet& set)
{
    set.fieldCommands[kScriptFieldFamilyAnimationCurve] = Commands<AnimationCurve>::Field;
    set.elementCommands[kScriptFieldFamilyAnimationCurve] = Commands<AnimationCurve>::Elements;
    set.fieldCommands[kScriptFieldFamilyGradient] = Commands<Gradient>::Field;
    set.elementCommands[kScriptFieldFamilyGradient] = Commands<Gradient>::Elements;
    set.fieldCommands[kScriptFieldFamilyRectOffset] = Commands<RectOffset>::Field;
    set.elementCommands[kScriptFieldFamilyRectOffset] = Commands<RectOffset>::Elements;
    set.fieldCommands[kScriptFieldFamilyGUIStyle] = Commands<StoredGUIStyle>::Field;
    set.elementCommands[kScriptFieldFamilyGUIStyle] = Commands<StoredGUIStyle>::Elements;
}
}  // namespace

void AddEngineReferenceScriptCommands(ScriptCommandSet& set)
{
    switch (set.kind)
    {
        case kScriptTransferStreamWrite: FillEngineReferenceCommands<EngineReferenceWriteCommands>(set); break;
        case kScriptTransferStreamRead: FillEngineReferenceCommands<EngineReferenceReadCommandsOf<StreamReadTransfer>::Commands>(set); break;
        case kScriptTransferSwappedStreamRead:
            FillEngineReferenceCommands<EngineReferenceReadCommandsOf<SwappedStreamReadTransfer>::Commands>(set);
            break;
        case kScriptTransferCheckedRead: FillEngineReferenceCommands<EngineReferenceCheckedReadCommands>(set); break;
        case kScriptTransferTypeTree: FillEngineReferenceCommands<EngineReferenceTypeTreeCommands>(set); break;
        case kScriptTransferRemap: FillEngineReferenceCommands<EngineReferenceRemapCommands>(set); break;
        default: break;
    }
}

namespace
{
// Read by loading threads while the main thread may install or remove it.
std::atomic<const GUIStyleScriptFieldHooks*> gGUIStyleScriptFieldHooks{nullptr};
}  // namespace

void SetGUIStyleScriptFieldHooks(const GUIStyleScriptFieldHooks* hooks)
{
    gGUIStyleScriptFieldHooks.store(hooks, std::memory_order_release);
}

const GUIStyleScriptFieldHooks* GetGUIStyleScriptFieldHooks()
{
    return gGUIStyleScriptFieldHooks.load(std::memory_order_acquire);
}

// Remapping the object references of script fields: every reference passes through the remap
// visitor's functor and the field is set to the object of the answer (of the unchanged ID when
// the visitor does not write back, so a destroyed target becomes null). The remap list holds only
// commands that can reach a reference; the others here do nothing and are never added.

#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Mono/Serialization/ScriptArrayAccess.h"
#include "Runtime/Mono/Serialization/ScriptCommandListBuilder.h"
#include "Runtime/Mono/Serialization/ScriptFieldReference.h"
#include "Runtime/Mono/Serialization/ScriptSerializationCallback.h"
#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"

namespace
{
RemapTransfer& Remapper(const ScriptCommandContext& context)
{
    return *static_cast<RemapTransfer*>(context.transfer);
}

// Pushes the field's meta flags for its duration; flags 0 are not pushed.
class ScopedRemapMetaFlags
{
public:
    ScopedRemapMetaFlags(RemapTransfer& transfer, uint32_t metaFlags) : m_Transfer(transfer), m_Pushed(metaFlags != 0)
    {
        if (m_Pushed)
            m_Transfer.PushMetaFlag(metaFlags);
    }
    ~ScopedRemapMetaFlags()
    {
        if (m_Pushed)
            m_Transfer.PopMetaFlag();
    }
    ScopedRemapMetaFlags(const ScopedRemapMetaFlags&) = delete;
    ScopedRemapMetaFlags& operator=(const ScopedRemapMetaFlags&) = delete;

private:
    RemapTransfer& m_Transfer;
    bool m_Pushed;
};

ScriptingObjectPtr RemapObject(RemapTransfer& transfer, ScriptingObjectPtr object, const ScriptFieldCommandArgs& args)
{
    int32_t instanceID = GetInstanceIDFromManagedObject(object);
    transfer.TransferPPtrInstanceID(instanceID);
    return ScriptFieldObjectFromInstanceID(instanceID, args);
}

// Named alike in every visitor so that one template fills the command set.
struct RemapCommands
{
    template <ScriptFieldFamily>
    static void FixedField(const ScriptFieldCommandArgs&, ScriptCommandContext&)
    {
    }
    template <ScriptFieldFamily>
    static void FixedElements(const ScriptFieldCommandArgs&, ScriptCommandContext&)
    {
    }
    static void StringField(const ScriptFieldCommandArgs&, ScriptCommandContext&) {}
    static void StringElements(const ScriptFieldCommandArgs&, ScriptCommandContext&) {}

    static void ReferenceField(const ScriptFieldCommandArgs& args, ScriptCommandContext& context)
    {
        auto& field = *static_cast<ScriptingObjectPtr*>(ScriptFieldAddress(context.ref, args.offset));
        RemapTransfer& transfer = Remapper(context);
        ScopedRemapMetaFlags flags(transfer, args.metaFlags);
        field = RemapObject(transfer, field, args);
    }

    static void ReferenceElements(const ScriptFieldCommandArgs& args, ScriptCommandContext& context)
    {
        RemapTransfer& transfer = Remapper(context);
        ScopedRemapMetaFlags flags(transfer, args.metaFlags);
        for (int32_t i = 0; i < context.array.count; ++i)
        {
            ScriptingObjectPtr element = ScriptingArrayGetReference(context.array.array, i);
            ScriptingArraySetReference(context.array.array, i, RemapObject(transfer, element, args));
        }
    }

    static void ClassElements(const ScriptFieldCommandArgs& args, ScriptCommandContext& context)
    {
        ScriptFieldCommandRunner nested = TakeNestedScriptCommands(*context.runner, args.commandCount);
        ScopedRemapMetaFlags flags(Remapper(context), args.metaFlags);
        RunNestedCommandsOverScriptArray(context.array, context.array.count, args.elementClass, nested, context.transfer,
                                         [] { return true; });
    }

    static void ArrayField(const ScriptFieldCommandArgs& args, ScriptCommandContext& context)
    {
        if (context.ref.data == nullptr)
        {
            if (args.commandCount != 0)
                TakeNestedScriptCommands(*context.runner, args.commandCount);
            return;
        }
        ScriptArrayFieldAccessor accessor;
        InitScriptArrayFieldAccessor(accessor, context.ref, args.field);
        ScriptCommandContext elementContext = context;
        elementContext.array = GetScriptArray(accessor);
        if (elementContext.array.count < 0)
            elementContext.array = ResizeScriptArrayView({nullptr, -1}, args.elementClass, 0);
        args.elementCommand(args, elementContext);
        // A null array field becomes an empty array once references are written back.
        if (Remapper(context).GetWriteBack() && elementContext.array.count != -1)
            SetScriptArray(accessor, elementContext.array);
    }

    static void Block(const ScriptFieldCommandArgs& args, ScriptCommandContext& context)
    {
        ScriptFieldCommandRunner nested = TakeNestedScriptCommands(*context.runner, args.commandCount);
        ScriptDataRef nestedData = GetNestedScriptData(args, context);
        if (nestedData.data != nullptr)
            RunNestedScriptFieldCommands(nested, context.transfer, nestedData);
    }

    // The object is told it was read only when the remap wrote new references into it.
    static void Callback(const ScriptFieldCommandArgs& args, ScriptCommandContext& context)
    {
        if (args.isBeforeSerialize || Remapper(context).GetWriteBack())
            InvokeScriptSerializationCallback(args, context);
    }
};
}  // namespace

const ScriptCommandSet& GetRemapScriptCommandSet()
{
    static const ScriptCommandSet set = MakeScriptCommandSet<RemapCommands>(kScriptTransferRemap);
    return set;
}

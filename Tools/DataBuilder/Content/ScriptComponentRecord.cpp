/*
 * Writes a script component's record and, when a managed instance is attached, that instance's
 * fields after it. SetInstance holds the instance through a garbage collector handle, Transfer
 * fetches it back through GetInstance, and the destructor releases the handle. An instance must
 * therefore be set before the record is written, or its fields are left out.
 */
#include "Tools/DataBuilder/Content/ScriptComponentRecord.h"

#include "Runtime/Mono/Serialization/TransferScriptData.h"
#include "Runtime/ObjectModel/NativeClassBinding.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

ScriptComponentRecord::~ScriptComponentRecord()
{
    if (m_InstanceHandle != 0)
        ScriptingGCHandleFree(m_InstanceHandle);
}

template <class TransferFunction>
void ScriptComponentRecord::Transfer(TransferFunction& transfer)
{
    // The order of these calls is the stored order: base data, script reference, name, then the
    // script's own fields.
    Super::Transfer(transfer);
    transfer.Transfer(m_Script, "m_Script");
    transfer.Transfer(m_Name, "m_Name");
    // The name can have any length, so padding is needed before the fields that follow.
    transfer.Align();
    // Only the file writer and the layout description look at the fields; the builder reads no record.
    if constexpr (std::is_same_v<TransferFunction, StreamWriteTransfer> || std::is_same_v<TransferFunction, TypeTreeTransfer>)
    {
        if (ScriptingObjectPtr instance = GetInstance())
            TransferScriptData(transfer, instance, m_Class, nullptr);
    }
}

ORVEX_IMPLEMENT_OBJECT_CLASS(ScriptComponentRecord)

void ScriptComponentRecord::SetInstance(ScriptingObjectPtr instance, ScriptingClassPtr klass)
{
    // Releases the handle of an earlier instance, so that calling this again does not leak it. A
    // null instance leaves the handle at 0 but still stores the class.
    if (m_InstanceHandle != 0)
        ScriptingGCHandleFree(m_InstanceHandle);
    m_InstanceHandle = instance != nullptr ? ScriptingGCHandleNew(instance) : 0;
    m_Class = klass;
}

ScriptingObjectPtr ScriptComponentRecord::GetInstance() const
{
    // Handle 0 stands for no instance and is never passed to the runtime.
    return m_InstanceHandle != 0 ? ScriptingGCHandleGetTarget(m_InstanceHandle) : nullptr;
}

void RegisterScriptComponentRecord()
{
    RegisterNativeClass<ScriptComponentRecord>(nullptr, nullptr, nullptr);
}

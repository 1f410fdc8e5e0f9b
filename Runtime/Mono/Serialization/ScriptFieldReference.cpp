/*
 * Turns a stored instance ID into the managed object a reference field receives. Both ID-based
 * functions pass the wrapper they find through one class check, so a mismatch is logged and
 * becomes null on either route. The transfer flags choose the route: direct lookup, or on the
 * loading path a lookup that may defer the reference.
 */
#include "Runtime/Mono/Serialization/ScriptFieldReference.h"

#include <string>

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Strings/FormatString.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Mono/Serialization/PendingScriptReferences.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/ObjectModel/Serialize/TransferBase.h"

ScriptingObjectPtr ScriptFieldObjectOfClass(ScriptingObjectPtr object, ScriptingClassPtr fieldClass, const char* fieldName)
{
    // A null object passes through without a log entry, so an empty reference is not reported as a
    // class mismatch.
    if (object == nullptr || fieldClass == nullptr)
        return object;
    ScriptingClassPtr objectClass = ScriptingObjectGetClass(object);
    if (objectClass == fieldClass || ScriptingClassIsSubclassOf(objectClass, fieldClass))
        return object;
    std::string message = FormatString("Object of class '%s' cannot be stored in field '%s' of type '%s'; the field is set to null.",
                                       ScriptingClassGetName(objectClass), fieldName, ScriptingClassGetName(fieldClass));
    PostLogEntry(message.c_str(), 0, "", __LINE__, kLogModeError);
    return nullptr;
}

ScriptingObjectPtr ScriptFieldObjectFromInstanceID(int32_t instanceID, const ScriptFieldCommandArgs& args)
{
    return ScriptFieldObjectOfClass(GetManagedWrapperFromInstanceID(instanceID), args.elementClass, args.name);
}

ScriptingObjectPtr ScriptFieldObjectForRead(int32_t instanceID, const ScriptFieldCommandArgs& args, uint32_t transferFlags,
                                            ScriptingObjectPtr* slot)
{
    // ID 0 leaves before any lookup, so an empty reference is never queued as pending.
    if (instanceID == 0)
        return nullptr;
    if ((transferFlags & kTransferOptionLoadingPath) == 0)
        return ScriptFieldObjectFromInstanceID(instanceID, args);
    // Registered, or queued by this load and already read: a script component has its
    // instance only once read, and a native object gets its wrapper on demand.
    Object* loaded = Object::IDToPointerThreadSafe(instanceID, 1);
    // A wrapper of the wrong class also returns here, as null, and is not queued.
    if (ScriptingObjectPtr wrapper = GetOrCreateManagedWrapper(loaded))
        return ScriptFieldObjectOfClass(wrapper, args.elementClass, args.name);
    // Without a current pending list the reference simply stays null.
    if (PendingScriptReferences* pending = GetCurrentPendingScriptReferences())
        pending->Add(slot, instanceID, args.elementClass, args.name);
    return nullptr;
}

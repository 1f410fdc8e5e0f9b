/*
 * Implements the native calls behind ScriptableObject and exposes them as a table for
 * registration. The two creation calls pass straight on to the functions that make script objects.
 * The remaining one binds a native MonoBehaviour to a managed object that has none yet.
 */
#include "Runtime/Mono/ScriptObjectInternalCalls.h"

#include <iterator>
#include <string>

#include "Managed/EngineAPI/ScriptableObjectInternalCalls.h"
#include "Platform/Xelcor/InternalCalls.h"
#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Strings/FormatString.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/ScriptObjectCreation.h"

namespace
{
// An instance made with new still gets its native script object, after the warning; one the
// engine made for CreateInstance is already bound and left alone.
void ScriptableObject_Internal_CreateScriptableObject(XelcorObject* self)
{
    // A non-zero instance ID means the wrapper already has a native object, and producing a second
    // one would bind it twice.
    if (self == nullptr || GetInstanceIDFromManagedObject(self) != 0)
        return;
    ScriptingClassPtr klass = ScriptingObjectGetClass(self);
    const char* namespaze = ScriptingClassGetNamespace(klass);
    const char* name = ScriptingClassGetName(klass);
    // The dot is printed only after a non-empty namespace: class Item in Game gives "Game.Item
    // must be ... instead of new Item.", and without a namespace just "Item must be ...".
    WarningString(FormatString("%s%s%s must be instantiated using the ScriptableObject.CreateInstance method instead of new %s.",
                               namespaze, namespaze[0] != '\0' ? "." : "", name, name));
    auto* behaviour = static_cast<MonoBehaviour*>(Object::Produce(MonoBehaviour::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    if (behaviour == nullptr)
        return;
    // The class and the existing managed instance are attached first, so that the reset and awake
    // that follow work on a bound behaviour.
    behaviour->SetScriptClass(klass, self);
    ResetAndAwakeFromLoad(*behaviour, true);
}

XelcorObject* ScriptableObject_CreateInstance(XelcorString* className)
{
    return CreateScriptableObjectByName(ScriptingStringToUTF8(className));
}

XelcorObject* ScriptableObject_CreateInstanceFromType(XelcorObject* type)
{
    return CreateScriptableObjectFromType(type, true);
}

const xelcor::InternalCallEntry kScriptObjectCalls[] = {ORVEX_SCRIPTABLE_OBJECT_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_ENTRY)};
}  // namespace

const xelcor::InternalCallEntry* GetScriptObjectInternalCalls(size_t& count)
{
    count = std::size(kScriptObjectCalls);
    return kScriptObjectCalls;
}

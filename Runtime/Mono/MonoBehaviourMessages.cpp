// Component messages (trigger, collision, visibility and the other registered messages)
// delivered to the methods of a script component.

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Modules/IPhysics2D.h"
#include "Runtime/CoreServices/Modules/IPhysics.h"
#include "Runtime/CoreServices/Strings/FormatString.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/ObjectModel/MessageData.h"
#include "Runtime/ObjectModel/MessageHandler.h"
#include "Runtime/ObjectModel/MessageIdentifier.h"

namespace
{
int SlotOfMessage(int messageIndex)
{
    return kBuiltinScriptMethodCount + messageIndex;
}

// Adds the message's value as the method's argument; false when it must not be called.
bool AddMessageArgument(MonoBehaviour& behaviour, ScriptingInvocation& invocation, const MessageData& data)
{
    switch (data.parameterType)
    {
    case MessageIdentifier::kNoParameter:
        return true;
    case MessageIdentifier::kIntParameter:
        invocation.arguments.AddInt(data.Get<int32_t>());
        return true;
    case MessageIdentifier::kBoolParameter:
        invocation.arguments.AddBoolean(data.Get<int32_t>() != 0);
        return true;
    case MessageIdentifier::kFloatParameter:
        invocation.arguments.AddFloat(data.Get<float>());
        return true;
    case MessageIdentifier::kManagedObjectParameter:
    {
        auto argument = static_cast<ScriptingObjectPtr>(data.managedObject);
        if (argument != nullptr && ScriptingMethodGetParameterCount(invocation.method) > 0)
        {
            ScriptingClassPtr expected = ScriptingTypeGetClassOrElementClass(ScriptingMethodGetParameterType(invocation.method, 0));
            ScriptingClassPtr actual = ScriptingObjectGetClass(argument);
            if (expected != nullptr && !ScriptingClassIsSubclassOf(actual, expected))
            {
                PostLogEntry(FormatString("%s couldn't be called because the expected parameter %s doesn't match %s.",
                                          ScriptingMethodGetName(invocation.method), ScriptingClassGetName(expected),
                                          ScriptingClassGetName(actual))
                                 .c_str(),
                             0, "", 0, kLogModeError, behaviour.GetInstanceID());
                return false;
            }
        }
        invocation.arguments.AddObject(argument);
        return true;
    }
    case MessageIdentifier::kCollisionParameter:
    {
        // The 3D physics module turns its collision record into the managed Collision.
        IPhysics* physics = GetPhysicsInterface();
        auto* record = data.Get<CollisionRecord*>();
        if (physics == nullptr || record == nullptr)
            return false;
        invocation.arguments.AddObject(static_cast<ScriptingObjectPtr>(physics->CreateCollisionScriptObject(*record)));
        return true;
    }
    case MessageIdentifier::kCollision2DParameter:
    {
        // The 2D physics module builds the managed collision from its contact record.
        IPhysics2D* physics2D = GetPhysics2DInterface();
        void* collision = physics2D != nullptr ? physics2D->CreateCollision2D(data.Get<const void*>()) : nullptr;
        if (collision == nullptr)
            return false;
        invocation.arguments.AddObject(static_cast<ScriptingObjectPtr>(collision));
        return true;
    }
    default:
        invocation.arguments.AddObject(GetOrCreateManagedWrapper(data.Get<Object*>()));
        return true;
    }
}

bool CanHandleNotifyMessage(Object* receiver, int messageIndex, MessageData&)
{
    auto* behaviour = static_cast<MonoBehaviour*>(receiver);
    return behaviour->HasInstance() && !behaviour->GetMethod(SlotOfMessage(messageIndex)).IsEmpty();
}

void HandleNotifyMessage(Object* receiver, int messageIndex, MessageData& data)
{
    auto* behaviour = static_cast<MonoBehaviour*>(receiver);
    ScriptingMethodHandle method = behaviour->GetMethod(SlotOfMessage(messageIndex));
    if (behaviour->IsBlocked() || !behaviour->HasInstance() || method.IsEmpty())
        return;
    const MessageIdentifier& message = GetMessageHandler().GetMessageIdentifier(messageIndex);
    if (!behaviour->GetEnabled() && (message.options & MessageIdentifier::kNotToDisabledScripts))
        return;
    ScriptingInvocation invocation(method);
    invocation.object = behaviour->GetInstance();
    invocation.logContext = behaviour->GetInstanceID();
    if (!AddMessageArgument(*behaviour, invocation, data))
        return;
    invocation.TrimArgumentsToMethod();
    ScriptingExceptionPtr exception = nullptr;
    ScriptingObjectPtr result = invocation.Invoke(&exception);
    if (result != nullptr && exception == nullptr)
        behaviour->StartCoroutineFromResult(method, result);
}
}  // namespace

void RegisterScriptComponentMessageForwarder()
{
    RegisterGenericMessageHandler(MonoBehaviour::kClassID, &HandleNotifyMessage, &CanHandleNotifyMessage);
}

#include "Runtime/Mono/Serialization/ScriptFieldReference.h"

#include <string>

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Strings/FormatString.h"
#include "Runtime/Mono/ManagedWrappers.h"

ScriptingObjectPtr ScriptFieldObjectFromInstanceID(int32_t instanceID, const ScriptFieldCommandArgs& args)
{
    ScriptingObjectPtr object = GetManagedWrapperFromInstanceID(instanceID);
    if (object == nullptr || args.elementClass == nullptr)
        return object;
    ScriptingClassPtr objectClass = ScriptingObjectGetClass(object);
    if (objectClass == args.elementClass || ScriptingClassIsSubclassOf(objectClass, args.elementClass))
        return object;
    std::string message = FormatString("Object of class '%s' cannot be stored in field '%s' of type '%s'; the field is set to null.",
                                       ScriptingClassGetName(objectClass), args.name, ScriptingClassGetName(args.elementClass));
    PostLogEntry(message.c_str(), 0, "", __LINE__, kLogModeError);
    return nullptr;
}

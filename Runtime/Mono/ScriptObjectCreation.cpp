/*
 * Makes ScriptableObject instances through two function pointers kept in one global, which another
 * component installs. The by-type path needs only a class, while the by-name path first finds the
 * script asset and checks it. Neither path can produce an object before SetScriptObjectCreator has
 * run.
 */
#include "Runtime/Mono/ScriptObjectCreation.h"

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Strings/FormatString.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/MonoScriptCache.h"

namespace
{
// Both entries start null, and each creation path tests its own entry before calling through it.
ScriptObjectCreator gCreator = {};
}

void SetScriptObjectCreator(const ScriptObjectCreator& creator)
{
    gCreator = creator;
}

ScriptObjectCreator GetScriptObjectCreator()
{
    return gCreator;
}

ScriptingObjectPtr CreateScriptableObjectFromType(ScriptingObjectPtr type, bool awake)
{
    ScriptingClassPtr klass = ScriptingClassFromReflectionType(type);
    if (klass == nullptr || gCreator.createForClass == nullptr)
        return nullptr;
    return gCreator.createForClass(klass, awake);
}

ScriptingObjectPtr CreateScriptableObjectByName(const std::string& className)
{
    MonoScript* script = FindScriptByClassName(className);
    const char* name = className.c_str();
    if (script == nullptr)
    {
        ErrorString(FormatString("Instance of %s couldn't be created because there is no script with that name.", name));
        return nullptr;
    }
    // The checks run from general to specific so that the error names the first real cause: no
    // script, wrong kind of script, then no class. Each failure posts exactly one error.
    if (script->GetScriptType() != kScriptTypeScriptableObject)
    {
        ErrorString(FormatString("Instance of %s couldn't be created. The the script class needs to derive from ScriptableObject.", name));
        return nullptr;
    }
    if (script->GetClass() == nullptr)
    {
        ErrorString(FormatString("Instance of %s couldn't be created. All script needs to successfully compile first!", name));
        return nullptr;
    }
    // A missing creator gives null without an error, unlike the failures above.
    return gCreator.createForScript != nullptr ? gCreator.createForScript(*script) : nullptr;
}

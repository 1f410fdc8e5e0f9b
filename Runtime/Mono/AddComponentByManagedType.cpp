#include "Runtime/Mono/AddComponentByManagedType.h"

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Strings/FormatString.h"
#include "Runtime/ObjectModel/Component.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/Mono/CoreScriptingClasses.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/SceneGraph/AddComponent.h"

namespace
{
ScriptComponentAdder gScriptComponentAdder = nullptr;

Component* AddScriptComponent(GameObject& gameObject, ScriptingClassPtr klass, std::string& error)
{
    MonoScript* script = FindScriptByClass(klass);
    if (script == nullptr)
        script = CreateMonoScriptForClass(klass);
    if (script == nullptr || gScriptComponentAdder == nullptr)
    {
        error = FormatString("Can't add script behaviour %s.", ScriptingClassGetName(klass));
        return nullptr;
    }
    return gScriptComponentAdder(gameObject, *script, &error);
}
}  // namespace

void SetScriptComponentAdder(ScriptComponentAdder adder)
{
    gScriptComponentAdder = adder;
}

ScriptingObjectPtr AddComponentByManagedType(GameObject& gameObject, ScriptingObjectPtr type)
{
    ScriptingClassPtr klass = ScriptingClassFromReflectionType(type);
    if (klass == nullptr)
    {
        WarningString("AddComponent asking for invalid type");
        return nullptr;
    }
    const int gameObjectID = gameObject.GetInstanceID();
    std::string error;
    Component* component = nullptr;
    ScriptingClassPtr monoBehaviour = GetCoreScriptingClasses().monoBehaviour;
    if (monoBehaviour != nullptr && ScriptingClassIsSubclassOf(klass, monoBehaviour))
    {
        component = AddScriptComponent(gameObject, klass, error);
    }
    else
    {
        const char* name = ScriptingClassGetName(klass);
        const int classID = Object::StringToClassID(name);
        if (classID == -1)
        {
            WarningString(FormatString("AddComponent asking for \"%s\" which is not a Orvex engine type.", name));
            return nullptr;
        }
        component = AddComponent(gameObject, classID, &error);
    }
    if (component == nullptr)
    {
        // Adding may have destroyed the game object; name it only while it still exists.
        const int context = Object::IDToPointer(gameObjectID) != nullptr ? gameObjectID : 0;
        PostLogEntry(error.c_str(), 0, "", 0, kLogModeLog, context);
        return nullptr;
    }
    return GetOrCreateManagedWrapper(component);
}

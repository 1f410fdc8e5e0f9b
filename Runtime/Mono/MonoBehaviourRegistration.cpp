// Registers the script component class and plugs it into the bridge: adding script components
// by managed type and creating script objects from code.

#include "Runtime/CoreServices/Strings/FormatString.h"
#include "Runtime/Mono/AddComponentByManagedType.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Mono/ScriptComponentRequirements.h"
#include "Runtime/Mono/ScriptObjectCreation.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/NativeClassBinding.h"
#include "Runtime/ObjectModel/SerializedFile.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/GameObjectQueries.h"
#include "Runtime/SceneGraph/ObjectCloning.h"

namespace
{
void BindScriptBeforeAttaching(Component& component, void* script)
{
    static_cast<MonoBehaviour&>(component).SetScript(static_cast<MonoScript*>(script), nullptr);
}

// A script class that cannot live on a game object is refused before anything is added.
Component* AddScriptComponentForScript(GameObject& gameObject, MonoScript& script, std::string* error)
{
    const int32_t type = script.GetScriptType();
    if (type != kScriptTypeMonoBehaviour)
    {
        if (error != nullptr)
            *error = GetScriptTypeErrorMessage(type, script.GetFullClassName().c_str());
        return nullptr;
    }
    ScriptingClassPtr klass = script.GetClass();
    if (klass != nullptr && (!CheckSingleInstanceScript(gameObject, klass, script.GetScriptClassName(), error) ||
                             !AddRequiredComponentsOfScript(gameObject, klass, error)))
        return nullptr;
    std::vector<int> toAdd;
    std::vector<int> pending;
    if (!CollectComponentsToAdd(gameObject, MonoBehaviour::kClassID, toAdd, pending, error))
        return nullptr;
    Component* added = nullptr;
    for (int classID : toAdd)
    {
        std::string productionError;
        const bool isScript = classID == MonoBehaviour::kClassID;
        added = ProduceComponent(gameObject, classID, &productionError, isScript ? &BindScriptBeforeAttaching : nullptr, &script);
        if (error != nullptr)
            *error += productionError;
    }
    return added;
}

MonoBehaviour* ProduceScriptObject()
{
    return static_cast<MonoBehaviour*>(Object::Produce(MonoBehaviour::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
}

ScriptingObjectPtr CreateScriptObjectForClass(ScriptingClassPtr klass, bool awake)
{
    MonoBehaviour* behaviour = ProduceScriptObject();
    if (behaviour == nullptr)
        return nullptr;
    behaviour->SetScriptClass(klass, nullptr);
    ResetAndAwakeFromLoad(*behaviour, awake);
    return behaviour->GetInstance();
}

ScriptingObjectPtr CreateScriptObjectForScript(MonoScript& script)
{
    MonoBehaviour* behaviour = ProduceScriptObject();
    if (behaviour == nullptr)
        return nullptr;
    behaviour->SetScript(&script, nullptr);
    ResetAndAwakeFromLoad(*behaviour, true);
    return behaviour->GetInstance();
}
void CopyScriptToClone(Object& clone, const Object& source)
{
    static_cast<MonoBehaviour&>(clone).CopyScriptFrom(static_cast<const MonoBehaviour&>(source));
}

std::string ScriptClassNameOf(Object& object)
{
    return static_cast<MonoBehaviour&>(object).GetScriptClassName();
}

bool ScriptComponentIsOfScriptClass(Component& component, Object& script)
{
    MonoScript* asset = CastToMonoScript(&script);
    ScriptingClassPtr wanted = asset != nullptr ? asset->GetClass() : nullptr;
    ScriptingClassPtr actual = static_cast<MonoBehaviour&>(component).GetClass();
    return wanted != nullptr && actual != nullptr && (actual == wanted || ScriptingClassIsSubclassOf(actual, wanted));
}
}  // namespace

void RegisterMonoBehaviourClass()
{
    RegisterNativeClass<MonoBehaviour>(&MonoBehaviour::InitializeClass, nullptr, &MonoBehaviour::CleanupClass);
    SetScriptComponentAdder(&AddScriptComponentForScript);
    SetScriptObjectCreator({&CreateScriptObjectForClass, &CreateScriptObjectForScript});
    SetCloneScriptCopier(&CopyScriptToClone);
    SetScriptClassNameFunction(&ScriptClassNameOf);
    SetScriptComponentClassTest(&ScriptComponentIsOfScriptClass);
}

/*
 * Checks and fulfils what a script class's attributes demand of a game object. Both entry points
 * put their question to managed code through AskAttributeHelper and compare the answer with the
 * managed classes of the components present. CheckSingleInstanceScript only reads the game object,
 * while AddRequiredComponentsOfScript changes it, taking the native path for engine classes and
 * the managed-type path for scripts.
 */
#include "Runtime/Mono/ScriptComponentRequirements.h"

#include <strings.h>

#include "Runtime/CoreServices/Strings/FormatString.h"
#include "Runtime/Mono/AddComponentByManagedType.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/SceneGraph/AddComponent.h"

namespace
{
// The helper takes a managed type object, so the class is converted first. If the helper method is
// not found the answer is null, which AddRequiredComponentsOfScript reads as nothing required.
ScriptingObjectPtr AskAttributeHelper(const char* methodName, ScriptingClassPtr klass)
{
    ScriptingInvocation invocation("OrvexEngine.dll", "OrvexEngine", "AttributeHelperEngine", methodName);
    if (invocation.method.IsEmpty())
        return nullptr;
    invocation.arguments.AddObject(ScriptingClassGetReflectionType(klass));
    return invocation.Invoke();
}

// Null on either side gives false, so the callers can pass a component's class without testing it.
bool DerivesFromOrIs(ScriptingClassPtr klass, ScriptingClassPtr base)
{
    return klass != nullptr && base != nullptr && (klass == base || ScriptingClassIsSubclassOf(klass, base));
}

// The managed class a component stands for: its script class, or the engine class's wrapper.
ScriptingClassPtr ManagedClassOf(Component& component)
{
    if (component.GetClassID() == MonoBehaviour::kClassID)
        return static_cast<MonoBehaviour&>(component).GetClass();
    // Without a manager an engine component has no managed class, and it then satisfies no
    // requirement.
    const MonoManager* manager = FindMonoManager();
    return manager != nullptr ? manager->GetScriptingClassForClassID(component.GetClassID()) : nullptr;
}

bool HasComponentDerivedFrom(GameObject& gameObject, ScriptingClassPtr klass)
{
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        Component* component = gameObject.GetComponentAtIndex(i);
        if (component != nullptr && DerivesFromOrIs(ManagedClassOf(*component), klass))
            return true;
    }
    return false;
}

// An engine component class when the type names one in the engine's namespace, else -1 (a script).
int EngineComponentClassID(ScriptingClassPtr klass)
{
    // The namespace is compared without regard to case. A type from any other namespace goes the
    // script way even if its name equals that of an engine class.
    if (strcasecmp(ScriptingClassGetNamespace(klass), "OrvexEngine") != 0)
        return -1;
    const int classID = Object::StringToClassID(ScriptingClassGetName(klass));
    // A known engine class that is no component also gives -1.
    return classID != -1 && Object::IsDerivedFrom(classID, Component::kClassID) ? classID : -1;
}
}  // namespace

// The limit applies to the whole family below the ancestor. If Base disallows multiples and A and
// B derive from it, adding B to an object that holds A is refused, because A derives from Base.
bool CheckSingleInstanceScript(GameObject& gameObject, ScriptingClassPtr klass, const std::string& scriptName, std::string* error)
{
    ScriptingClassPtr single = ScriptingClassFromReflectionType(AskAttributeHelper("GetParentTypeDisallowingMultipleInclusion", klass));
    if (single == nullptr)
        return true;
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        Component* component = gameObject.GetComponentAtIndex(i);
        if (component == nullptr || component->GetClassID() != MonoBehaviour::kClassID)
            continue;
        ScriptingClassPtr existing = static_cast<MonoBehaviour*>(component)->GetClass();
        if (!DerivesFromOrIs(existing, single))
            continue;
        if (error != nullptr)
        {
            // When the component found is of the ancestor class itself, one name says it all. For
            // a derived one the longer text names both, since the clash would not be clear from
            // the existing component's name.
            if (existing == single)
                *error = FormatString("Can't add '%s' to %s because a '%s' is already added to the game object!", scriptName.c_str(),
                                      gameObject.GetName(), ScriptingClassGetName(single));
            else
                *error = FormatString("Can't add '%s' to %s because a '%s' is already added to the game object!\nA GameObject can only contain one '%s' component.",
                                      scriptName.c_str(), gameObject.GetName(), ScriptingClassGetName(existing), ScriptingClassGetName(single));
        }
        return false;
    }
    return true;
}

// Stops at the first failure and takes nothing back, so components added for earlier entries stay
// on the game object.
bool AddRequiredComponentsOfScript(GameObject& gameObject, ScriptingClassPtr klass, std::string* error)
{
    auto* required = reinterpret_cast<ScriptingArrayPtr>(AskAttributeHelper("GetRequiredComponents", klass));
    if (required == nullptr)
        return true;
    const uintptr_t count = xelcor_api_array_length(required);
    for (uintptr_t i = 0; i < count; ++i)
    {
        ScriptingClassPtr requiredClass = ScriptingClassFromReflectionType(ScriptingArrayGetReference(required, static_cast<int32_t>(i)));
        // Asked anew for each entry, so components added by earlier rounds count. A type listed
        // twice is added once, and a base class listed after its derived class adds nothing more.
        if (requiredClass == nullptr || HasComponentDerivedFrom(gameObject, requiredClass))
            continue;
        const int classID = EngineComponentClassID(requiredClass);
        if (classID != -1)
        {
            if (AddComponent(gameObject, classID, error) == nullptr)
                return false;
            continue;
        }
        // A required script without a script asset is left out.
        if (FindScriptByClass(requiredClass) == nullptr)
            continue;
        // This call takes no error argument, unlike AddComponent above, so the text for its
        // failure is put together here.
        if (AddComponentByManagedType(gameObject, ScriptingClassGetReflectionType(requiredClass)) == nullptr)
        {
            if (error != nullptr)
                *error = FormatString("Adding component failed. Add required component of type '%s' to the game object '%s' first.",
                                      ScriptingClassGetName(requiredClass), gameObject.GetName());
            return false;
        }
    }
    return true;
}

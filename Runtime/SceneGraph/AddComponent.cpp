/*
 * Adds components to game objects in two phases: the first checks the request and collects classes
 * without changing the object, the second creates them. CollectComponentsToAdd and
 * CollectRequiredComponent call each other to follow requirements; toAdd receives the classes in
 * creation order, while pending holds those accepted so far, which are not on the object yet but
 * already count for conflicts and requirements. AddComponentByName and the game object creators
 * all lead to AddComponent. Failures are told by a false or null result, with the reason in an
 * optional string.
 */
#include "Runtime/SceneGraph/AddComponent.h"

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Strings/FormatString.h"
#include "Runtime/ObjectModel/ClassRecord.h"
#include "Runtime/ObjectModel/Component.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/KnownClassIDs.h"
#include "Runtime/ObjectModel/MessageData.h"
#include "Runtime/ObjectModel/MessageIdentifiers.h"
#include "Runtime/ObjectModel/TransformHierarchyAccess.h"
#include "Runtime/SceneGraph/ComponentRequirements.h"

namespace
{
constexpr uint32_t kHideFlagGeneratedPrefab = 8;

bool IsAbstractClass(int classID)
{
    // An unregistered class has no record and counts as not abstract, so it is left to other
    // checks to refuse it.
    const ClassRecord* record = Object::FindClassRecord(classID);
    return record != nullptr && record->isAbstract;
}

// Returns false every time, so that a check can set the message and fail in one statement. It
// replaces any earlier text. Several callers pass an empty message when error is null, which skips
// formatting text that would be dropped.
bool Refuse(std::string* error, const std::string& message)
{
    if (error != nullptr)
        *error = message;
    return false;
}

// Every concrete registered class derived from the abstract one, each quoted, joined by " or ".
std::string ConcreteClassesOf(int abstractClassID)
{
    std::vector<int> derived;
    Object::CollectDerivedClassIDs(abstractClassID, derived, true);
    std::string list;
    for (int classID : derived)
    {
        // The collected list may contain the abstract class itself, which is no use as a
        // suggestion.
        if (classID == abstractClassID)
            continue;
        if (!list.empty())
            list += " or ";
        list += FormatString("'%s'", Object::ClassIDToName(classID));
    }
    return list;
}

// A pending class counts for its base classes too, so a requirement or conflict stated for a base
// is matched by a derived class.
bool AnyPendingDerivesFrom(const std::vector<int>& pending, int baseClassID)
{
    for (int pendingClassID : pending)
    {
        if (Object::IsDerivedFrom(pendingClassID, baseClassID))
            return true;
    }
    return false;
}

// Finds conflicts between classes of the same request, which FindConflictingComponent cannot see
// because they are not on the game object yet.
bool CheckAgainstPending(GameObject& gameObject, int classID, const std::vector<int>& pending, std::string* error)
{
    for (int conflicting : GetComponentConflicts(classID))
    {
        if (AnyPendingDerivesFrom(pending, conflicting))
            return Refuse(error, error == nullptr ? "" : FormatString("Can't add component '%s' to %s because it conflicts with the '%s' derived component!",
                                                                       Object::ClassIDToName(classID), gameObject.GetName(),
                                                                       Object::ClassIDToName(conflicting)));
    }
    return true;
}

// The first check that fails decides the message, so the order matters: an object being destroyed
// is refused before its components are looked at, and a conflict is reported ahead of a duplicate.
bool CheckClassMayBeAdded(GameObject& gameObject, int classID, const std::vector<int>& pending, std::string* error)
{
    const char* className = Object::ClassIDToName(classID);
    const char* gameObjectName = gameObject.GetName();
    if (gameObject.IsDestroying())
        return Refuse(error, "Can't add component to object that is being destroyed.");
    if (!Object::IsDerivedFrom(classID, kClassIDComponent))
        return Refuse(error, error == nullptr ? "" : FormatString("Can't add component because '%s' is not derived from Component.", className));
    if (Component* existing = FindConflictingComponent(gameObject, classID))
        return Refuse(error, error == nullptr ? "" : FormatString("Can't add component '%s' to %s because it conflicts with the existing '%s' derived component!",
                                                                   className, gameObjectName, existing->GetClassName()));
    // For the class that AddComponent was asked for, pending is still empty, so this matters only
    // for the requirements that follow.
    if (!pending.empty() && !CheckAgainstPending(gameObject, classID, pending, error))
        return false;
    // An existing component of a derived class also counts as a duplicate, unless the class allows
    // several.
    if (gameObject.FindComponentDerivedFrom(classID) != nullptr && !AllowsMultipleComponents(classID))
        return Refuse(error, error == nullptr ? "" : FormatString("Can't add component '%s' to %s because such a component is already added to the game object!",
                                                                   className, gameObjectName));
    if (gameObject.IsPersistent() && (gameObject.GetHideFlags() & kHideFlagGeneratedPrefab) != 0)
        return Refuse(error, error == nullptr ? "" : FormatString("Can't add component '%s' to %s because the game object is a generated prefab and can only be modified through an AssetPostprocessor.",
                                                                   className, gameObjectName));
    if (IsAbstractClass(classID))
        return Refuse(error, error == nullptr ? "" : FormatString("Cannot add component of type '%s' because it is abstract. Add component of type that is derived from '%s' instead.",
                                                                   className, className));
    return true;
}
}

// On failure both vectors can still hold entries from requirements that passed, so a caller has to
// discard them and create nothing, as AddComponent does.
bool CollectComponentsToAdd(GameObject& gameObject, int classID, std::vector<int>& toAdd, std::vector<int>& pending,
                            std::string* error)
{
    // Has to come first, as the checks and the requirement lookup below depend on the rules.
    InstallComponentRules();
    if (!CheckClassMayBeAdded(gameObject, classID, pending, error))
        return false;
    // Entered before its requirements are visited, so that a nested requirement which this class
    // already meets is not collected a second time.
    pending.push_back(classID);
    for (int required : GetComponentRequirements(classID))
    {
        if (!CollectRequiredComponent(gameObject, required, toAdd, pending, error))
            return false;
    }
    // Appended only after its requirements, which gives the creation order: if A requires B and B
    // requires C, toAdd becomes C, B, A while pending reads A, B, C.
    toAdd.push_back(classID);
    return true;
}

bool CollectRequiredComponent(GameObject& gameObject, int requiredClassID, std::vector<int>& toAdd,
                              std::vector<int>& pending, std::string* error)
{
    // Met by a component already on the object or by a class accepted earlier in this request;
    // nothing is added then.
    if (gameObject.FindComponentDerivedFrom(requiredClassID) != nullptr || AnyPendingDerivesFrom(pending, requiredClassID))
        return true;
    // An abstract requirement leaves open which derived class to create, so the request fails and
    // the message lists the candidates for the caller to choose from.
    if (IsAbstractClass(requiredClassID))
        return Refuse(error, error == nullptr ? "" : FormatString("Adding component failed. Add required component of type %s to the game object '%s' first.",
                                                                   ConcreteClassesOf(requiredClassID).c_str(), gameObject.GetName()));
    return CollectComponentsToAdd(gameObject, requiredClassID, toAdd, pending, error);
}

// Creates one component and attaches it. Apart from a second Transform it checks no rules, so
// callers run CollectComponentsToAdd first when requirements and conflicts matter.
Component* ProduceComponent(GameObject& gameObject, int classID, std::string* error, ComponentPreparer prepare, void* context)
{
    if (classID == kClassIDTransform && gameObject.FindComponentByExactClassID(kClassIDTransform) != nullptr)
    {
        Refuse(error, FormatString("Can't add a %s component because one is already added.", "Transform"));
        return nullptr;
    }
    Object* produced = Object::Produce(classID, 0, kMemBaseObject, kCreateObjectDefault);
    if (produced == nullptr)
    {
        Refuse(error, FormatString("Can't add component because the component '%s' can't be produced.", Object::ClassIDToName(classID)));
        return nullptr;
    }
    Component* component = static_cast<Component*>(produced);
    component->Reset();
    // The preparer gets a component that is reset but not attached by this function yet. Whatever
    // it sets has to survive the Reset and ResetWithDefaults that follow.
    if (prepare != nullptr)
        prepare(*component, context);
    gameObject.AddComponentInternal(component);
    component->Reset();
    component->ResetWithDefaults();
    // Either transform class may arrive while the object already has the other, so the hierarchy
    // code is asked to keep a single one. The access can be absent, and the step is then skipped.
    if (classID == kClassIDTransform || classID == kClassIDRectTransform)
    {
        if (TransformHierarchyAccess* hierarchy = GetTransformHierarchyAccess())
            hierarchy->EnsureUniqueTransform(gameObject, true, false);
    }
    // Sent once the defaults are in place but before AfterLoad, so a receiver sees a component
    // that has not been through its load step.
    MessageData data = MessageData::With<Object*>(kOnDidAddComponent.parameterClassID, component);
    gameObject.SendMessageToComponents(kOnDidAddComponent, data);
    component->AfterLoad(kAfterLoadCreatedOrCloned);
    return component;
}

Component* AddComponent(GameObject& gameObject, int classID, std::string* error)
{
    std::vector<int> toAdd;
    std::vector<int> pending;
    // Nothing has been created at this point, so a refused class or requirement leaves the game
    // object as it was.
    if (!CollectComponentsToAdd(gameObject, classID, toAdd, pending, error) || toAdd.empty())
        return nullptr;
    Component* last = nullptr;
    for (int classToAdd : toAdd)
    {
        // A separate string per class, because Refuse overwrites its target; appending keeps the
        // messages of all failed classes.
        std::string productionError;
        last = ProduceComponent(gameObject, classToAdd, &productionError);
        if (error != nullptr)
            *error += productionError;
    }
    // The requested class is last in toAdd, so this is its component and not one of its
    // requirements. It is null if that last creation failed, and requirements made before it stay
    // on the object.
    return last;
}

Component* AddComponentByName(GameObject& gameObject, const std::string& className, std::string* error)
{
    static const std::string kEnginePrefix = "OrvexEngine.";
    // Strips the optional engine prefix, so a class is found with or without it. For a name
    // shorter than the prefix, compare simply reports a difference and the name is used unchanged.
    std::string name = className.compare(0, kEnginePrefix.size(), kEnginePrefix) == 0 ? className.substr(kEnginePrefix.size()) : className;
    int classID = Object::StringToClassID(name);
    if (classID != -1 && Object::IsDerivedFrom(classID, kClassIDComponent))
        return AddComponent(gameObject, classID, error);
    // An ID of -1 means the name is unknown; any other ID reaching this point belongs to a class
    // that is not a component.
    if (classID == -1)
        Refuse(error, FormatString("Can't add component because class '%s' doesn't exist!", name.c_str()));
    else
        Refuse(error, FormatString("Can't add component because '%s' is not derived from Component.", name.c_str()));
    return nullptr;
}

// A name that fails is logged and the loop goes on, so one bad entry does not keep the later ones
// from being added.
void AddComponentsByName(GameObject& gameObject, const std::vector<std::string>& classNames)
{
    for (const std::string& className : classNames)
    {
        std::string error;
        if (AddComponentByName(gameObject, className, &error) == nullptr)
            ErrorString(error);
    }
}

// Returns null only if the game object itself cannot be produced; components that fail are just
// logged. Activation comes before the components are added, so they join an object that is already
// active.
GameObject* CreateGameObjectWithHideFlags(const std::string& name, bool activate, uint32_t hideFlags,
                                          const std::vector<std::string>& componentNames)
{
    GameObject* gameObject = static_cast<GameObject*>(Object::Produce(kClassIDGameObject, 0, kMemBaseObject, kCreateObjectDefault));
    if (gameObject == nullptr)
        return nullptr;
    gameObject->Reset();
    gameObject->SetHideFlags(hideFlags);
    gameObject->SetName(name.c_str());
    gameObject->AfterLoad(kAfterLoadCreatedOrCloned);
    if (activate)
        gameObject->Activate();
    AddComponentsByName(*gameObject, componentNames);
    return gameObject;
}

GameObject* CreateGameObject(const std::string& name, const std::vector<std::string>& componentNames)
{
    return CreateGameObjectWithHideFlags(name, true, 0, componentNames);
}

GameObject* CreateGameObjectWithTransform(const char* name)
{
    // The transform takes the by-name route and so passes the same checks as any other component.
    // A null name gets the fallback text, while an empty one is kept.
    return CreateGameObject(name != nullptr ? name : "New Game Object", {"Transform"});
}

/*
 * Finds components for managed callers, by managed type or by class name. A type is first
 * classified into a Matcher, which fixes how components are compared; ComponentSearch then walks
 * the game object, its children or its ancestors and collects the hits as native pointers. Their
 * wrappers are fetched or created only after the walk, for a single result, a new array or a
 * managed list that FillList writes in place. Lookup by name uses helpers of its own and looks at
 * one game object alone.
 */
#include "Runtime/Mono/ScriptComponentQueries.h"

#include <cstring>

#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/Mono/CoreScriptingClasses.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/KnownClassIDs.h"
#include "Runtime/SceneGraph/Transform.h"

namespace
{
// Selects the comparison: native class ID, ancestry of the script class, or an interface on the
// component's managed class.
enum class MatchKind
{
    kNative,
    kScriptClass,
    kInterface,
};

// The class ID has a meaning only for kNative; the other two kinds compare klass.
struct Matcher
{
    MatchKind kind = MatchKind::kScriptClass;
    int classID = -1;
    ScriptingClassPtr klass = nullptr;

    bool Matches(Component& component) const
    {
        const int componentClassID = component.GetClassID();
        switch (kind)
        {
        case MatchKind::kNative:
            return Object::IsDerivedFrom(componentClassID, classID);
        case MatchKind::kScriptClass:
        {
            // This test also guards the cast below, which is valid only for a MonoBehaviour.
            if (componentClassID != MonoBehaviour::kClassID)
                return false;
            ScriptingClassPtr scriptClass = static_cast<MonoBehaviour&>(component).GetClass();
            // A script component may have no class, and then it matches nothing.
            return scriptClass != nullptr && (scriptClass == klass || ScriptingClassHasParent(scriptClass, klass));
        }
        case MatchKind::kInterface:
        {
            // Scripts and engine components can both carry an interface, so each gets its managed
            // class from its own source: the script itself, or the manager's table by class ID.
            ScriptingClassPtr managed = componentClassID == MonoBehaviour::kClassID
                                            ? static_cast<MonoBehaviour&>(component).GetClass()
                                            : GetMonoManager().GetScriptingClassForClassID(componentClassID);
            return managed != nullptr && ScriptingClassIsSubclassOf(managed, klass);
        }
        }
        return false;
    }
};

// The class ID is asked for first, so a class the manager knows is matched natively. One that has
// no ID and is no interface keeps the default kind, kScriptClass.
Matcher ClassifySearchType(ScriptingClassPtr klass)
{
    Matcher matcher;
    matcher.klass = klass;
    const int classID = GetMonoManager().GetClassIDForScriptingClass(klass);
    if (classID != -1)
    {
        matcher.kind = MatchKind::kNative;
        matcher.classID = classID;
    }
    else if (ScriptingClassIsInterface(klass))
        matcher.kind = MatchKind::kInterface;
    return matcher;
}

// Holds the query and the matcher by reference, so both must outlive the search. Run appends to
// the hits and does not clear them, so one object serves one search.
class ComponentSearch
{
public:
    // Room for an object's usual components at once: growing one by one reallocated several
    // times a search, and pointer tests search two objects per hit.
    ComponentSearch(const ComponentQuery& query, const Matcher& matcher) : m_Query(query), m_Matcher(matcher)
    {
        m_Found.reserve(kUsualComponentCount);
    }

    void Run()
    {
        GameObject& start = *m_Query.gameObject;
        if (!m_Query.recursive)
            Search(start, true);
        else if (m_Query.direction == 0)
            SearchChildren(start);
        else
            SearchAncestors(start);
    }
    dynamic_array<Component*>& Found() { return m_Found; }

private:
    // True only for a single query that has its hit; a list query never stops early. The loops
    // test it before each step, which makes Found()[0] the first match in walk order.
    bool Done() const { return m_Query.single && !m_Found.empty(); }

    // A true flag searches the object whatever its state; false demands that it be active in the
    // hierarchy.
    void Search(GameObject& gameObject, bool activityFlag)
    {
        if (!activityFlag && !gameObject.IsActiveInHierarchy())
            return;
        for (int index = 0; index < gameObject.GetComponentCount() && !Done(); ++index)
        {
            Component* component = gameObject.GetComponentAtIndex(index);
            if (component != nullptr && m_Matcher.Matches(*component))
                m_Found.push_back(component);
        }
    }

    // A child's subtree is entered when its own active flag is set or inactive ones are wanted.
    void SearchChildren(GameObject& gameObject)
    {
        // The start is searched even when inactive. Its components come before those of its
        // children, and each child's subtree is finished before the next child, so hits are in
        // depth-first order.
        Search(gameObject, true);
        Transform* transform = GetTransformOf(gameObject);
        for (int index = 0; transform != nullptr && index < transform->GetChildrenCount() && !Done(); ++index)
        {
            GameObject* child = transform->GetChild(index).GetGameObject();
            // The child's own flag counts, not its state in the hierarchy. Below an inactive
            // start, a child whose own flag is set is still entered, while a child with the flag
            // off hides its whole subtree unless inactive ones are wanted.
            if (child != nullptr && (child->IsActive() || m_Query.includeInactive))
                SearchChildren(*child);
        }
    }

    void SearchAncestors(GameObject& gameObject)
    {
        // Unlike the search through children, this one gives the start no privilege: it must be
        // active in the hierarchy too, unless inactive ones are wanted.
        Search(gameObject, m_Query.includeInactive);
        Transform* transform = GetTransformOf(gameObject);
        // An inactive ancestor is passed over but does not end the walk, since an object above it
        // may still be active.
        for (Transform* parent = transform != nullptr ? transform->GetParent() : nullptr; parent != nullptr && !Done();
             parent = parent->GetParent())
            if (GameObject* ancestor = parent->GetGameObject())
                Search(*ancestor, m_Query.includeInactive);
    }

    const ComponentQuery& m_Query;
    const Matcher& m_Matcher;
    static constexpr size_t kUsualComponentCount = 8;
    dynamic_array<Component*> m_Found{kMemTempAlloc};
};

ScriptingObjectPtr MakeWrapperArray(dynamic_array<Component*>& found, ScriptingClassPtr elementClass)
{
    // Sized to the hits exactly, so a search without hits gives an empty array, not null.
    ScriptingArrayPtr array = ScriptingArrayNew(elementClass, sizeof(void*), found.size());
    for (size_t index = 0; index < found.size(); ++index)
        ScriptingArraySetReference(array, int32_t(index), GetOrCreateManagedWrapper(found[index]));
    return reinterpret_cast<ScriptingObjectPtr>(array);
}
}  // namespace

// The type is checked before the game object, so a null type raises even when both are null. A
// null game object gives null in list mode as well, not an empty array.
ScriptingObjectPtr GetComponentsImplementation(const ComponentQuery& query)
{
    ScriptingClassPtr klass = ScriptingClassFromReflectionType(query.searchType);
    if (klass == nullptr)
        RaiseArgumentException("%s", "Type cannot be null.");
    if (query.gameObject == nullptr)
        return nullptr;
    const Matcher matcher = ClassifySearchType(klass);
    ComponentSearch search(query, matcher);
    search.Run();
    if (query.single)
        return search.Found().empty() ? nullptr : GetOrCreateManagedWrapper(search.Found()[0]);
    ScriptingClassPtr elementClass = query.searchTypeIsElementType ? klass : GetCoreScriptingClasses().component;
    return MakeWrapperArray(search.Found(), elementClass);
}

namespace
{
// List`1 as the runtime lays it out: the item array first after the header, then size and version.
struct ManagedListLayout
{
    void* klass;
    void* monitor;
    ScriptingArrayPtr items;
    int32_t size;
    int32_t version;
};

// Given an array of length 4 and 2 hits, the array stays, slots 0 and 1 are filled, slots 2 and 3
// become null and the size is 2. Given 6 hits, a new array of length 6 takes its place.
void FillList(ManagedListLayout& list, dynamic_array<Component*>& found)
{
    const uintptr_t count = found.size();
    if (list.items == nullptr || GetManagedArrayLengthNoNullCheck(list.items) < count)
    {
        // The new array takes its element class from the old one, so the list keeps the array type
        // it had. The general component class is the fallback when there is no array to ask.
        ScriptingClassPtr arrayClass = list.items != nullptr ? ScriptingObjectGetClass(reinterpret_cast<ScriptingObjectPtr>(list.items)) : nullptr;
        ScriptingClassPtr elementClass = arrayClass != nullptr ? xelcor_api_class_get_element_class(arrayClass) : GetCoreScriptingClasses().component;
        list.items = ScriptingArrayNew(elementClass, sizeof(void*), count);
    }
    const uintptr_t capacity = GetManagedArrayLengthNoNullCheck(list.items);
    // Runs to the capacity, not the count: references left beyond the last hit would keep their
    // objects alive.
    for (uintptr_t index = 0; index < capacity; ++index)
        ScriptingArraySetReference(list.items, int32_t(index), index < count ? GetOrCreateManagedWrapper(found[index]) : nullptr);
    list.size = int32_t(count);
    // List`1 enumerators compare the version, so an enumeration already under way notices that the
    // contents changed.
    ++list.version;
}
}  // namespace

void GetComponentsIntoList(const ComponentQuery& query, ScriptingObjectPtr list)
{
    ScriptingClassPtr klass = ScriptingClassFromReflectionType(query.searchType);
    if (klass == nullptr)
        RaiseArgumentException("%s", "Type cannot be null.");
    if (list == nullptr)
        RaiseNullReferenceException("%s", "");
    // No game object counts as no hits: the empty array goes through FillList, so the caller's
    // list ends at size 0 instead of keeping its old contents.
    dynamic_array<Component*> none(kMemTempAlloc);
    if (query.gameObject == nullptr)
    {
        FillList(*reinterpret_cast<ManagedListLayout*>(list), none);
        return;
    }
    const Matcher matcher = ClassifySearchType(klass);
    ComponentSearch search(query, matcher);
    search.Run();
    FillList(*reinterpret_cast<ManagedListLayout*>(list), search.Found());
}

namespace
{
// The first script component of `wanted` or of a class derived from it.
ScriptingObjectPtr FirstScriptComponentOfClass(GameObject& gameObject, ScriptingClassPtr wanted)
{
    // Null arrives here when ClassOfScriptComponentNamed finds no component of the name.
    if (wanted == nullptr)
        return nullptr;
    for (int index = 0; index < gameObject.GetComponentCount(); ++index)
    {
        Component* component = gameObject.GetComponentAtIndex(index);
        if (component == nullptr || !component->IsDerivedFrom(MonoBehaviour::kClassID))
            continue;
        // Takes the wrapper the component already has and creates none, so a component without one
        // is passed over.
        auto wrapper = static_cast<ScriptingObjectPtr>(component->GetManagedWrapper());
        if (wrapper == nullptr)
            continue;
        ScriptingClassPtr wrapperClass = ScriptingObjectGetClass(wrapper);
        if (wrapperClass == wanted || ScriptingClassHasParent(wrapperClass, wanted))
            return wrapper;
    }
    return nullptr;
}

// The class of the last script component whose script has that class name.
ScriptingClassPtr ClassOfScriptComponentNamed(GameObject& gameObject, const char* name)
{
    ScriptingClassPtr named = nullptr;
    for (int index = 0; index < gameObject.GetComponentCount(); ++index)
    {
        Component* component = gameObject.GetComponentAtIndex(index);
        if (component != nullptr && component->IsDerivedFrom(MonoBehaviour::kClassID) &&
            static_cast<MonoBehaviour*>(component)->GetScriptClassName() == name)
            named = static_cast<MonoBehaviour*>(component)->GetClass();
    }
    return named;
}
}  // namespace

// Tries an engine class, then the script asset found by the name, then the scripts on the object
// itself. An engine component class settles the lookup even if the object lacks that component; a
// miss on the script asset moves on to the last step.
ScriptingObjectPtr GetComponentByName(GameObject& gameObject, const char* name)
{
    const int classID = Object::StringToClassID(name);
    if (classID != -1 && Object::IsDerivedFrom(classID, kClassIDComponent))
        return GetOrCreateManagedWrapper(gameObject.FindComponentDerivedFrom(classID));
    if (MonoScript* script = FindScriptByClassName(name))
    {
        if (ScriptingObjectPtr found = FirstScriptComponentOfClass(gameObject, script->GetClass()))
            return found;
    }
    // Two assemblies may each have a class of that name, and the script asset found first may be
    // the other one's: the object's own component of that name still answers.
    if (name[0] == '\0')
        return nullptr;
    // The class comes from the last component of that name, but the answer is the first component
    // of that class or of one derived from it, so the two may be different components.
    return FirstScriptComponentOfClass(gameObject, ClassOfScriptComponentNamed(gameObject, name));
}

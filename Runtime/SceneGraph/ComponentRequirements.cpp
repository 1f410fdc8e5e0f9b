/*
 * Answers which component classes need, exclude or may repeat on one game object, from tables
 * keyed by class ID. The first query builds the tables, spreading each requirement and conflict
 * over derived classes; after that they are only read, so the returned list references stay valid.
 * The add check combines the repeat rule with the game object's conflict lookup, which is pointed
 * at these tables first. The removal check reads the requirements backwards, looking for
 * components that need the one to be removed.
 */
#include "Runtime/SceneGraph/ComponentRequirements.h"

#include <algorithm>
#include <map>
#include <set>

#include "Runtime/CoreServices/Strings/FormatString.h"
#include "Runtime/ObjectModel/Component.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/KnownClassIDs.h"
#include "Runtime/ObjectModel/Object.h"

namespace
{
struct ComponentRuleTables
{
    std::map<int, std::vector<int>> requirements;
    std::map<int, std::vector<int>> conflicts;
    std::set<int> allowMultiple;
};

// A rule given for a base class holds for every registered class derived from it as well.
void AddRuleForClassAndDerived(std::map<int, std::vector<int>>& table, int classID, int otherClassID)
{
    // An ID of -1 stands for no class and adds no rule. Only the first class is spread over its
    // derived classes; the other is stored as given. Derived classes must be registered before the
    // first query, since the tables are not filled again.
    if (classID == -1 || otherClassID == -1)
        return;
    std::vector<int> derived;
    Object::CollectDerivedClassIDs(classID, derived, false);
    for (int derivedClassID : derived)
        table[derivedClassID].push_back(otherClassID);
    table[classID].push_back(otherClassID);
}

void FillRequirements(ComponentRuleTables& tables)
{
    auto require = [&](int classID, int required) { AddRuleForClassAndDerived(tables.requirements, classID, required); };
    const int kNeedTransform[] = {25, 33, 12, 15, 76, 198, 199, 20, 108, 212, 54, 50, 53};
    for (int classID : kNeedTransform)
        require(classID, kClassIDTransform);
    require(230, kClassIDTransform);
    require(230, 50);
    // Lists hold direct needs only: 247 names 50, and 50 has its own entry for Transform. Code
    // that adds components has to follow the chain.
    require(247, 50);
    require(133, kClassIDTransform);
    require(82, kClassIDTransform);
    require(81, kClassIDTransform);
    require(167, kClassIDTransform);
    for (int classID : {169, 168, 170, 164, 165, 166})
        require(classID, 180);
    require(102, kClassIDTransform);
    require(102, 23);
    require(56, kClassIDTransform);
    require(57, 54);
    require(75, 54);
    require(124, 20);
    require(92, 20);
    require(122, kClassIDTransform);
    require(223, kClassIDRectTransform);
    require(183, kClassIDTransform);
    require(183, 137);
}

void FillConflicts(ComponentRuleTables& tables)
{
    // A conflict is entered in one direction, so a mutual one needs two entries: 33 names 102, and
    // 102 names 33.
    auto conflict = [&](int classID, std::initializer_list<int> others) {
        for (int other : others)
            AddRuleForClassAndDerived(tables.conflicts, classID, other);
    };
    conflict(33, {102, 212});
    conflict(102, {33});
    conflict(23, {212});
    conflict(212, {33, 23});
    for (int classID : {54, 56, 57, 75})
        conflict(classID, {50, 53, 230});
    for (int classID : {50, 53, 230})
        conflict(classID, {54, 56, 57, 75});
    conflict(246, {54, 56, 57});
    conflict(248, {54, 56, 248});
}

const ComponentRuleTables& GetComponentRuleTables()
{
    static const ComponentRuleTables tables = [] {
        ComponentRuleTables result;
        FillRequirements(result);
        FillConflicts(result);
        // These IDs are matched exactly. Unlike the two rule tables, a derived class does not
        // inherit the permission and must be listed itself.
        result.allowMultiple = {231, 232, 255, 256, 233, 254, 257, 234, 235, 247, 59, 138, 144, 153, 145, 82, 191, 45,
                                114, 148, 65, 135, 136, 64, 58, 61, 68, 60};
        return result;
    }();
    return tables;
}

const std::vector<int>& RuleListOf(const std::map<int, std::vector<int>>& table, int classID)
{
    // A class without rules gets this shared empty list, so callers can loop over the result
    // without a check and the reference outlives the call.
    static const std::vector<int> empty;
    auto found = table.find(classID);
    return found == table.end() ? empty : found->second;
}

const std::vector<int>* ConflictingClassesForGameObject(int classID)
{
    return &GetComponentConflicts(classID);
}
}

const std::vector<int>& GetComponentRequirements(int classID)
{
    return RuleListOf(GetComponentRuleTables().requirements, classID);
}

const std::vector<int>& GetComponentConflicts(int classID)
{
    return RuleListOf(GetComponentRuleTables().conflicts, classID);
}

bool AllowsMultipleComponents(int classID)
{
    return GetComponentRuleTables().allowMultiple.count(classID) != 0;
}

void InstallComponentRules()
{
    SetConflictingClassesFunction(&ConflictingClassesForGameObject);
}

bool CanAddComponentOfClass(GameObject& gameObject, int classID)
{
    // FindConflictingComponent below depends on the installed lookup, so it is set here in case
    // nobody has done so yet; setting it again changes nothing.
    InstallComponentRules();
    // The repeat permission is that of the class being added, not of the component already there.
    // Missing requirements do not make the answer false.
    bool roomForIt = gameObject.FindComponentDerivedFrom(classID) == nullptr || AllowsMultipleComponents(classID);
    return roomForIt && FindConflictingComponent(gameObject, classID) == nullptr;
}

bool CanRemoveComponent(Component& component, std::string* error)
{
    GameObject* gameObject = component.GetGameObject();
    if (gameObject == nullptr || gameObject->GetComponentIndex(&component) < 0)
        return false;
    const int classID = component.GetClassID();
    if (classID == kClassIDTransform)
    {
        if (error != nullptr)
            *error = FormatString("Can't destroy Transform component of '%s'. If you want to destroy the game object, "
                                  "please call 'Destroy' on the game object instead. Destroying the transform component "
                                  "is not allowed.",
                                  gameObject->GetName());
        return false;
    }
    std::string dependants;
    // Counts the component itself too, so 1 means it is the last of its class.
    int sameKind = 0;
    for (int i = 0; i < gameObject->GetComponentCount(); ++i)
    {
        int otherClassID = gameObject->GetComponentClassIDAtIndex(i);
        const std::vector<int>& required = GetComponentRequirements(otherClassID);
        // One name is added per dependent component, not per class: with two 247 components,
        // removing their 50 lists the same name twice.
        if (std::find(required.begin(), required.end(), classID) != required.end())
        {
            if (!dependants.empty())
                dependants += ", ";
            dependants += Object::ClassIDToName(otherClassID);
        }
        if (otherClassID == classID)
            ++sameKind;
    }
    // Dependants block only the removal of the last one. With one 54 and one 75 present, 54 is
    // refused because 75 needs it; with a second 54 the count would be 2 and the removal allowed.
    if (sameKind < 2 && !dependants.empty())
    {
        if (error != nullptr)
            *error = FormatString("Can't remove %s because %s depends on it", component.GetClassName(), dependants.c_str());
        return false;
    }
    // Clears any message left from an earlier call, so an empty string goes with success.
    if (error != nullptr)
        error->clear();
    return true;
}

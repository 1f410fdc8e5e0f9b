#pragma once

// Quillomar.TargetList: an ordered list of targets, the order being the sort order. Searches
// (contains, index, remove) go by the targets' game-object equality. Listeners receive these
// lists themselves and edit them in place.

#include "Game/Kit/Targeting/Target.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"

namespace Quillomar
{
struct TargetList : System::Collections::Generic::List<Target>
{
    using Base = System::Collections::Generic::List<Target>;

    XELCOR_MANAGED_CLASS();

    static TargetList* New();
    static TargetList* CopyOf(TargetList* source);
    void AddRange(TargetList* source);

    int32_t IndexOf(Target target);
    bool Contains(Target target) { return IndexOf(target) >= 0; }
    // The first equal entry.
    bool Remove(Target target);
    // The last entry whose game object is `gameObject`, or -1.
    int32_t LastIndexOfGameObject(OrvexEngine::GameObject* gameObject);
    // Keeps the first `count` entries.
    void TruncateTo(int32_t count);
    // The names of the live targets in order, then one empty text per destroyed one.
    System::String* ToString();
};
}

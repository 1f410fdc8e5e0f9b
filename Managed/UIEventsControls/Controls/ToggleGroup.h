#pragma once

// Keeps the toggles that registered with it mutually exclusive, optionally letting all be off.
// Members register themselves; the group never searches the scene.

#include "Managed/UIBase/Behaviour/UIBehaviour.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"

namespace OrvexEngine::UI
{
struct Toggle;

struct ToggleGroup : EventSystems::UIBehaviour
{
    using ToggleList = System::Collections::Generic::List<Toggle*>;

    bool m_AllowAllOff;
    ToggleList* m_Toggles;

    XELCOR_MANAGED_CLASS();

    void _ctor();

    bool get_allowAllOff() { return m_AllowAllOff; }
    void set_allowAllOff(bool value) { m_AllowAllOff = value; }

    void AddMember(Toggle* toggle);
    void RemoveMember(Toggle* toggle);
    // Raises an argument error naming both when the toggle is not a member.
    void RequireMember(Toggle* toggle);
    void TurnOthersOff(Toggle* toggle);
    bool AnyOn();
    // The members that are on, found when enumerated.
    System::Collections::IEnumerator* OnToggles();
    void TurnAllOff();

private:
    XELCOR_ITERATOR static xelcor::Iterator MembersThatAreOn(ToggleGroup* group);
};
}

/*
 * Switches the game objects of the listed components on or off together. The constructor makes the
 * list, ShowAll and HideAll pass their flag to SetAllActive, and that one loop does the work, so
 * showing and hiding visit the objects in the same order.
 */
#include "Game/FrontEnd/Widgets/GroupVisibility.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Managed/EngineAPI/GameObject.h"

XELCOR_DEFINE_CLASS(Game::GroupVisibility, GameScripts::kGameAssemblyName, "", "GroupVisibility", OrvexEngine::MonoBehaviour)
{
    using Game::GroupVisibility;
    c.Flags(kTypeAttributePublic);
    c.Field<&GroupVisibility::members>("members");
    c.Constructor<&GroupVisibility::_ctor>();
    c.Method<&GroupVisibility::ShowAll>("ShowAll");
    c.Method<&GroupVisibility::HideAll>("HideAll");
}

namespace Game
{
void GroupVisibility::_ctor()
{
    // With an empty list in place, ShowAll and HideAll on a group without members do nothing
    // instead of failing the null check.
    members = System::Collections::Generic::List<OrvexEngine::Component*>::New();
}

void GroupVisibility::ShowAll() { SetAllActive(true); }
void GroupVisibility::HideAll() { SetAllActive(false); }

void GroupVisibility::SetAllActive(bool active)
{
    auto* list = xelcor::NullCheck(members);
    // The count is read again on each pass, so the loop follows a list that changes while objects
    // are being switched. A null entry fails its check and leaves the objects after it as they
    // were.
    for (int32_t i = 0; i < list->get_Count(); ++i)
        xelcor::NullCheck(list->get_Item(i))->get_gameObject()->SetActive(active);
}
}

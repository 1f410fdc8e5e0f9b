/*
 * Holds one static list of raycasters, made on first use by GetRaycasters, through which adding
 * and removing also go. Creating the list registers a reset that drops it, and the next access
 * starts an empty one.
 */
#include "Managed/UIEventsControls/Raycasters/RaycasterManager.h"

#include "Managed/UIBase/UIImage.h"
#include "Managed/UIBase/UIStaticReset.h"
#include "Managed/UIEventsControls/Raycasters/BaseRaycaster.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(OrvexEngine::EventSystems::RaycasterManager, OrvexEngine::UI::kUIImageName, "OrvexEngine.EventSystems",
                    "RaycasterManager", System::Object)
{
    using OrvexEngine::EventSystems::RaycasterManager;
    c.Flags(kTypeAttributeAbstract | kTypeAttributeSealed);
    c.StaticField<&RaycasterManager::s_Raycasters>("s_Raycasters", kFieldPrivate | kFieldInitOnly);
    c.Method<&RaycasterManager::AddRaycaster>("AddRaycaster");
    c.Method<&RaycasterManager::RemoveRaycaster>("RemoveRaycaster");
    c.Method<&RaycasterManager::GetRaycasters>("GetRaycasters");
}

namespace OrvexEngine::EventSystems
{
RaycasterManager::RaycasterList* RaycasterManager::s_Raycasters = nullptr;

namespace
{
void ForgetRaycasters() { RaycasterManager::s_Raycasters = nullptr; }
}

// The reset is registered along with each new list, so a list made after a reset is covered too. A
// caller that keeps the pointer across a reset holds the old list.
RaycasterManager::RaycasterList* RaycasterManager::GetRaycasters()
{
    if (s_Raycasters == nullptr)
    {
        s_Raycasters = xelcor::New<RaycasterList>();
        UI::RegisterUIStaticReset(&ForgetRaycasters);
    }
    return s_Raycasters;
}

// A second add changes nothing: A, B, A leaves A, B, with A in its first place.
void RaycasterManager::AddRaycaster(BaseRaycaster* baseRaycaster)
{
    RaycasterList* raycasters = GetRaycasters();
    if (!raycasters->Contains(baseRaycaster))
        raycasters->Add(baseRaycaster);
}

// Removing a raycaster that is not in the list does nothing.
void RaycasterManager::RemoveRaycaster(BaseRaycaster* baseRaycaster)
{
    RaycasterList* raycasters = GetRaycasters();
    if (raycasters->Contains(baseRaycaster))
        raycasters->Remove(baseRaycaster);
}
}

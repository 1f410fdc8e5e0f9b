#pragma once

// The registry of enabled raycasters, in registration order. The list is handed out live.

#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"

namespace OrvexEngine::EventSystems
{
struct BaseRaycaster;

struct RaycasterManager : System::Object
{
    using RaycasterList = System::Collections::Generic::List<BaseRaycaster*>;

    static RaycasterList* s_Raycasters;

    XELCOR_MANAGED_CLASS();

    static void AddRaycaster(BaseRaycaster* baseRaycaster);
    static void RemoveRaycaster(BaseRaycaster* baseRaycaster);
    static RaycasterList* GetRaycasters();
};
}

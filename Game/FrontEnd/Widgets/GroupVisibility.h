#pragma once

// A group of objects shown and hidden together, in list order.

#include "Managed/EngineAPI/Component.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"

namespace Game
{
struct GroupVisibility : OrvexEngine::MonoBehaviour
{
    System::Collections::Generic::List<OrvexEngine::Component*>* members;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    void ShowAll();
    void HideAll();

private:
    void SetAllActive(bool active);
};
}

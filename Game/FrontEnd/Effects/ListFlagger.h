#pragma once

// Shows a list of the scene's components and sets their flags (the first or second bool field
// of each one's class).

#include "Managed/EngineAPI/Component.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"

namespace Game
{
struct ListFlagger : OrvexEngine::MonoBehaviour
{
    System::Collections::Generic::List<OrvexEngine::Component*>* items;
    System::Collections::Generic::List<OrvexEngine::Component*>* otherItems;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    void ShowAll();
    void MarkAll();
};
}

#pragma once

// A row of icons that shows a count: the first icons active, the rest inactive.

#include "Managed/EngineAPI/Component.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"

namespace Game
{
struct IconRow : OrvexEngine::MonoBehaviour
{
    using IconList = System::Collections::Generic::List<OrvexEngine::GameObject*>;

    IconList* icons;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    void ShowCount(int32_t count);
};
}

#pragma once

// A development aid: fills a list with 2 to 10 copies of its entry at start-up, and on the space
// key makes its snapshot refer to that same list.

#include "Managed/EngineAPI/Component.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"

namespace Game
{
struct ListFiller : OrvexEngine::MonoBehaviour
{
    System::Collections::Generic::List<OrvexEngine::GameObject*>* items;
    System::Collections::Generic::List<OrvexEngine::GameObject*>* snapshot;
    OrvexEngine::GameObject* entry;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    void Start();
    void Update();
};
}

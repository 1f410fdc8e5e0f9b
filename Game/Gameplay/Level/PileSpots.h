#pragma once

// The places on a cargo pile prefab where a cargo may sit.

#include "Managed/EngineAPI/Component.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"

namespace Game
{
struct PileSpots : OrvexEngine::MonoBehaviour
{
    System::Collections::Generic::List<OrvexEngine::Transform*>* spots;

    XELCOR_MANAGED_CLASS();

    void _ctor() { spots = System::Collections::Generic::List<OrvexEngine::Transform*>::New(); }
};
}

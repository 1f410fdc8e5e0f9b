#pragma once

// The tests' own script in "GameTests.dll": it answers every operation the front end's scripts
// call by name on a script they know only by name, and notes each call in order.

#include <string>
#include <vector>

#include "Managed/EngineAPI/Component.h"

namespace GameTest
{
inline constexpr char kTestScriptsImage[] = "GameTests.dll";

struct CallRecorder : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();

    void PawnArrived();
    void PawnArrivedAlternate();
    void StartLoad();
    void AllowActivation();
    System::Collections::IEnumerator* PanelSettled();
    void OnPartDestroyed();
};

// Every call since the last clear, by method name.
std::vector<std::string>& RecordedCalls();
void RegisterGameTestScripts();
}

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
    // The fields of the fader and the title animation that the screens set by name.
    float currentAlpha;
    bool quickStart;
    int32_t steps;
    // The flag a scale pop clears on the component it is linked to.
    bool linked;
    // The colour of the last fade asked for.
    float fadeR;
    float fadeG;
    float fadeB;

    XELCOR_MANAGED_CLASS();

    void PawnArrived();
    void PawnArrivedAlternate();
    void StartLoad();
    void AllowActivation();
    System::Collections::IEnumerator* PanelSettled();
    void OnPartDestroyed();
    void FadeFromColor(float r, float g, float b);
    void FadeToColorFast(float r, float g, float b);
    void Play();
    void Blink();
    // A routine of no steps answering the name: only its start is noted.
    template <const char* Name>
    System::Collections::IEnumerator* NotedRoutine();
};

// Every call since the last clear, by method name.
std::vector<std::string>& RecordedCalls();
void RegisterGameTestScripts();
}

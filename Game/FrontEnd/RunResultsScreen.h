#pragma once

// The screen at the end of a level's run: it works out the coins the run earned from the level's
// values, adds them to the coin balance and to the running total, raises the best score, saves,
// sends one analytics event and then counts the numbers up line by line. A tap while counting
// shows the final numbers; the next hands back to the level, whose held load may then activate.
//
// The level controller is met by name: its score holder's score, its remaining cargo, its reset
// flag and its continue flag are fields read and set by name.

#include <cstdint>

#include "Managed/EngineAPI/Component.h"
#include "Managed/UIGraphicsLayout/Text/Text.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace Game
{
struct ColourCycler;
struct LevelLayout;
struct SoundEffectsPlayer;

struct RunResultsScreen : OrvexEngine::MonoBehaviour
{
    ColourCycler* highlight;
    OrvexEngine::GameObject* extraObject;
    OrvexEngine::MonoBehaviour* level;
    SoundEffectsPlayer* sounds;
    OrvexEngine::UI::Text* baseLine;
    OrvexEngine::UI::Text* multiplierLine;
    OrvexEngine::UI::Text* coinsLine;
    OrvexEngine::Component* multiplierBadge;
    OrvexEngine::Component* coinsBadge;
    OrvexEngine::UI::Text* totalLine;
    OrvexEngine::UI::Text* bestLine;
    bool isCounting;
    bool bonusEqualsBase;
    bool keepTotal;
    float stepTime;
    float pauseTime;
    LevelLayout* bonusSource;
    int32_t baseValue;
    int32_t bonus;
    int32_t multiplier;
    int32_t newCoins;
    int32_t oldCoins;
    int32_t oldTotal;
    int32_t newTotal;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    void Awake();
    void OnEnable() { ShowResults(); }
    void ShowResults();
    void SaveResults();
    void Continue();
    // The coins of a run: base and bonus, multiplied only by a multiplier above 0.
    static int32_t Earned(int32_t base, int32_t bonus, int32_t multiplier);

private:
    XELCOR_ITERATOR static xelcor::Iterator CountUp(RunResultsScreen* screen);
    void TakeRunValues();
    void ShowEveryPart(bool shown);
    void ShowFinalValues();
    void SendResultsEvent();
};
}

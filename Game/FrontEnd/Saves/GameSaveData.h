#pragma once

// The main save's record: the 53 members of the game data manager's saved state, in the order
// files hold them. Files name this class, its assembly and every member with its type, so the
// names, the order and the types stay as they are once files exist. The first reserved member
// carries the coin balance; the second is always written as 0.

#include <cstdint>

#include "Platform/Xelcor/ClassLibrary/System/Object.h"

namespace Game
{
struct GameSaveData : System::Object
{
    int32_t worldNumber;
    int32_t reservedValueA;
    bool musicOff;
    bool shopFlag13;
    bool shopFlag14A;
    bool shopFlag12A;
    bool shopFlag15;
    bool progressFlagC;
    bool shopFlag19;
    bool shopFlag18;
    bool shopFlag20;
    int32_t shopChoice;
    int32_t shopValue4;
    int32_t progressValueE;
    int32_t currentHearts;
    bool progressFlagD;
    bool shopFlag6;
    bool shopFlag5;
    int32_t shopValue3;
    int32_t shopValue1;
    int32_t itemTwoCount;
    bool progressFlagE;
    bool shopFlag14B;
    bool shopFlag12B;
    int32_t reservedValueB;
    int32_t lastScore;
    int32_t bestScore;
    int32_t progressValueD;
    int32_t hitCount;
    bool shopDiscount;
    bool shopFlag9;
    bool optionToggle;
    bool shopFlag11;
    bool shopFlag8;
    bool shopFlag22;
    bool mapArrived;
    bool introSeen;
    bool mapHidden;
    bool shopFlag28;
    bool shopFlag29;
    bool shopFlag30;
    bool shopFlag31;
    bool progressFlagF;
    bool progressFlagB;
    bool progressFlagG;
    int32_t progressValueC;
    int32_t resetCount;
    int32_t offerSlotA;
    int32_t offerSlotB;
    int32_t offerSlotC;
    int32_t offerSlotD;
    int32_t offerSlotE;
    int32_t itemTwentySevenCount;

    XELCOR_MANAGED_CLASS();
    void _ctor() {}
};
}

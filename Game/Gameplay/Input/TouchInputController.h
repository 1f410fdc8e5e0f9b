#pragma once

// Turns the touch screen into the player's controls. One primary finger (id 0 or 1) steers: its
// position is published as `touchPoint` in a 10 by 10 viewport space, the half of the screen a
// lone touch is on as `onLeftHalf`, and `holdRamp` rises while it is down and falls after. A
// second finger is the fire button: its press and release go to the attack controller. A double
// tap of the primary finger (a Began touch with an even tap count within `releaseWindow` of the
// last release) spends one attack charge. Touch handling is inert until `inputEnabled` is set.

#include <cstdint>

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Math/Vector2.h"
#include "Managed/EngineAPI/Math/Vector3.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace OrvexEngine
{
struct Camera;
struct Touch;
}

namespace Game
{
struct AttackCharges;
struct PlayerAttackController;

struct TouchInputController : OrvexEngine::MonoBehaviour
{
    OrvexEngine::Camera* inputCamera;
    float holdLevel;
    float holdRamp;
    float holdTarget;
    float holdRiseRate;
    float holdFallRate;
    float releaseWindow;
    int32_t halfScreenWidth;
    int32_t primaryFingerId;
    int32_t secondaryFingerId;
    bool onLeftHalf;
    bool touching;
    bool secondaryHeld;
    bool powerInProgress;
    bool recentlyReleased;
    bool doubleTapEnabled;
    bool chargeEnabled;
    bool inputEnabled;
    bool secondaryDisabled;
    bool powerBlocked;
    OrvexEngine::Vector3 touchPoint;
    OrvexEngine::Vector2 lastScreenPosition;
    bool paused;
    PlayerAttackController* attackController;
    AttackCharges* powerMeter;
    bool powerUsed;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    void Start();
    void Update();
    void ProcessTouches();
    void UpdateScreenSide();
    void UpdateHold();
    System::Collections::IEnumerator* DoubleTapRoutine();
    System::Collections::IEnumerator* ReleaseWindowRoutine();

    // The controller on the object with the touch-input tag, and that object through `object`;
    // a missing object or controller raises.
    static TouchInputController* FindTagged(OrvexEngine::GameObject** object);

private:
    void ReadTouch(const OrvexEngine::Touch& touch, int32_t touchCount);
    void ReadLoneTouch(const OrvexEngine::Touch& touch);
    void ReadOneOfSeveralTouches(const OrvexEngine::Touch& touch);
    void StartDoubleTapIfAsked(const OrvexEngine::Touch& touch);
    XELCOR_ITERATOR static xelcor::Iterator RunDoubleTap(TouchInputController* input);
    XELCOR_ITERATOR static xelcor::Iterator RunReleaseWindow(TouchInputController* input);
};
}

#pragma once

// Stand-ins, in the tests' own assembly, for the level's scripts the front end meets only by
// name: the level controller's values the run results read and set, its score holder, and the
// ship's health, which notes each TakeDamage in RecordedCalls as "TakeDamage <amount>".

#include <cstdint>

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Math/Vector3.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IEnumerator.h"

namespace GameTest
{
struct ScoreHolderStandIn : OrvexEngine::MonoBehaviour
{
    int32_t score;

    XELCOR_MANAGED_CLASS();
};

struct LevelStandIn : OrvexEngine::MonoBehaviour
{
    OrvexEngine::MonoBehaviour* scoreHolder;
    int32_t cargoRemaining;
    bool resetProgressOnResults;
    bool transitionDone;

    XELCOR_MANAGED_CLASS();
};

struct ShipHealthStandIn : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();

    void TakeDamage(float amount);
};

// The in-level coordinator: notes "EndLevel".
struct LevelCoordinatorStandIn : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();

    void EndLevel();
};

// A scenery stream: its rate is its second field and its reach its fourth.
struct StreamStandIn : OrvexEngine::MonoBehaviour
{
    float speed;
    float rate;
    float spare;
    float reach;

    XELCOR_MANAGED_CLASS();
};

// The intro animator: its cue routine notes "Play".
struct IntroCueStandIn : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();

    System::Collections::IEnumerator* Play();
};

// A nest's idle sibling: its flag and a routine that runs until the nest stops it.
struct NestIdleStandIn : OrvexEngine::MonoBehaviour
{
    bool idling;

    XELCOR_MANAGED_CLASS();

    System::Collections::IEnumerator* Idle();
};
// The pickup whose base scale a grow-in reads by name.
struct FlyingPickupStandIn : OrvexEngine::MonoBehaviour
{
    OrvexEngine::Vector3 baseScale;

    XELCOR_MANAGED_CLASS();
};

// The rubble's size operation: notes "SetSize <size>".
struct RubbleStandIn : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();

    void SetSize(int32_t size);
};
}

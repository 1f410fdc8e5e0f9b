/*
 * Flies a traveller along x into the scene and out again while four streams change speed with it.
 * Start picks the pace, slower to begin when coming back from the boss scene; FlyIn and FlyOut are
 * routines started by name. Both ease the traveller with moveRate, which they share: FlyIn raises
 * it each frame and FlyOut lowers it from wherever it was left. The streams are held as plain
 * behaviours, and their rate and reach are read and written through field accessors.
 */
#include "Game/Gameplay/Level/FlyThroughSequence.h"

#include "Game/FrontEnd/MusicPlayer.h"
#include "Game/FrontEnd/NamedRoutines.h"
#include "Game/FrontEnd/RequiredGameData.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/CoroutineWaits.h"
#include "Game/Gameplay/GameNames.h"
#include "Managed/EngineAPI/Math/Mathf.h"
#include "Managed/EngineAPI/Math/Vector3.h"
#include "Managed/EngineAPI/Time.h"
#include "Managed/EngineAPI/Transform.h"

XELCOR_DEFINE_CLASS(Game::FlyThroughSequence, GameScripts::kGameAssemblyName, "", "FlyThroughSequence", OrvexEngine::MonoBehaviour)
{
    using Game::FlyThroughSequence;
    c.Flags(kTypeAttributePublic);
    c.Field<&FlyThroughSequence::streamA>("streamA");
    c.Field<&FlyThroughSequence::streamB>("streamB");
    c.Field<&FlyThroughSequence::streamC>("streamC");
    c.Field<&FlyThroughSequence::streamD>("streamD");
    c.Field<&FlyThroughSequence::cueTarget>("cueTarget");
    c.Field<&FlyThroughSequence::musicPlayer>("musicPlayer");
    c.Field<&FlyThroughSequence::traveller>("traveller");
    c.Field<&FlyThroughSequence::rateA>("rateA");
    c.Field<&FlyThroughSequence::rateB>("rateB");
    c.Field<&FlyThroughSequence::rateC>("rateC");
    c.Field<&FlyThroughSequence::rateD>("rateD");
    c.Field<&FlyThroughSequence::arrivalX>("arrivalX");
    c.Field<&FlyThroughSequence::exitX>("exitX");
    c.Field<&FlyThroughSequence::moveRate>("moveRate");
    c.Field<&FlyThroughSequence::stepDelay>("stepDelay");
    c.Method<&FlyThroughSequence::Start>("Start", kMethodPrivate);
    c.Method<&FlyThroughSequence::FlyIn>(Game::Names::kFlyInRoutine);
    c.Method<&FlyThroughSequence::FlyOut>(Game::Names::kFlyOutRoutine);
}

namespace Game
{
namespace
{
using OrvexEngine::Mathf;

constexpr float kReturnMoveRate = 0.0f;
constexpr float kReturnStepDelay = 0.25f;
constexpr float kNormalMoveRate = 5.0f;
constexpr float kNormalStepDelay = 0.125f;
// Easing by a fraction closes in on the target without quite landing on it, so the loops stop this
// far short.
constexpr float kArrivalMargin = 0.1f;
constexpr float kOpenReach = 10000.0f;
constexpr float kOutRateFactor = 4.0f;
constexpr float kSettledRate = 150.0f;
constexpr float kSettledReach = 300.0f;

float RateOf(OrvexEngine::MonoBehaviour* stream)
{
    return ValueFieldAt<float>(stream, FlyThroughSequence::kRateField);
}

void SetRate(OrvexEngine::MonoBehaviour* stream, float rate)
{
    SetValueFieldAt<float>(stream, FlyThroughSequence::kRateField, rate);
}

void SetReach(OrvexEngine::MonoBehaviour* stream, float reach)
{
    SetValueFieldAt<float>(stream, FlyThroughSequence::kReachField, reach);
}
}

// Overwrites whatever moveRate and stepDelay the scene data gave, so the values set here are the
// ones that count.
void FlyThroughSequence::Start()
{
    const bool backFromBoss = RequiredGameData()->returnFromBossScene;
    moveRate = backFromBoss ? kReturnMoveRate : kNormalMoveRate;
    stepDelay = backFromBoss ? kReturnStepDelay : kNormalStepDelay;
}

System::Collections::IEnumerator* FlyThroughSequence::FlyIn() { return Routine(FlyInSteps(this)); }
System::Collections::IEnumerator* FlyThroughSequence::FlyOut() { return Routine(FlyOutSteps(this)); }

float FlyThroughSequence::TravellerX()
{
    return xelcor::NullCheck(traveller)->get_position().x;
}

void FlyThroughSequence::SetTravellerX(float x)
{
    OrvexEngine::Vector3 position = xelcor::NullCheck(traveller)->get_position();
    position.x = x;
    traveller->set_position(position);
}

// Takes the fraction t of the remaining distance: from x 0 toward 10 with t 0.1 the traveller
// moves to 1.
void FlyThroughSequence::MoveTravellerToward(float x, float t)
{
    SetTravellerX(Mathf::Lerp(TravellerX(), x, t));
}

XELCOR_ITERATOR xelcor::Iterator FlyThroughSequence::FlyInSteps(FlyThroughSequence* sequence)
{
    co_yield Waits::Seconds(sequence->stepDelay);
    // The music player's third source is its cue.
    xelcor::NullCheck(sequence->musicPlayer)->PlayExtraB();
    SetRate(sequence->streamB, sequence->rateB);
    SetRate(sequence->streamC, sequence->rateC);
    SetRate(sequence->streamD, sequence->rateD);
    SetRate(sequence->streamA, sequence->rateA);
    SetReach(sequence->streamA, kOpenReach);
    // The cue comes one and a half step delays after the start: 0.1875 seconds normally, 0.375
    // after a return from the boss scene.
    co_yield Waits::Seconds(sequence->stepDelay * 0.5f);
    StartRoutineByName(xelcor::NullCheck(sequence->cueTarget), Names::kIntroCueRoutine);
    // The flight runs toward larger x. A traveller already within the margin or past it is not
    // moved, and the end position is not snapped to arrivalX.
    while (sequence->TravellerX() <= sequence->arrivalX - kArrivalMargin)
    {
        // The added 0.01 gets a rate of 0 going: 0, 0.01, 0.021 and so on, while a rate of 5 goes
        // to 5.51. The growth is per frame, not per second.
        sequence->moveRate = sequence->moveRate * 1.1f + 0.01f;
        sequence->MoveTravellerToward(sequence->arrivalX, sequence->moveRate * OrvexEngine::Time::get_deltaTime());
        co_yield nullptr;
    }
}

XELCOR_ITERATOR xelcor::Iterator FlyThroughSequence::FlyOutSteps(FlyThroughSequence* sequence)
{
    OrvexEngine::MonoBehaviour* const streams[] = {sequence->streamB, sequence->streamC, sequence->streamD};
    const float settings[] = {sequence->rateB, sequence->rateC, sequence->rateD};
    float remembered[3];
    for (int i = 0; i < 3; ++i)
    {
        // The current rate is saved before it is overwritten, since the streams ease back to it
        // during the flight. The boost is based on the configured rate instead: a setting of 50
        // becomes 200.
        remembered[i] = RateOf(streams[i]);
        SetRate(streams[i], kOutRateFactor * settings[i]);
    }
    co_yield Waits::Seconds(sequence->stepDelay);
    OrvexEngine::MonoBehaviour* lead = sequence->streamA;
    SetRate(lead, kOutRateFactor * sequence->rateA);
    SetReach(lead, kOpenReach);
    while (sequence->TravellerX() <= sequence->exitX - kArrivalMargin)
    {
        // The subtraction brings the rate down to zero in the end, which the division alone would
        // only approach. From 5 the first step gives about 4.947.
        sequence->moveRate = sequence->moveRate / 1.01f - 0.004f;
        // Stops before a rate of zero or less could stall the traveller or push it backward. A
        // rate that starts at 0 ends the loop in its first pass, and the steps below finish the
        // move.
        if (sequence->moveRate <= 0.0f)
            break;
        const float t = sequence->moveRate * OrvexEngine::Time::get_deltaTime();
        sequence->MoveTravellerToward(sequence->exitX, t);
        // The lead stream, the other streams and the traveller share the same t, so they settle at
        // the same pace.
        SetRate(lead, Mathf::Lerp(RateOf(lead), kSettledRate, t));
        SetReach(lead, Mathf::Lerp(ValueFieldAt<float>(lead, kReachField), kSettledReach, t));
        for (int i = 0; i < 3; ++i)
            SetRate(streams[i], Mathf::Lerp(RateOf(streams[i]), remembered[i], t));
        co_yield nullptr;
    }
    // The loop can end with the easing incomplete, so the final values are set outright: the three
    // streams return to their saved rates, the traveller lands on exitX, and the lead stream takes
    // its settled rate and reach.
    for (int i = 0; i < 3; ++i)
        SetRate(streams[i], remembered[i]);
    sequence->SetTravellerX(sequence->exitX);
    SetRate(lead, kSettledRate);
    SetReach(lead, kSettledReach);
}
}

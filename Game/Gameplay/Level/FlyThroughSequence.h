#pragma once

// A short passage in which the traveller glides along x to a fixed place while the four scenery
// streams run at raised rates: FlyIn as the level begins (cueing the intro animator), FlyOut as
// it leaves. Both are started by name from outside.
//
// The streams are met by the places of their fields: a stream's rate is its second field and
// the first stream's reach its fourth. FlyOut's rate shrinks every frame; once it reaches 0 the
// traveller would stop short of its exit for good, so it is placed at the exit and the passage
// ends as if it had arrived.

#include "Managed/EngineAPI/Component.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace Game
{
struct MusicPlayer;

struct FlyThroughSequence : OrvexEngine::MonoBehaviour
{
    static constexpr int32_t kRateField = 1;
    static constexpr int32_t kReachField = 3;

    OrvexEngine::MonoBehaviour* streamA;
    OrvexEngine::MonoBehaviour* streamB;
    OrvexEngine::MonoBehaviour* streamC;
    OrvexEngine::MonoBehaviour* streamD;
    OrvexEngine::MonoBehaviour* cueTarget;
    MusicPlayer* musicPlayer;
    OrvexEngine::Transform* traveller;
    float rateA;
    float rateB;
    float rateC;
    float rateD;
    float arrivalX;
    float exitX;
    float moveRate;
    float stepDelay;

    XELCOR_MANAGED_CLASS();

    void Start();
    System::Collections::IEnumerator* FlyIn();
    System::Collections::IEnumerator* FlyOut();

private:
    XELCOR_ITERATOR static xelcor::Iterator FlyInSteps(FlyThroughSequence* sequence);
    XELCOR_ITERATOR static xelcor::Iterator FlyOutSteps(FlyThroughSequence* sequence);
    float TravellerX();
    void MoveTravellerToward(float x, float t);
    void SetTravellerX(float x);
};
}

/*
 * Flies an object forward, steers its height through its rigidbody and ends its life with two
 * chained coroutines. Update moves the transform and then asks PushTowardHeight for a force, while
 * Start launches the delay routine, which launches the shrink routine, which destroys the object.
 * Update does not look at the routines, so the flyer keeps moving while it waits and shrinks.
 */
#include "Game/Gameplay/Movers/HeightBandFlyer.h"

#include "Game/FrontEnd/NamedRoutines.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/CoroutineWaits.h"
#include "Game/Gameplay/Movers/HeightBandPush.h"
#include "Game/Gameplay/Movers/ShrinkAway.h"
#include "Managed/EngineAPI/Components/Rigidbody.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Math/Random.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::HeightBandFlyer, GameScripts::kGameAssemblyName, "", "HeightBandFlyer", OrvexEngine::MonoBehaviour)
{
    using Game::HeightBandFlyer;
    c.Flags(kTypeAttributePublic);
    c.Field<&HeightBandFlyer::speed>("speed");
    c.Field<&HeightBandFlyer::target>("target");
    c.Field<&HeightBandFlyer::verticalForce>("verticalForce");
    c.Field<&HeightBandFlyer::euler>("euler", kFieldPublic | kFieldNotSerialized);
    c.Constructor<&HeightBandFlyer::_ctor>();
    c.Method<&HeightBandFlyer::Start>("Start", kMethodPrivate);
    c.Method<&HeightBandFlyer::Update>("Update", kMethodPrivate);
    c.Method<&HeightBandFlyer::DelayThenShrink>(HeightBandFlyer::kDelayRoutine);
    c.Method<&HeightBandFlyer::Shrink>(HeightBandFlyer::kShrinkRoutine);
}

namespace Game
{
void HeightBandFlyer::_ctor()
{
    speed = 10.0f;
    verticalForce = 1.0f;
}

void HeightBandFlyer::Start() { StartRoutineByName(this, kDelayRoutine); }

void HeightBandFlyer::Update()
{
    OrvexEngine::Transform* own = get_transform();
    // A step per frame, not per second; the frame time enters only into the vertical push.
    own->Translate(OrvexEngine::Vector3{0.0f, 0.0f, speed});
    euler = own->get_eulerAngles();
    const float targetY = xelcor::NullCheck(target)->get_transform()->get_position().y;
    // The height is read after the step above. With the target at 5 and the flyer at 8, over the
    // band's upper edge of 7, the force points down; at 6 there is none, and the body is not
    // touched.
    PushTowardHeight(GetComponent<OrvexEngine::Rigidbody>(), own->get_position().y, targetY, verticalForce);
}

System::Collections::IEnumerator* HeightBandFlyer::DelayThenShrink() { return Routine(RunDelay(this)); }

System::Collections::IEnumerator* HeightBandFlyer::Shrink() { return Routine(RunShrink(this)); }

XELCOR_ITERATOR xelcor::Iterator HeightBandFlyer::RunDelay(HeightBandFlyer* self)
{
    // Drawn per flyer, so that flyers started together do not all vanish together.
    co_yield Waits::Seconds(OrvexEngine::Random::Range(kShrinkShortestDelay, kShrinkLongestDelay));
    StartRoutineByName(self, kShrinkRoutine);
}

XELCOR_ITERATOR xelcor::Iterator HeightBandFlyer::RunShrink(HeightBandFlyer* self)
{
    // One step per frame. At 60 frames a second each step keeps 90% of the scale, so a scale of 1
    // falls below 0.05 after 29 steps, about half a second.
    while (ShrinkStep(self->get_transform(), kShrinkRate))
        co_yield nullptr;
    // Reached only when ShrinkStep reports that the scale has passed the vanishing size.
    OrvexEngine::Object::Destroy(self->get_gameObject());
}
}

/*
 * Gives the creature a random pace and walking side and turns its body to match. Animate picks the
 * side and hands over to Turn, which runs frame by frame until the body is near its angle or
 * animating goes false. facingLeft links the two: it decides both the mover's direction and the
 * angle turned to. animating has to be true before Turn starts, or its loop is skipped.
 */
#include "Game/Gameplay/Creatures/CargoGrabberAnimation.h"

#include "Game/FrontEnd/DirectionalMover.h"
#include "Game/FrontEnd/NamedRoutines.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/CoroutineWaits.h"
#include "Game/Gameplay/GameNames.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Math/Random.h"
#include "Managed/EngineAPI/Time.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(Game::CargoGrabberAnimation, GameScripts::kGameAssemblyName, "", "CargoGrabberAnimation", Game::CreatureAnimationBase)
{
    using Game::CargoGrabberAnimation;
    constexpr uint32_t kState = kFieldPublic | kFieldNotSerialized;
    c.Flags(kTypeAttributePublic);
    c.Field<&CargoGrabberAnimation::root>("root");
    c.Field<&CargoGrabberAnimation::turnPause>("turnPause", kState);
    c.Field<&CargoGrabberAnimation::walkPace>("walkPace", kState);
    c.Field<&CargoGrabberAnimation::basePace>("basePace");
    c.Field<&CargoGrabberAnimation::baseTurnPause>("baseTurnPause");
    c.Field<&CargoGrabberAnimation::leftEuler>("leftEuler");
    c.Field<&CargoGrabberAnimation::rightEuler>("rightEuler");
    c.Field<&CargoGrabberAnimation::facingLeft>("facingLeft");
    c.Field<&CargoGrabberAnimation::targetEuler>("targetEuler");
    c.Field<&CargoGrabberAnimation::turnSpeed>("turnSpeed");
    c.Field<&CargoGrabberAnimation::bodySource>("bodySource");
    c.Field<&CargoGrabberAnimation::mover>("mover");
    c.Field<&CargoGrabberAnimation::bodyTransform>("bodyTransform");
    c.Constructor<&CargoGrabberAnimation::_ctor>();
    c.Method<&CargoGrabberAnimation::Start>("Start", kMethodPrivate);
    c.Virtual<&CargoGrabberAnimation::OnActivate>("OnActivate");
    c.Virtual<&CargoGrabberAnimation::OnRandomize>("OnRandomize");
    c.Virtual<&CargoGrabberAnimation::Animate>(Game::Names::kAnimateRoutine);
    c.Method<&CargoGrabberAnimation::Turn>("Turn");
}

namespace Game
{
using OrvexEngine::Vector3;
using xelcor::NullCheck;

namespace
{
// Has to match the name Turn is registered under above, since the routine is started by it.
constexpr char kTurnRoutine[] = "Turn";
}

void CargoGrabberAnimation::_ctor()
{
    leftEuler = Vector3{0.0f, 270.0f, 0.0f};
    rightEuler = Vector3{0.0f, 90.0f, 0.0f};
    facingLeft = true;
}

void CargoGrabberAnimation::Start()
{
    root = NullCheck(get_transform()->get_parent())->get_gameObject();
    OnRandomize();
}

void CargoGrabberAnimation::OnActivate() { animating = true; }

void CargoGrabberAnimation::OnRandomize()
{
    // The upper bound of an integer Range is exclusive: turnPause lands 1 to 4 below its base, and
    // walkPace from 2 below to 4 above, so a basePace of 10 gives 8 to 14.
    turnPause = baseTurnPause + float(OrvexEngine::Random::Range(-4, 0));
    walkPace = basePace + float(OrvexEngine::Random::Range(-2, 5));
}

System::Collections::IEnumerator* CargoGrabberAnimation::Animate() { return Routine(RunAnimate(this)); }

XELCOR_ITERATOR xelcor::Iterator CargoGrabberAnimation::RunAnimate(CargoGrabberAnimation* self)
{
    self->PickSide();
    StartRoutineByName(self, kTurnRoutine);
    co_return;
}

void CargoGrabberAnimation::PickSide()
{
    NullCheck(mover)->speed = walkPace;
    if (OrvexEngine::Random::Range(1, 3) == 1)
    {
        facingLeft = false;
        targetEuler = leftEuler;
    }
    else
    {
        facingLeft = true;
        targetEuler = rightEuler;
    }
}

System::Collections::IEnumerator* CargoGrabberAnimation::Turn() { return Routine(RunTurn(this)); }

XELCOR_ITERATOR xelcor::Iterator CargoGrabberAnimation::RunTurn(CargoGrabberAnimation* self)
{
    // Read once; the turn then works on this local copy and only writes to the body transform.
    Vector3 sampled = NullCheck(NullCheck(self->bodySource)->get_gameObject())->get_transform()->get_eulerAngles();
    while (self->animating)
    {
        if (self->facingLeft)
        {
            self->targetEuler = self->leftEuler;
            // Set before the angle is tested, so the mover gets its direction even when no turn is
            // needed.
            NullCheck(self->mover)->direction = Vector3::get_left();
            // A start angle already past the limit ends the turn at once: with the default angles
            // that is 269 or more for left, and 91 or less for right.
            if (sampled.y >= self->targetEuler.y - 1.0f)
                co_return;
        }
        else
        {
            self->targetEuler = self->rightEuler;
            NullCheck(self->mover)->direction = Vector3::get_right();
            if (sampled.y <= self->targetEuler.y + 1.0f)
                co_return;
        }
        // Each step covers a fraction of what is left: at a fraction of 0.1, 90 becomes 108 and
        // then 124.2 on the way to 270. Such steps only approach the target, hence the one degree
        // of tolerance above.
        sampled = Vector3::Lerp(sampled, self->targetEuler, OrvexEngine::Time::get_deltaTime() * self->turnSpeed);
        NullCheck(self->bodyTransform)->set_eulerAngles(sampled);
        co_yield nullptr;
    }
}
}

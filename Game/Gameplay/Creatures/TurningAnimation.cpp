/*
 * Turns a creature's body to its left or right angle over several frames and steers its walker to
 * match. Animate pauses, draws a side and starts Turn by name; IdleTurns starts Turn again at long
 * intervals. Turn and IdleTurns loop only while the animating flag holds, so clearing it winds
 * them down, and facingLeft carries the chosen side to Turn.
 */
#include "Game/Gameplay/Creatures/TurningAnimation.h"

#include "Game/FrontEnd/DirectionalMover.h"
#include "Game/FrontEnd/NamedRoutines.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/CoroutineWaits.h"
#include "Game/Gameplay/Creatures/PatrolShooterMotion.h"
#include "Game/Gameplay/GameNames.h"
#include "Managed/EngineAPI/Math/Random.h"
#include "Managed/EngineAPI/Time.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(Game::TurningAnimation, GameScripts::kGameAssemblyName, "", "TurningAnimation", Game::CreatureAnimationBase)
{
    using Game::TurningAnimation;
    c.Flags(kTypeAttributePublic);
    c.Field<&TurningAnimation::root>("root");
    c.Field<&TurningAnimation::turnPause>("turnPause");
    c.Field<&TurningAnimation::facingLeft>("facingLeft");
    c.Field<&TurningAnimation::targetEuler>("targetEuler");
    c.Field<&TurningAnimation::leftEuler>("leftEuler");
    c.Field<&TurningAnimation::rightEuler>("rightEuler");
    c.Field<&TurningAnimation::turnSpeed>("turnSpeed");
    c.Field<&TurningAnimation::turnRate>("turnRate");
    c.Field<&TurningAnimation::idleTurnPause>("idleTurnPause");
    c.Field<&TurningAnimation::motionLink>("motionLink");
    c.Field<&TurningAnimation::bodyTransform>("bodyTransform");
    c.Field<&TurningAnimation::mover>("mover");
    c.Constructor<&TurningAnimation::_ctor>();
    c.Method<&TurningAnimation::Start>("Start", kMethodFamily);
    c.Virtual<&TurningAnimation::Animate>("Animate");
    c.Method<&TurningAnimation::IdleTurns>("IdleTurns");
    c.Method<&TurningAnimation::Turn>("Turn");
}

namespace Game
{
namespace
{
using OrvexEngine::Random;
using OrvexEngine::Vector3;
using xelcor::NullCheck;

// Up to 20 s earlier than the setting, in whole seconds.
constexpr int32_t kIdlePauseSpread = -20;
// In degrees. Each Lerp covers only a share of the remaining angle, so the turn counts as done
// just short of its target.
constexpr float kTurnDoneMargin = 1.0f;
}

void TurningAnimation::_ctor()
{
    // The plain numbers are interpolated, so a turn between 270 and 90 passes through 180, not
    // through 0.
    leftEuler = Vector3{0.0f, 270.0f, 0.0f};
    rightEuler = Vector3{0.0f, 90.0f, 0.0f};
    turnSpeed = 75.0f;
    turnRate = 2.0f;
    idleTurnPause = 20.0f;
}

void TurningAnimation::Start()
{
    root = NullCheck(get_transform()->get_parent())->get_gameObject();
    // The integer Range gives -20 to -1, so the default of 20 becomes 0 to 19 seconds.
    idleTurnPause += float(Random::Range(kIdlePauseSpread, 0));
}

System::Collections::IEnumerator* TurningAnimation::Animate()
{
    return Routine(RunAnimate(this));
}

XELCOR_ITERATOR xelcor::Iterator TurningAnimation::RunAnimate(TurningAnimation* self)
{
    // A Turn still running from before sees the cleared flag at its next frame and ends during the
    // pause.
    self->animating = false;
    NullCheck(self->motionLink)->facingFromAnimation = true;
    co_yield Waits::Seconds(float(self->turnPause));
    self->animating = true;
    // Either side, one chance in two.
    self->facingLeft = Random::Range(1, 3) != 1;
    // Started only after the flag and the side are set, since Turn reads both in its first step.
    StartRoutineByName(self, Names::kTurnRoutine);
}

System::Collections::IEnumerator* TurningAnimation::IdleTurns()
{
    return Routine(RunIdleTurns(this));
}

XELCOR_ITERATOR xelcor::Iterator TurningAnimation::RunIdleTurns(TurningAnimation* self)
{
    while (self->animating)
    {
        co_yield Waits::Seconds(self->idleTurnPause);
        // The side is not drawn again here. If the flag was cleared during the wait, the Turn
        // started here ends at its own loop test.
        StartRoutineByName(self, Names::kTurnRoutine);
    }
}

System::Collections::IEnumerator* TurningAnimation::Turn()
{
    return Routine(RunTurn(this));
}

XELCOR_ITERATOR xelcor::Iterator TurningAnimation::RunTurn(TurningAnimation* self)
{
    // Read once and then carried in the local: angles read back from a transform can come as
    // different numbers for the same rotation, which would upset the comparisons below.
    Vector3 sampled = NullCheck(self->bodyTransform)->get_eulerAngles();
    while (self->animating)
    {
        if (self->facingLeft)
        {
            self->targetEuler = self->leftEuler;
            NullCheck(self->mover)->direction = Vector3::get_left();
            // Done from 269 degrees up, while the right side is done from 91 down. Stopping by
            // name does not leave the function: this step still writes its angle below, then is
            // not resumed after the yield.
            if (sampled.y >= self->targetEuler.y - kTurnDoneMargin)
                StopRoutineByName(self, Names::kTurnRoutine);
        }
        else
        {
            self->targetEuler = self->rightEuler;
            NullCheck(self->mover)->direction = Vector3::get_right();
            if (sampled.y <= self->targetEuler.y + kTurnDoneMargin)
                StopRoutineByName(self, Names::kTurnRoutine);
        }
        // From 90 towards 270 at 60 frames a second and a rate of 2, the first step is 180 x 2/60
        // = 6 degrees, and later ones shrink.
        sampled = Vector3::Lerp(sampled, self->targetEuler, OrvexEngine::Time::get_deltaTime() * self->turnRate);
        NullCheck(self->bodyTransform)->set_eulerAngles(sampled);
        co_yield nullptr;
    }
}
}

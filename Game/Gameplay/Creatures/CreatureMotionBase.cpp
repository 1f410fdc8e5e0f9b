/*
 * Registers the shared state and the overridable operations of creature motion with the managed
 * runtime, and gives the coroutines a default. The fields are the meeting point between scripts:
 * the hit script and the kinds write and read them, while this class itself only sets the
 * left-facing angles. The registered names matter as much as the members, since HandleContact is
 * started by name.
 */
#include "Game/Gameplay/Creatures/CreatureMotionBase.h"

#include "Game/FrontEnd/SoundEffectsPlayer.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/Creatures/OneFrameRoutine.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::CreatureMotionBase, GameScripts::kGameAssemblyName, "", "CreatureMotionBase", OrvexEngine::MonoBehaviour)
{
    using Game::CreatureMotionBase;
    c.Flags(kTypeAttributePublic);
    c.Field<&CreatureMotionBase::projectilePrefab>("projectilePrefab");
    c.Field<&CreatureMotionBase::target>("target");
    c.Field<&CreatureMotionBase::targetInRange>("targetInRange");
    c.Field<&CreatureMotionBase::facingLeft>("facingLeft");
    c.Field<&CreatureMotionBase::turnedLeft>("turnedLeft");
    c.Field<&CreatureMotionBase::turnedRight>("turnedRight");
    c.Field<&CreatureMotionBase::targetInFront>("targetInFront");
    c.Field<&CreatureMotionBase::canShoot>("canShoot");
    c.Field<&CreatureMotionBase::engaged>("engaged");
    c.Field<&CreatureMotionBase::facingFromAnimation>("facingFromAnimation");
    c.Field<&CreatureMotionBase::leftFacingEuler>("leftFacingEuler");
    c.Field<&CreatureMotionBase::rightFacingEuler>("rightFacingEuler");
    c.Field<&CreatureMotionBase::currentEuler>("currentEuler");
    c.Field<&CreatureMotionBase::facingEuler>("facingEuler");
    c.Field<&CreatureMotionBase::root>("root");
    c.Field<&CreatureMotionBase::soundEffects>("soundEffects");
    c.Constructor<&CreatureMotionBase::_ctor>();
    c.Method<&CreatureMotionBase::Start>("Start", kMethodFamily);
    // The operations from here on are virtual to the managed runtime only. Called plainly from C++
    // they run the bodies of this class, so a caller that wants a kind's override has to dispatch
    // through xelcor::CallVirtual.
    c.Virtual<&CreatureMotionBase::Configure>("Configure");
    c.Virtual<&CreatureMotionBase::ResetState>("ResetState");
    c.Virtual<&CreatureMotionBase::HandleContact>("HandleContact");
    c.Virtual<&CreatureMotionBase::SecondaryRoutine>("SecondaryRoutine");
    c.Virtual<&CreatureMotionBase::ReactToThreat>("ReactToThreat");
}

namespace Game
{
void CreatureMotionBase::_ctor()
{
    // Left is half a turn about the y axis. The right-facing angles are not set here and keep
    // their zero default, the unturned pose, unless the object's data gives others.
    leftFacingEuler = OrvexEngine::Vector3{0.0f, 180.0f, 0.0f};
}

System::Collections::IEnumerator* CreatureMotionBase::HandleContact()
{
    // A real enumerator rather than null, so the hit script can start the routine on a kind that
    // has no reaction to contact.
    return OneFrameRoutine();
}

System::Collections::IEnumerator* CreatureMotionBase::SecondaryRoutine()
{
    return OneFrameRoutine();
}
}

/*
 * Shakes two targets by moving both by the same random offset at a fixed short interval. Shake
 * starts the repeating step and schedules its stop, while ShakeContinuous goes on until StopShake
 * is called. The steps share the amount field, so a new call changes the strength of a shake under
 * way.
 */
#include "Game/Gameplay/Camera/CameraShake.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/GameNames.h"
#include "Managed/EngineAPI/Math/Random.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(Game::CameraShake, GameScripts::kGameAssemblyName, "", "CameraShake", OrvexEngine::MonoBehaviour)
{
    using Game::CameraShake;
    c.Flags(kTypeAttributePublic);
    c.Field<&CameraShake::amount>("amount", kFieldPublic | kFieldNotSerialized);
    c.Field<&CameraShake::shakeTargetA>("shakeTargetA");
    c.Field<&CameraShake::shakeTargetB>("shakeTargetB");
    c.Method<&CameraShake::Shake>("Shake");
    c.Method<&CameraShake::ShakeContinuous>("ShakeContinuous");
    c.Method<&CameraShake::StopShake>("StopShake");
    c.Method<&CameraShake::ShakeStep>("ShakeStep");
}

namespace Game
{
namespace
{
// 24 steps in a shake.
constexpr float kShakeStepSeconds = 0.0125f;
constexpr float kShakeSeconds = 0.3f;

System::String* ShakeText(const char* text) { return System::String::FromUtf8(text); }

void Nudge(OrvexEngine::Component* target, float offset)
{
    OrvexEngine::Transform* transform = xelcor::NullCheck(target)->get_transform();
    // Adds the same offset to x and y, so the movement is diagonal, and it builds on the present
    // position; no starting point is stored to return to.
    transform->set_position(OrvexEngine::Vector3::op_Addition(transform->get_position(), OrvexEngine::Vector3{offset, offset, 0.0f}));
}
}

void CameraShake::Shake(float shakeAmount)
{
    ShakeContinuous(shakeAmount);
    // Invoked by name, so the text must match a registered method.
    Invoke(ShakeText(Names::kStopShakeMethod), kShakeSeconds);
}

void CameraShake::ShakeContinuous(float shakeAmount)
{
    amount = shakeAmount;
    InvokeRepeating(ShakeText(Names::kShakeStepMethod), 0.0f, kShakeStepSeconds);
}

void CameraShake::StopShake() { CancelInvoke(ShakeText(Names::kShakeStepMethod)); }

void CameraShake::ShakeStep()
{
    // An amount of zero or less moves nothing, though the repeating call stays scheduled.
    if (amount <= 0.0f)
        return;
    // Maps a draw of 0 to 1 onto -amount to +amount: with an amount of 0.5, draws of 0, 0.5 and 1
    // give -0.5, 0 and 0.5.
    const float offset = OrvexEngine::Random::get_value() * amount * 2.0f - amount;
    Nudge(shakeTargetA, offset);
    Nudge(shakeTargetB, offset);
}
}

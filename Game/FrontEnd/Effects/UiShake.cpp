/*
 * Jitters a UI rectangle through a repeating timer call and later returns it to a stored position.
 * Start records that position, StartShake schedules the steps, and StopSoon schedules StopShake,
 * which ends them. The timers find their methods by name, so the registered names and the
 * scheduled ones come from the same constants.
 */
#include "Game/FrontEnd/Effects/UiShake.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/GameNames.h"
#include "Managed/EngineAPI/Components/RectTransform.h"
#include "Managed/EngineAPI/Math/Random.h"
#include "Managed/EngineAPI/Math/Vector2.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(Game::UiShake, GameScripts::kGameAssemblyName, "", "UiShake", OrvexEngine::MonoBehaviour)
{
    using Game::UiShake;
    c.Flags(kTypeAttributePublic);
    c.Field<&UiShake::home>("home");
    c.Field<&UiShake::amplitude>("amplitude");
    c.Field<&UiShake::rect>("rect");
    c.Field<&UiShake::homeIsZero>("homeIsZero");
    c.Method<&UiShake::Start>("Start", kMethodPrivate);
    c.Method<&UiShake::StartShake>("StartShake");
    c.Method<&UiShake::StopSoon>("StopSoon");
    c.Method<&UiShake::ShakeStep>(Game::Names::kShakeStepMethod);
    c.Method<&UiShake::StopShake>(Game::Names::kStopShakeMethod);
}

namespace Game
{
void UiShake::Start()
{
    const OrvexEngine::Vector2 anchored = xelcor::NullCheck(rect)->get_anchoredPosition();
    // Either the position found at start or the origin; StopShake returns the rectangle here.
    home = homeIsZero ? OrvexEngine::Vector3::get_zero() : OrvexEngine::Vector3{anchored.x, anchored.y, 0.0f};
}

void UiShake::StartShake()
{
    // Begins without delay and asks for 80 steps a second (1 / 0.0125).
    InvokeRepeating(System::String::FromUtf8(Names::kShakeStepMethod), 0.0f, kStepSeconds);
}

void UiShake::StopSoon()
{
    Invoke(System::String::FromUtf8(Names::kStopShakeMethod), kStopDelay);
}

void UiShake::ShakeStep()
{
    if (amplitude <= 0.0f)
        return;
    // Maps a random value from 0..1 to -amplitude..amplitude: 0.75 with amplitude 4 gives 2. Both
    // axes get the same offset, so the movement is diagonal.
    const float offset = 2.0f * OrvexEngine::Random::get_value() * amplitude - amplitude;
    OrvexEngine::Vector2 anchored = xelcor::NullCheck(rect)->get_anchoredPosition();
    anchored.x += offset;
    anchored.y += offset;
    rect->set_anchoredPosition(anchored);
}

void UiShake::StopShake()
{
    // Cancelled before the position is restored, so that no further step shifts the rectangle away
    // from home.
    CancelInvoke(System::String::FromUtf8(Names::kShakeStepMethod));
    xelcor::NullCheck(rect)->set_anchoredPosition(OrvexEngine::Vector2{home.x, home.y});
}
}

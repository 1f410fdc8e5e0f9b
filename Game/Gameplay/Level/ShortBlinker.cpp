/*
 * Flips a renderer on and off through a repeating invoke that cancels itself. Start fetches the
 * renderer and clears the count, StartBlinking schedules Blink by name, and Blink ends the
 * schedule once enough flips are counted.
 */
#include "Game/Gameplay/Level/ShortBlinker.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/GameNames.h"
#include "Managed/EngineAPI/Components/Renderer.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(Game::ShortBlinker, GameScripts::kGameAssemblyName, "", "ShortBlinker", OrvexEngine::MonoBehaviour)
{
    using Game::ShortBlinker;
    constexpr uint32_t kState = kFieldPublic | kFieldNotSerialized;
    c.Flags(kTypeAttributePublic);
    c.Field<&ShortBlinker::blinkRenderer>("blinkRenderer", kState);
    c.Field<&ShortBlinker::startHidden>("startHidden");
    c.Field<&ShortBlinker::toggles>("toggles", kState);
    c.Method<&ShortBlinker::Start>("Start", kMethodPrivate);
    c.Method<&ShortBlinker::StartBlinking>("StartBlinking");
    c.Method<&ShortBlinker::OnFireControllerFire>("OnFireControllerFire", kMethodPrivate);
    c.Method<&ShortBlinker::Blink>("Blink");
}

namespace Game
{
namespace
{
constexpr float kBlinkSeconds = 0.1f;
// The call that makes the sixth flip also ends the blinking.
constexpr int32_t kLastToggle = 5;
}

void ShortBlinker::Start()
{
    blinkRenderer = GetComponent<OrvexEngine::Renderer>();
    if (startHidden)
        xelcor::NullCheck(blinkRenderer)->set_enabled(false);
    toggles = 0;
}

// The zero delay makes the first flip due at once; the schedule and its cancel must use the same
// method name.
void ShortBlinker::StartBlinking() { InvokeRepeating(System::String::FromUtf8(Names::kBlinkMethod), 0.0f, kBlinkSeconds); }

void ShortBlinker::Blink()
{
    OrvexEngine::Renderer* blinking = xelcor::NullCheck(blinkRenderer);
    blinking->set_enabled(!blinking->get_enabled());
    // Tested before the increment, so counts 0 to 4 pass and the sixth call sees 5.
    if (toggles >= kLastToggle)
    {
        // From hidden, six flips run on, off, on, off, on, off, so the last call has to force the
        // renderer on.
        blinking->set_enabled(true);
        CancelInvoke(System::String::FromUtf8(Names::kBlinkMethod));
    }
    ++toggles;
}
}

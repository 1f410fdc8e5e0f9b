/*
 * Blinks a renderer through the engine's repeating invoke, which finds Toggle by its registered
 * name. Start has to fetch the renderer before a toggle can work.
 */
#include "Game/Gameplay/Ship/RendererBlinker.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/GameNames.h"
#include "Managed/EngineAPI/Components/Renderer.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(Game::RendererBlinker, GameScripts::kGameAssemblyName, "", "RendererBlinker", OrvexEngine::MonoBehaviour)
{
    using Game::RendererBlinker;
    c.Flags(kTypeAttributePublic);
    c.Field<&RendererBlinker::target>("target");
    c.Method<&RendererBlinker::Start>("Start", kMethodFamily);
    c.Method<&RendererBlinker::Toggle>("Toggle");
    c.Method<&RendererBlinker::StartBlinking>("StartBlinking");
    c.Method<&RendererBlinker::StopBlinking>("StopBlinking");
}

namespace Game
{
namespace
{
constexpr float kBlinkSeconds = 0.025f;
}

void RendererBlinker::Start()
{
    target = GetComponent<OrvexEngine::Renderer>();
}

void RendererBlinker::Toggle()
{
    xelcor::NullCheck(target)->set_enabled(!target->get_enabled());
}

void RendererBlinker::StartBlinking()
{
    // The first toggle comes without delay. Two toggles make one full blink, so the renderer goes
    // off and on again in 0.05 s.
    InvokeRepeating(System::String::FromUtf8(Names::kToggleMethod), 0.0f, kBlinkSeconds);
}

void RendererBlinker::StopBlinking()
{
    CancelInvoke(System::String::FromUtf8(Names::kToggleMethod));
    // An odd number of toggles leaves the renderer hidden, so it is shown explicitly, after the
    // cancel, lest a pending toggle hide it again.
    xelcor::NullCheck(target)->set_enabled(true);
}
}

/*
 * Splits the tinting between a coroutine and Update, which share `targetColour`. The coroutine
 * picks a target from the palette, waits `interval` seconds and picks again while `running` holds.
 * Update eases the graphic toward the current target every frame; it does not look at `running`,
 * so it does this even before StartCycling is called.
 */
#include "Game/FrontEnd/Effects/GraphicColourCycler.h"

#include "Game/FrontEnd/NamedRoutines.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/CoroutineWaits.h"
#include "Managed/EngineAPI/Math/Random.h"
#include "Managed/EngineAPI/Time.h"
#include "Managed/UIGraphicsLayout/Graphics/Graphic.h"

XELCOR_DEFINE_CLASS(Game::GraphicColourCycler, GameScripts::kGameAssemblyName, "", "GraphicColourCycler", OrvexEngine::MonoBehaviour)
{
    using Game::GraphicColourCycler;
    c.Flags(kTypeAttributePublic);
    c.Field<&GraphicColourCycler::palette>("palette");
    c.Field<&GraphicColourCycler::targetColour>("targetColour");
    c.Field<&GraphicColourCycler::interval>("interval");
    c.Field<&GraphicColourCycler::graphic>("graphic");
    c.Field<&GraphicColourCycler::running>("running");
    c.Method<&GraphicColourCycler::Start>("Start", kMethodPrivate);
    c.Method<&GraphicColourCycler::StartCycling>("StartCycling");
    c.Method<&GraphicColourCycler::Update>("Update", kMethodPrivate);
}

namespace Game
{
void GraphicColourCycler::Start()
{
    xelcor::NullCheck(graphic)->set_color(OrvexEngine::Color{1.0f, 1.0f, 1.0f, 1.0f});
}

void GraphicColourCycler::StartCycling()
{
    StartCoroutine(Routine(CycleSteps(this)));
}

XELCOR_ITERATOR xelcor::Iterator GraphicColourCycler::CycleSteps(GraphicColourCycler* cycler)
{
    cycler->running = true;
    while (cycler->running)
    {
        System::SZArray<OrvexEngine::Color>* colours = xelcor::NullCheck(cycler->palette);
        // The upper bound is left out of the draw: a palette of four gives Range(0, 3), so index
        // 0, 1 or 2. The same colour can come up twice in a row.
        cycler->targetColour = colours->Get(OrvexEngine::Random::Range(int32_t(0), colours->Length() - 1));
        co_yield Waits::Seconds(cycler->interval);
    }
}

void GraphicColourCycler::Update()
{
    OrvexEngine::UI::Graphic* tinted = xelcor::NullCheck(graphic);
    // The frame time is the blend factor, so a 0.02 s frame covers 2% of the remaining gap: the
    // graphic closes in on the target rather than arriving at a set time.
    tinted->set_color(OrvexEngine::Color::Lerp(tinted->get_color(), targetColour, OrvexEngine::Time::get_deltaTime()));
}
}

/*
 * StartCycling sets running and starts a coroutine that draws a new target colour, waits for the
 * interval and repeats. Update separately eases the current colour toward that target every frame,
 * so a draw never makes the colour jump. The two halves meet only in the component's fields.
 */
#include "Game/FrontEnd/Widgets/ColourCycler.h"

#include "Game/FrontEnd/FrameEasing.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Kit/Pooling/CoroutineRoutine.h"
#include "Managed/EngineAPI/Math/Random.h"
#include "Managed/EngineAPI/YieldBase.h"

XELCOR_DEFINE_CLASS(Game::ColourCycler, GameScripts::kGameAssemblyName, "", "ColourCycler", OrvexEngine::MonoBehaviour)
{
    using Game::ColourCycler;
    c.Flags(kTypeAttributePublic);
    c.Field<&ColourCycler::targetColour>("targetColour");
    c.Field<&ColourCycler::currentColour>("currentColour");
    c.Field<&ColourCycler::interval>("interval");
    c.Field<&ColourCycler::speed>("speed");
    c.Field<&ColourCycler::colours>("colours");
    c.Field<&ColourCycler::weight>("weight");
    c.Field<&ColourCycler::running>("running");
    c.Constructor<&ColourCycler::_ctor>();
    c.Method<&ColourCycler::StartCycling>("StartCycling");
    c.Method<&ColourCycler::Update>("Update", kMethodPrivate);
}

namespace Game
{
using OrvexEngine::Color;

void ColourCycler::_ctor()
{
    // The palette starts empty and needs entries before StartCycling, as the first pass of
    // CycleSteps indexes it straight away.
    colours = System::Collections::Generic::List<Color>::New();
    weight = 1.0f;
}

void ColourCycler::StartCycling()
{
    // Must be set before the coroutine starts, because CycleSteps tests it before its first draw.
    running = true;
    StartCoroutine(Quillomar::Routine(CycleSteps(this)));
}

void ColourCycler::Update()
{
    if (running)
        currentColour = Color::Lerp(currentColour, targetColour, EaseFactor(speed));
}

XELCOR_ITERATOR xelcor::Iterator ColourCycler::CycleSteps(ColourCycler* cycler)
{
    // The flag is read again only after a wait, so clearing it lets the interval in progress run
    // out, while Update stops easing on its next call.
    while (cycler->running)
    {
        auto* palette = xelcor::NullCheck(cycler->colours);
        cycler->targetColour = palette->get_Item(OrvexEngine::Random::Range(0, palette->get_Count() - 1));
        co_yield reinterpret_cast<XelcorObject*>(xelcor::New<OrvexEngine::WaitForSeconds>(cycler->interval));
    }
}
}

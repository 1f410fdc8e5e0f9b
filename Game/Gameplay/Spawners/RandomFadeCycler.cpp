/*
 * Keeps a changing random subset of sprite faders lit. Start runs the first Cycle, and Update runs
 * another whenever the interval has passed. The chosen list links the methods: Cycle dims and
 * empties it, then adds each fader that PickUnchosen returns, and PickUnchosen reads it to avoid
 * drawing the same one again.
 */
#include "Game/Gameplay/Spawners/RandomFadeCycler.h"

#include <string>

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/Effects/SpriteTintFader.h"
#include "Game/Gameplay/GameNames.h"
#include "Managed/EngineAPI/Diagnostics/Debug.h"
#include "Managed/EngineAPI/Math/Random.h"
#include "Managed/EngineAPI/Time.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(Game::RandomFadeCycler, GameScripts::kGameAssemblyName, "", "RandomFadeCycler", OrvexEngine::MonoBehaviour)
{
    using Game::RandomFadeCycler;
    constexpr uint32_t kState = kFieldPublic | kFieldNotSerialized;
    c.Flags(kTypeAttributePublic);
    c.Field<&RandomFadeCycler::candidates>("candidates");
    c.Field<&RandomFadeCycler::chosen>("chosen", kState);
    c.Field<&RandomFadeCycler::lastCycleTime>("lastCycleTime", kState);
    c.Field<&RandomFadeCycler::cycleInterval>("cycleInterval");
    c.Field<&RandomFadeCycler::chosenCount>("chosenCount");
    c.Constructor<&RandomFadeCycler::_ctor>();
    c.Method<&RandomFadeCycler::Start>("Start", kMethodPrivate);
    c.Method<&RandomFadeCycler::Update>("Update", kMethodPrivate);
    c.Method<&RandomFadeCycler::Cycle>("Cycle");
    c.Method<&RandomFadeCycler::PickUnchosen>("PickUnchosen");
}

namespace Game
{
void RandomFadeCycler::_ctor() { chosen = FaderList::New(); }

void RandomFadeCycler::Update()
{
    // Measured from when the last cycle really ran, so a late frame delays the later cycles too:
    // after a cycle at 12 s with an interval of 3 s, the next comes on the first frame at or after
    // 15 s.
    if (OrvexEngine::Time::get_timeSinceLevelLoad() >= lastCycleTime + cycleInterval)
        Cycle();
}

void RandomFadeCycler::Cycle()
{
    using xelcor::NullCheck;
    FaderList* lit = NullCheck(chosen);
    // Dim before clearing, as the list is the record of which faders are lit.
    for (int32_t i = 0; i < lit->get_Count(); ++i)
        NullCheck(lit->get_Item(i))->Dim();
    lit->Clear();
    const int32_t available = NullCheck(candidates)->get_Count();
    if (chosenCount > available)
    {
        const std::string line = Names::kChosenCountClampedLog + std::to_string(available);
        OrvexEngine::Debug::LogWarning(reinterpret_cast<System::Object*>(System::String::FromUtf8(line.c_str())));
        // The lowered count is stored, so it stays lowered in later cycles even if candidates are
        // added, and the warning is not repeated each time.
        chosenCount = available;
    }
    for (int32_t i = 0; i < chosenCount; ++i)
    {
        // A list naming one marker twice runs out of unchosen ones early.
        SpriteTintFader* picked = PickUnchosen();
        if (picked == nullptr)
            break;
        // Added before the next draw, since PickUnchosen tests against this same list.
        lit->Add(picked);
        picked->Light();
    }
    lastCycleTime = OrvexEngine::Time::get_timeSinceLevelLoad();
}

SpriteTintFader* RandomFadeCycler::PickUnchosen()
{
    // The loop below redraws until it hits an unchosen fader, so it would never end without this
    // test. An empty candidate list also counts as all chosen and gives null.
    if (AllChosen())
        return nullptr;
    for (;;)
    {
        SpriteTintFader* drawn = candidates->get_Item(OrvexEngine::Random::Range(0, candidates->get_Count()));
        if (!chosen->Contains(drawn))
            return drawn;
    }
}

bool RandomFadeCycler::AllChosen()
{
    for (int32_t i = 0; i < xelcor::NullCheck(candidates)->get_Count(); ++i)
        if (!xelcor::NullCheck(chosen)->Contains(candidates->get_Item(i)))
            return false;
    return true;
}
}

/*
 * Creates two lists on construction, fills one at start-up and lets the space key point the second
 * field at the first list. After that both fields share one list, so a later change through either
 * shows in both.
 */
#include "Game/Gameplay/Diagnostics/ListFiller.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Managed/EngineAPI/Input.h"
#include "Managed/EngineAPI/Math/Random.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::ListFiller, GameScripts::kGameAssemblyName, "", "ListFiller", OrvexEngine::MonoBehaviour)
{
    using Game::ListFiller;
    c.Flags(kTypeAttributePublic);
    c.Field<&ListFiller::items>("items");
    c.Field<&ListFiller::snapshot>("snapshot");
    c.Field<&ListFiller::entry>("entry");
    c.Constructor<&ListFiller::_ctor>();
    c.Method<&ListFiller::Start>("Start", kMethodPrivate);
    c.Method<&ListFiller::Update>("Update", kMethodPrivate);
}

namespace Game
{
namespace
{
constexpr OrvexEngine::KeyCode kSpaceKey = OrvexEngine::KeyCode(32);
}

void ListFiller::_ctor()
{
    // Made here because Start adds to items without creating it.
    items = System::Collections::Generic::List<OrvexEngine::GameObject*>::New();
    snapshot = System::Collections::Generic::List<OrvexEngine::GameObject*>::New();
}

void ListFiller::Start()
{
    // The integer Range leaves out its upper bound, so n is 1 to 9, and the loop below runs n + 1
    // times: n = 1 adds two entries.
    const int32_t n = OrvexEngine::Random::Range(1, 10);
    for (int32_t i = 0; i <= n; ++i)
        xelcor::NullCheck(items)->Add(entry);
}

void ListFiller::Update()
{
    // True only in the frame the key goes down, so holding it does not repeat the assignment.
    if (OrvexEngine::Input::GetKeyDown(kSpaceKey))
        snapshot = items;
}
}

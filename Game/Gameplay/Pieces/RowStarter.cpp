/*
 * Sets off the chain of RandomSlot coroutines by starting the first slot's fill; the later slots
 * are started by the slot before them.
 */
#include "Game/Gameplay/Pieces/RowStarter.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/Pieces/RandomSlot.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(Game::RowStarter, GameScripts::kGameAssemblyName, "", "RowStarter", OrvexEngine::MonoBehaviour)
{
    c.Flags(kTypeAttributePublic);
    c.Field<&Game::RowStarter::firstSlot>("firstSlot");
    c.Method<&Game::RowStarter::Start>("Start", kMethodPrivate);
}

namespace Game
{
void RowStarter::Start()
{
    // The object and its RandomSlot are both required, so each goes through NullCheck before use.
    RandomSlot* slot = xelcor::NullCheck(xelcor::NullCheck(firstSlot)->GetComponent<RandomSlot>());
    slot->StartCoroutine(System::String::FromUtf8(Names::kFillSlotRoutine));
}
}

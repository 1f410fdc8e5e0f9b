/*
 * Brings a companion to the ship, with a tip beforehand and a message afterwards. ShowTipAndSummon
 * shows the tip if it can and always goes on to Summon, whose coroutine spawns the companion and
 * calls PlayArrivalMessage. That holds the input and starts WaitForMessage, which hands over to
 * the level controller and sets the companion going. The companionBrain field carries the
 * companion from one coroutine to the other, so WaitForMessage needs Arrive to have run.
 */
#include "Game/Gameplay/Level/CompanionArrival.h"

#include "Game/FrontEnd/ConversationPanel.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/Bosses/CompanionAction.h"
#include "Game/Gameplay/Bosses/CompanionBrain.h"
#include "Game/Gameplay/CoroutineWaits.h"
#include "Game/Gameplay/GameLog.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/GamePools.h"
#include "Game/Gameplay/Input/TouchInputController.h"
#include "Game/Gameplay/Level/LevelController.h"
#include "Managed/EngineAPI/Components/Sprite.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Math/Random.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/GC.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(Game::CompanionArrival, GameScripts::kGameAssemblyName, "", "CompanionArrival", OrvexEngine::MonoBehaviour)
{
    using Game::CompanionArrival;
    c.Flags(kTypeAttributePublic);
    c.Field<&CompanionArrival::messagePanel>("messagePanel");
    c.Field<&CompanionArrival::tipMessages>("tipMessages");
    c.Field<&CompanionArrival::tipPictures>("tipPictures");
    c.Field<&CompanionArrival::touchInput>("touchInput");
    c.Field<&CompanionArrival::levelController>("levelController");
    c.Field<&CompanionArrival::arrivalEffectPrefab>("arrivalEffectPrefab");
    c.Field<&CompanionArrival::companionPrefab>("companionPrefab");
    c.Field<&CompanionArrival::companionBrain>("companionBrain");
    c.Constructor<&CompanionArrival::_ctor>();
    c.Method<&CompanionArrival::ShowTipAndSummon>("ShowTipAndSummon");
    c.Method<&CompanionArrival::Summon>("Summon");
    c.Method<&CompanionArrival::PlayArrivalMessage>("PlayArrivalMessage");
    c.Method<&CompanionArrival::Arrive>("Arrive");
    c.Method<&CompanionArrival::WaitForMessage>("WaitForMessage");
}

namespace Game
{
namespace
{
using xelcor::NullCheck;

// The list must not be empty: the upper bound is excluded, so two entries give index 0 or 1, but
// none leaves no valid index.
template <typename T>
T RandomEntry(System::Collections::Generic::List<T>* list)
{
    return list->get_Item(OrvexEngine::Random::Range(0, list->get_Count()));
}

OrvexEngine::Transform* SpawnAtShip(const char* pool, OrvexEngine::Transform* prefab, OrvexEngine::Vector3 place)
{
    return PoolNamed(pool)->Spawn(NullCheck(prefab), place, prefab->get_rotation());
}
}

void CompanionArrival::_ctor()
{
    tipMessages = System::Collections::Generic::List<int32_t>::New();
    tipPictures = System::Collections::Generic::List<OrvexEngine::Sprite*>::New();
}

// Both lists are needed for a tip; if either is empty the fault is logged and the companion is
// summoned all the same.
void CompanionArrival::ShowTipAndSummon()
{
    if (NullCheck(tipMessages)->get_Count() == 0 || NullCheck(tipPictures)->get_Count() == 0)
        LogSceneFault("CompanionArrival: no tip messages or pictures; the companion comes without a tip");
    else
        ShowTip();
    Summon();
}

// Works once per filling of tipPictures: the list is emptied at the end, so a later
// ShowTipAndSummon takes the branch without a tip. The message and the picture are drawn
// independently of each other.
void CompanionArrival::ShowTip()
{
    ConversationPanel* panel = NullCheck(messagePanel);
    panel->get_gameObject()->SetActive(true);
    panel->conversationId = RandomEntry(tipMessages);
    panel->ResetConversation();
    panel->BeginConversation();
    panel->SetPortrait(RandomEntry(tipPictures));
    // The pictures not shown can then be freed.
    tipPictures->Clear();
    System::GC::Collect();
}

void CompanionArrival::Summon() { StartCoroutine(Arrive()); }

System::Collections::IEnumerator* CompanionArrival::Arrive() { return Routine(RunArrive(this)); }

XELCOR_ITERATOR xelcor::Iterator CompanionArrival::RunArrive(CompanionArrival* self)
{
    co_yield Waits::Seconds(1.0f);
    // Read after the wait, so the companion appears where the ship is now and not where it was
    // when summoned.
    const OrvexEngine::Vector3 place = NullCheck(NullCheck(self->levelController)->ship)->get_transform()->get_position();
    SpawnAtShip(Names::kSmokePool, self->arrivalEffectPrefab, place);
    OrvexEngine::Transform* companion = SpawnAtShip(Names::kCreaturePool, self->companionPrefab, place);
    self->companionBrain = NullCheck(companion)->GetComponent<CompanionBrain>();
    // Keeps the companion from chasing until its message is over; RunWaitForMessage sets it again.
    NullCheck(self->companionBrain)->chasing = false;
    co_yield Waits::Seconds(1.0f);
    self->PlayArrivalMessage();
}

// The hold flags are cleared along with the switch, so a finger still down does not count during
// the message. This class does not enable the input again itself.
void CompanionArrival::PlayArrivalMessage()
{
    TouchInputController* input = NullCheck(touchInput);
    input->touching = false;
    input->secondaryHeld = false;
    input->inputEnabled = false;
    NullCheck(messagePanel)->OpenConversation();
    StartCoroutine(WaitForMessage());
}

System::Collections::IEnumerator* CompanionArrival::WaitForMessage() { return Routine(RunWaitForMessage(this)); }

XELCOR_ITERATOR xelcor::Iterator CompanionArrival::RunWaitForMessage(CompanionArrival* self)
{
    while (!NullCheck(self->messagePanel)->isFinished)
        co_yield nullptr;
    // One more frame passes between the end of the message and the start of play.
    co_yield nullptr;
    NullCheck(self->levelController)->BeginPlay();
    CompanionBrain* brain = NullCheck(self->companionBrain);
    brain->chasing = true;
    // Play has begun and chasing is set before the first action starts. The virtual call runs the
    // version of Execute that belongs to the action's actual class.
    xelcor::CallVirtual<&CompanionAction::Execute>(NullCheck(NullCheck(brain->actions)->get_Item(CompanionBrain::kFirstAction)));
}
}

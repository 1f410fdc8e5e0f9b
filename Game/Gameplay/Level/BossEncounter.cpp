/*
 * Brings the main boss into a level through a chain of steps: BeginEncounter starts AppearRoutine,
 * which shows the boss and calls PlayIntroMessage; that starts WaitForMessage, which calls
 * BeginFight when the message is over. Setup has to run before the fight, as it takes the brain
 * that BeginFight and StopBoss use. The bossScene flag of the game data switches off both the
 * message in Start and the whole chain. StopBoss and LoadBossScene stand outside the chain and
 * serve the end of the fight.
 */
#include "Game/Gameplay/Level/BossEncounter.h"

#include "Game/FrontEnd/ConversationPanel.h"
#include "Game/FrontEnd/Conversations/ConversationSystem.h"
#include "Game/FrontEnd/MusicPlayer.h"
#include "Game/FrontEnd/RequiredGameData.h"
#include "Game/FrontEnd/SoundEffectsPlayer.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/Bosses/MainBossAction.h"
#include "Game/Gameplay/Bosses/MainBossBrain.h"
#include "Game/Gameplay/CoroutineWaits.h"
#include "Game/Gameplay/GameLog.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/GamePools.h"
#include "Game/Gameplay/Input/TouchInputController.h"
#include "Game/Gameplay/Level/LeavingLevel.h"
#include "Managed/EngineAPI/Components/AudioSource.h"
#include "Managed/EngineAPI/Components/Collider2D.h"
#include "Managed/EngineAPI/Components/Sprite.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Math/Random.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::BossEncounter, GameScripts::kGameAssemblyName, "", "BossEncounter", OrvexEngine::MonoBehaviour)
{
    using Game::BossEncounter;
    c.Flags(kTypeAttributePublic);
    c.Field<&BossEncounter::appearEffectPrefab>("appearEffectPrefab");
    c.Field<&BossEncounter::brain>("brain");
    c.Field<&BossEncounter::bossObject>("bossObject");
    c.Field<&BossEncounter::bossSpawnPoint>("bossSpawnPoint");
    c.Field<&BossEncounter::soundEffects>("soundEffects");
    c.Field<&BossEncounter::touchInput>("touchInput");
    c.Field<&BossEncounter::introIndex>("introIndex");
    c.Field<&BossEncounter::introIndexMin>("introIndexMin");
    c.Field<&BossEncounter::introIndexMax>("introIndexMax");
    c.Field<&BossEncounter::messageIds>("messageIds");
    c.Field<&BossEncounter::panel>("panel");
    c.Field<&BossEncounter::panelPicture>("panelPicture");
    c.Field<&BossEncounter::musicPlayer>("musicPlayer");
    c.Field<&BossEncounter::bossCollider>("bossCollider");
    c.Field<&BossEncounter::hideOnFight>("hideOnFight");
    c.Field<&BossEncounter::showOnFight>("showOnFight");
    c.Constructor<&BossEncounter::_ctor>();
    c.Method<&BossEncounter::Start>("Start", kMethodPrivate);
    c.Method<&BossEncounter::Setup>("Setup");
    c.Method<&BossEncounter::BeginEncounter>("BeginEncounter");
    c.Method<&BossEncounter::PlayIntroMessage>("PlayIntroMessage");
    c.Method<&BossEncounter::BeginFight>("BeginFight");
    c.Method<&BossEncounter::StopBoss>("StopBoss");
    c.Method<&BossEncounter::LoadBossScene>("LoadBossScene");
    c.Method<&BossEncounter::AppearRoutine>("AppearRoutine", kMethodPrivate);
    c.Method<&BossEncounter::WaitForMessage>("WaitForMessage", kMethodPrivate);
    c.Method<&BossEncounter::LoadBossSceneRoutine>("LoadBossSceneRoutine", kMethodPrivate);
}

namespace Game
{
namespace
{
using OrvexEngine::Vector3;

constexpr float kMainBossAppearDelay = 3.0f;
constexpr float kShownBeforeMessage = 1.0f;
// The appearing effect shows in front of the boss.
constexpr float kEffectNearer = -1.0f;
constexpr float kMusicFadeInRate = 2.0f;
constexpr float kMusicFadeOutRate = 5.0f;
// The conversations the level polls set this flag when they end.
constexpr int32_t kMessageFinishedFlag = 0;
}

void BossEncounter::_ctor()
{
    messageIds = System::Collections::Generic::List<int32_t>::New();
}

void BossEncounter::Start()
{
    introIndex = OrvexEngine::Random::Range(introIndexMin, introIndexMax);
    // Taken before the early return, so StopBoss has the collider in the boss scene too.
    bossCollider = xelcor::NullCheck(bossObject)->GetComponent<OrvexEngine::Collider2D>();
    if (RequiredGameData()->bossScene)
        return;
    ConversationPanel* messagePanel = xelcor::NullCheck(panel);
    System::Collections::Generic::List<int32_t>* ids = xelcor::NullCheck(messageIds);
    // The upper bound is excluded: three messages give an index of 0, 1 or 2. The list must hold
    // at least one message here, as an empty one has no entry 0.
    messagePanel->conversationId = ids->get_Item(OrvexEngine::Random::Range(0, ids->get_Count()));
    messagePanel->get_gameObject()->SetActive(true);
    messagePanel->BeginConversation();
    messagePanel->SetPortrait(panelPicture);
}

// The components can be taken from the hidden boss, since GetComponent on the object itself also
// works while it is inactive.
void BossEncounter::Setup()
{
    xelcor::NullCheck(bossObject)->SetActive(false);
    bossCollider = bossObject->GetComponent<OrvexEngine::Collider2D>();
    brain = bossObject->GetComponent<MainBossBrain>();
}

// Does nothing in the boss scene, where the arena controller places and starts the boss itself.
void BossEncounter::BeginEncounter()
{
    if (!RequiredGameData()->bossScene)
        StartCoroutine(AppearRoutine());
}

// Clearing the two hold flags matters as much as the switch: a finger down at this moment would
// otherwise still count as held during the message.
void BossEncounter::HoldInput()
{
    TouchInputController* input = xelcor::NullCheck(touchInput);
    input->inputEnabled = false;
    input->touching = false;
    input->secondaryHeld = false;
}

// Used both when the boss appears and when the fight begins. The place follows the boss: at (4, 2,
// 0) the effect goes to (4, 2, -1).
void BossEncounter::SpawnAppearEffect()
{
    OrvexEngine::Transform* effect = xelcor::NullCheck(appearEffectPrefab);
    const Vector3 at = Vector3::op_Addition(xelcor::NullCheck(bossObject)->get_transform()->get_position(), Vector3{0.0f, 0.0f, kEffectNearer});
    PoolNamed(Names::kSmokePool)->Spawn(effect, at, effect->get_rotation());
}

System::Collections::IEnumerator* BossEncounter::AppearRoutine()
{
    return Routine(RunAppear(this));
}

XELCOR_ITERATOR xelcor::Iterator BossEncounter::RunAppear(BossEncounter* self)
{
    co_yield Waits::Seconds(kMainBossAppearDelay);
    self->HoldInput();
    xelcor::NullCheck(self->soundEffects)->PlayEffect11();
    OrvexEngine::GameObject* boss = xelcor::NullCheck(self->bossObject);
    // The move comes before the effect, which reads the boss's position, and before the
    // activation, so the boss is first seen at its spawn point.
    boss->get_transform()->set_position(xelcor::NullCheck(self->bossSpawnPoint)->get_transform()->get_position());
    self->SpawnAppearEffect();
    boss->SetActive(true);
    co_yield Waits::Seconds(kShownBeforeMessage);
    self->PlayIntroMessage();
}

// Opens the message that Start has prepared on the panel. The wait runs in a coroutine of its own,
// so this returns at once.
void BossEncounter::PlayIntroMessage()
{
    xelcor::NullCheck(panel)->OpenConversation();
    StartCoroutine(WaitForMessage());
}

System::Collections::IEnumerator* BossEncounter::WaitForMessage()
{
    return Routine(RunWaitForMessage(this));
}

XELCOR_ITERATOR xelcor::Iterator BossEncounter::RunWaitForMessage(BossEncounter* self)
{
    // Polls the conversation system's flag, not the panel; the fight begins on the first frame
    // that finds it set.
    while (!ConversationSystem::GetBool(kMessageFinishedFlag))
        co_yield nullptr;
    self->BeginFight();
}

// Undoes HoldInput by enabling the input alone; the cleared hold flags stay clear until a new
// touch.
void BossEncounter::BeginFight()
{
    SpawnAppearEffect();
    xelcor::NullCheck(hideOnFight)->get_gameObject()->SetActive(false);
    xelcor::NullCheck(showOnFight)->get_gameObject()->SetActive(true);
    xelcor::NullCheck(touchInput)->inputEnabled = true;
    xelcor::NullCheck(bossCollider)->set_enabled(true);
    xelcor::NullCheck(brain)->StartFirstAction();
    MusicPlayer* music = xelcor::NullCheck(musicPlayer);
    xelcor::NullCheck(music->musicSource)->set_mute(false);
    // The track is chosen before the fade, so that the boss music is what fades in.
    music->SetTrack(Names::kBossMusicTrack);
    music->FadeIn(kMusicFadeInRate);
}

// Goes through the whole list because the coroutines belong to the separate actions, not to the
// brain. The boss object stays active, but without its collider it can no longer be hit.
void BossEncounter::StopBoss()
{
    LogInfo(Names::kBossStoppedLog);
    MainBossBrain::ActionList* actions = xelcor::NullCheck(xelcor::NullCheck(brain)->actions);
    for (int32_t i = 0; i < actions->get_Count(); ++i)
        xelcor::NullCheck(actions->get_Item(i))->StopAllCoroutines();
    xelcor::NullCheck(bossCollider)->set_enabled(false);
    xelcor::NullCheck(musicPlayer)->FadeOut(kMusicFadeOutRate);
}

void BossEncounter::LoadBossScene()
{
    GameDataManager* data = RequiredGameData();
    // Both flags change before the load starts; bossScene is what makes Start and BeginEncounter
    // hold back once the new scene runs.
    data->bossPending = false;
    data->bossScene = true;
    StartCoroutine(LoadBossSceneRoutine());
}

System::Collections::IEnumerator* BossEncounter::LoadBossSceneRoutine()
{
    return Routine(RunLoadBossScene());
}

// Uses no member of the encounter, so unlike the other routines it takes no self. The scene loads
// in the background and is let in only when ReadyToActivate agrees.
XELCOR_ITERATOR xelcor::Iterator BossEncounter::RunLoadBossScene()
{
    OrvexEngine::AsyncOperation* load = StartHeldLoad(System::String::FromUtf8(Names::kBossArenaScene));
    while (!ReadyToActivate(load))
        co_yield nullptr;
    load->set_allowSceneActivation(true);
}
}

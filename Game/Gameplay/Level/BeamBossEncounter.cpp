/*
 * Runs a boss fight from the arena message to the level's end. Setup has to come before the other
 * steps, since it creates the boss and collects the parts they use. Entering the arena stops the
 * ship and waits for the message, and OnShotEnteredArena then returns control and sets the boss
 * moving. OnBossDefeated shuts the fight down and starts the defeat coroutine, which waits in turn
 * for the boss's sound, the results, the coins and any running attack. EndLevelAsWon finally saves
 * the outcome and hands over to the arrival driver's departure.
 */
#include "Game/Gameplay/Level/BeamBossEncounter.h"

#include "Game/FrontEnd/ConversationPanel.h"
#include "Game/FrontEnd/Conversations/ConversationSystem.h"
#include "Game/FrontEnd/MusicPlayer.h"
#include "Game/FrontEnd/NamedRoutines.h"
#include "Game/FrontEnd/RequiredGameData.h"
#include "Game/FrontEnd/SoundEffectsPlayer.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/Effects/CollapseEffect.h"
#include "Game/Gameplay/Bosses/BeamBossAction.h"
#include "Game/Gameplay/Bosses/BeamBossArenaTrigger.h"
#include "Game/Gameplay/Bosses/BeamBossBrain.h"
#include "Game/Gameplay/Bosses/BeamBossSound.h"
#include "Game/Gameplay/Camera/CameraShake.h"
#include "Game/Gameplay/CoroutineWaits.h"
#include "Game/Gameplay/Display/ProgressBar.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/GamePools.h"
#include "Game/Gameplay/Input/TouchInputController.h"
#include "Game/Gameplay/Level/ArrivalDriver.h"
#include "Game/Gameplay/Level/LevelController.h"
#include "Game/Gameplay/Ship/ShipHealth.h"
#include "Managed/EngineAPI/Components/AudioSource.h"
#include "Managed/EngineAPI/Components/Camera.h"
#include "Managed/EngineAPI/Components/Collider2D.h"
#include "Managed/EngineAPI/Components/RectTransform.h"
#include "Managed/EngineAPI/Components/Sprite.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Math/Mathf.h"
#include "Managed/EngineAPI/Math/Random.h"
#include "Managed/EngineAPI/Time.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"

// The static iterators and private helpers are not registered here; the coroutine bodies are
// reached through the registered methods that return an enumerator.
XELCOR_DEFINE_CLASS(Game::BeamBossEncounter, GameScripts::kGameAssemblyName, "", "BeamBossEncounter", OrvexEngine::MonoBehaviour)
{
    using Game::BeamBossEncounter;
    c.Flags(kTypeAttributePublic);
    c.Field<&BeamBossEncounter::levelController>("levelController");
    c.Field<&BeamBossEncounter::bossPrefab>("bossPrefab");
    c.Field<&BeamBossEncounter::appearEffectPrefab>("appearEffectPrefab");
    c.Field<&BeamBossEncounter::coinPrefab>("coinPrefab");
    c.Field<&BeamBossEncounter::brain>("brain");
    c.Field<&BeamBossEncounter::bossInstance>("bossInstance");
    c.Field<&BeamBossEncounter::explosionPrefab>("explosionPrefab");
    c.Field<&BeamBossEncounter::soundEffects>("soundEffects");
    c.Field<&BeamBossEncounter::touchInput>("touchInput");
    c.Field<&BeamBossEncounter::introIndex>("introIndex");
    c.Field<&BeamBossEncounter::introIndexMin>("introIndexMin");
    c.Field<&BeamBossEncounter::introIndexMax>("introIndexMax");
    c.Field<&BeamBossEncounter::coinCount>("coinCount");
    c.Field<&BeamBossEncounter::messageIds>("messageIds");
    c.Field<&BeamBossEncounter::panel>("panel");
    c.Field<&BeamBossEncounter::panelPicture>("panelPicture");
    c.Field<&BeamBossEncounter::arenaTrigger>("arenaTrigger");
    c.Field<&BeamBossEncounter::musicPlayer>("musicPlayer");
    c.Field<&BeamBossEncounter::bossSound>("bossSound");
    c.Field<&BeamBossEncounter::bossCollider>("bossCollider");
    c.Field<&BeamBossEncounter::cameraShake>("cameraShake");
    c.Field<&BeamBossEncounter::healthBar>("healthBar");
    c.Field<&BeamBossEncounter::coinIndex>("coinIndex");
    c.Constructor<&BeamBossEncounter::_ctor>();
    c.Method<&BeamBossEncounter::Start>("Start", kMethodPrivate);
    c.Method<&BeamBossEncounter::Setup>("Setup");
    c.Method<&BeamBossEncounter::Appear>("Appear");
    c.Method<&BeamBossEncounter::OnShipEnteredArena>("OnShipEnteredArena");
    c.Method<&BeamBossEncounter::OnShotEnteredArena>("OnShotEnteredArena");
    c.Method<&BeamBossEncounter::OnBossDefeated>("OnBossDefeated");
    c.Method<&BeamBossEncounter::AppearRoutine>("AppearRoutine");
    c.Method<&BeamBossEncounter::WaitForMessage>("WaitForMessage");
    c.Method<&BeamBossEncounter::DefeatRoutine>("DefeatRoutine");
}

namespace Game
{
namespace
{
using OrvexEngine::AudioSource;
using OrvexEngine::GameObject;
using OrvexEngine::Mathf;
using OrvexEngine::Vector3;
using xelcor::NullCheck;

constexpr Vector3 kBossPlace{0.0f, 10.0f, 0.0f};
constexpr float kAppearDelay = 3.0f;
constexpr float kMusicFadeRate = 5.0f;
constexpr float kDepartureMusicFadeRate = 2.0f;
constexpr float kDefeatHumVolume = 1.0f;
constexpr float kDefeatHumPitch = 0.25f;
constexpr float kHumFadeRate = 2.0f;
constexpr float kHumLowestPitch = 0.05f;
constexpr float kAfterHumSeconds = 1.75f;
constexpr float kAfterResultsSeconds = 0.5f;
constexpr float kExplosionShake = 10.0f;
constexpr float kCoinGapSeconds = 0.005f;
constexpr float kLastWaitSeconds = 4.0f;

AudioSource* HumOf(SoundEffectsPlayer* sounds) { return NullCheck(NullCheck(sounds)->source15); }

void HideObjectOf(OrvexEngine::Component* part) { NullCheck(part)->get_gameObject()->SetActive(false); }
}

void BeamBossEncounter::_ctor()
{
    messageIds = System::Collections::Generic::List<int32_t>::New();
}

void BeamBossEncounter::Start()
{
    // The integer Range leaves out its upper bound: a minimum of 0 and a maximum of 3 give 0, 1 or
    // 2.
    introIndex = OrvexEngine::Random::Range(introIndexMin, introIndexMax);
    auto* ids = NullCheck(messageIds);
    ConversationPanel* messagePanel = NullCheck(panel);
    // The excluded upper bound makes the count itself the right limit, so three ids give an index
    // from 0 to 2. The list needs at least one id, because an empty one has no item 0 to fetch.
    // The id is stored before BeginConversation so that the panel begins on the drawn message.
    messagePanel->conversationId = ids->get_Item(OrvexEngine::Random::Range(0, ids->get_Count()));
    messagePanel->get_gameObject()->SetActive(true);
    messagePanel->BeginConversation();
    messagePanel->SetPortrait(panelPicture);
    // Fetched once and kept for ExplodeBoss. The component is not checked here, so a main camera
    // without a CameraShake raises only when the boss explodes.
    cameraShake = NullCheck(OrvexEngine::Camera::get_main())->GetComponent<CameraShake>();
}

void BeamBossEncounter::Setup()
{
    OrvexEngine::Component* prefab = NullCheck(bossPrefab);
    OrvexEngine::Object* made = OrvexEngine::Object::Instantiate(prefab->get_gameObject(), kBossPlace, prefab->get_transform()->get_rotation());
    // The copy comes back as a plain Object. Should it not be a GameObject, the cast gives null
    // and the check on the next line raises.
    bossInstance = xelcor::IsInstance<GameObject>(reinterpret_cast<XelcorObject*>(made));
    NullCheck(bossInstance)->SetActive(false);
    TakeBossParts(bossInstance);
}

// Depends on the prefab's layout: the arena trigger is found by its child's name, the boss sound
// by being on the first child, so reordering the children breaks the latter. The collider, brain,
// trigger and sound components are stored unchecked, and a missing one raises only where it is
// first used.
void BeamBossEncounter::TakeBossParts(GameObject* boss)
{
    bossCollider = boss->GetComponent<OrvexEngine::Collider2D>();
    brain = boss->GetComponent<BeamBossBrain>();
    OrvexEngine::Transform* root = boss->get_transform();
    arenaTrigger = NullCheck(root->Find(System::String::FromUtf8(Names::kArenaTriggerChild)))->GetComponent<BeamBossArenaTrigger>();
    bossSound = NullCheck(root->GetChild(0))->GetComponent<BeamBossSound>();
    ProgressBar* bar = NullCheck(boss->GetComponent<ProgressBar>());
    healthBar = bar->bar;
    NullCheck(healthBar)->get_gameObject()->SetActive(true);
    bar->Refresh();
}

void BeamBossEncounter::Appear()
{
    StartCoroutine(AppearRoutine());
}

System::Collections::IEnumerator* BeamBossEncounter::AppearRoutine() { return Routine(RunAppear(this)); }

XELCOR_ITERATOR xelcor::Iterator BeamBossEncounter::RunAppear(BeamBossEncounter* self)
{
    co_yield Waits::Seconds(kAppearDelay);
    NullCheck(self->soundEffects)->PlayEffect11();
    OrvexEngine::Transform* effect = NullCheck(self->appearEffectPrefab);
    const Vector3 place = NullCheck(self->bossInstance)->get_transform()->get_position();
    // The effect is placed at the boss's position with z one lower, so a boss still at (0, 10, 0)
    // gets it at (0, 10, -1). Reading the position works while the boss is inactive, and the boss
    // is shown only after the effect has been spawned.
    PoolNamed(Names::kSmokePool)->Spawn(effect, Vector3{place.x, place.y, place.z - 1.0f}, effect->get_rotation());
    self->bossInstance->SetActive(true);
}

void BeamBossEncounter::StopShipForMessage()
{
    TouchInputController* input = NullCheck(touchInput);
    // Turning the input off alone is not enough: touch handling is then inert and would not notice
    // a finger being lifted, so the held flags are cleared here as well.
    input->inputEnabled = false;
    input->touching = false;
    input->secondaryHeld = false;
}

void BeamBossEncounter::OnShipEnteredArena()
{
    StopShipForMessage();
    NullCheck(panel)->OpenConversation();
    StartCoroutine(WaitForMessage());
}

System::Collections::IEnumerator* BeamBossEncounter::WaitForMessage() { return Routine(RunWaitForMessage(this)); }

// Polls once a frame and then takes the same path as a shot entering the arena, so both ways into
// the fight give the same result.
XELCOR_ITERATOR xelcor::Iterator BeamBossEncounter::RunWaitForMessage(BeamBossEncounter* self)
{
    // Flag 0 is set when the shown message has been played to its end.
    while (!ConversationSystem::GetBool(0))
        co_yield nullptr;
    self->OnShotEnteredArena();
}

void BeamBossEncounter::OnShotEnteredArena()
{
    // Undoes the input stop made by StopShipForMessage. When a shot leads here without that stop,
    // the write changes nothing for a player already in control.
    NullCheck(touchInput)->inputEnabled = true;
    NullCheck(arenaTrigger)->armed = false;
    NullCheck(brain)->RunEscapeAction();
    MusicPlayer* music = NullCheck(musicPlayer);
    music->PlayIfEnabled();
    music->FadeIn(kMusicFadeRate);
    NullCheck(music->musicSource)->set_mute(false);
}

void BeamBossEncounter::OnBossDefeated()
{
    // The attacks run as coroutines on the action components themselves, so each action has to be
    // stopped individually; stopping coroutines on this object would not reach them.
    BeamBossBrain::ActionList* actions = NullCheck(NullCheck(brain)->actions);
    for (int32_t i = 0; i < actions->get_Count(); ++i)
        NullCheck(actions->get_Item(i))->StopAllCoroutines();
    NullCheck(bossCollider)->set_enabled(false);
    // RunDefeat waits until this sound's `running` flag is false, so the stop is requested before
    // that routine is started.
    NullCheck(bossSound)->Stop();
    NullCheck(musicPlayer)->FadeOut(kMusicFadeRate);
    StartRoutineByName(this, Names::kBeamBossDefeatRoutine);
}

System::Collections::IEnumerator* BeamBossEncounter::DefeatRoutine() { return Routine(RunDefeat(this)); }

XELCOR_ITERATOR xelcor::Iterator BeamBossEncounter::RunDefeat(BeamBossEncounter* self)
{
    // With the music off the hum stands in for it at the defeat.
    if (RequiredGameData()->musicOff)
    {
        AudioSource* hum = HumOf(self->soundEffects);
        hum->set_volume(kDefeatHumVolume);
        hum->set_pitch(kDefeatHumPitch);
        self->soundEffects->PlayEffect15();
    }
    // The fade belongs to this wait and has no length of its own: it lasts as long as the boss
    // sound reports running, and is skipped if the sound has already ended.
    while (NullCheck(self->bossSound)->running)
    {
        self->FadeHumWhileBossSounds();
        co_yield nullptr;
    }
    co_yield Waits::Seconds(kAfterHumSeconds);

    LevelController* level = NullCheck(self->levelController);
    NullCheck(level->resultsPanel)->get_gameObject()->SetActive(true);
    // The fade only approaches silence, so the hum is stopped outright before the next effect
    // plays.
    HumOf(self->soundEffects)->Stop();
    self->soundEffects->PlayEffect17();
    co_yield Waits::Seconds(kAfterResultsSeconds);

    self->ExplodeBoss();
    // The counter is a registered field rather than a local, so it keeps its value across the
    // yields and can be read from outside. A `coinCount` of 0 or less drops no coins and goes
    // straight on to the wait below.
    for (self->coinIndex = 0; self->coinIndex < self->coinCount; ++self->coinIndex)
    {
        self->SpawnCoin();
        co_yield Waits::Seconds(kCoinGapSeconds);
    }
    // Saving and departing are held back until the level controller reports no attack in progress.
    // The controller is looked up again on each pass.
    while (NullCheck(self->levelController)->attackRunning)
        co_yield nullptr;
    co_yield Waits::Seconds(kLastWaitSeconds);
    self->EndLevelAsWon();
}

void BeamBossEncounter::FadeHumWhileBossSounds()
{
    AudioSource* hum = HumOf(soundEffects);
    // With frames of 0.02 s the step is 0.04. From the starting values set for music off, the
    // volume goes 1, 0.96, 0.9216 and the pitch 0.25, 0.242, 0.2343, so the hum sinks as it fades.
    // The pitch heads for 0.05 rather than 0.
    const float step = kHumFadeRate * OrvexEngine::Time::get_deltaTime();
    hum->set_volume(Mathf::Lerp(hum->get_volume(), 0.0f, step));
    hum->set_pitch(Mathf::Lerp(hum->get_pitch(), kHumLowestPitch, step));
}

void BeamBossEncounter::ExplodeBoss()
{
    NullCheck(musicPlayer)->FadeIn(kMusicFadeRate);
    GameObject* boss = NullCheck(bossInstance);
    // The boss is hidden, not destroyed: its transform still gives the place for the explosion
    // here and for each coin afterwards.
    boss->SetActive(false);
    GameObject* explosion = NullCheck(explosionPrefab);
    OrvexEngine::Transform* spawned =
        PoolNamed(Names::kEffectsPool)->Spawn(explosion, boss->get_transform()->get_position(), explosion->get_transform()->get_rotation());
    // The explosion's swirl, when it has one, swallows the boss.
    if (OrvexEngine::Object::op_Implicit(spawned))
        if (auto* collapse = spawned->GetComponent<CollapseEffect>(); OrvexEngine::Object::op_Implicit(collapse))
            collapse->Begin();
    NullCheck(soundEffects)->PlayEffect16();
    NullCheck(cameraShake)->Shake(kExplosionShake);
}

void BeamBossEncounter::SpawnCoin()
{
    OrvexEngine::Transform* coin = NullCheck(coinPrefab);
    PoolNamed(Names::kCoinPool)->Spawn(coin, NullCheck(bossInstance)->get_transform()->get_position(), coin->get_rotation());
}

void BeamBossEncounter::EndLevelAsWon()
{
    LevelController* level = NullCheck(levelController);
    GameDataManager* data = RequiredGameData();
    data->beamBossDefeated = true;
    // The ship's remaining hit points are copied into the game data before Save, so that the saved
    // state carries them along with the defeat. `levelOver` is set after the save and before the
    // departure starts.
    data->currentHearts = NullCheck(NullCheck(level->ship)->GetComponent<ShipHealth>())->hitPoints;
    data->Save();
    data->levelOver = true;
    // From here the arrival driver flies the ship out and starts the level's leaving routine
    // itself; what follows only fades the music and clears the play display.
    NullCheck(level->arrivalDriver)->StartDeparture();
    NullCheck(musicPlayer)->FadeOut(kDepartureMusicFadeRate);
    NullCheck(level->playHudObject)->SetActive(false);
    HideObjectOf(level->hudPanelA);
    HideObjectOf(level->hudPanelB);
}
}

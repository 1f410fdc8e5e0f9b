/*
 * Runs the boss scene from its opening to the main boss's destruction. StartArena checks the
 * scene, mutes nothing it cannot bring back later, and starts ArenaSequence, a coroutine whose
 * stages wait on flags of other objects: the arrival driver's braking, the panel's isFinished and
 * the gauge. The gauge itself lives in the intro animator, and Gauge and SetGauge reach it by
 * field name. During the charging stage ChargeStep runs once a frame and clears sequenceRunning
 * when the gauge is full, which lets the coroutine go on. OnBossDestroyed is a separate entry for
 * the end of the fight.
 */
#include "Game/Gameplay/Level/BossArenaController.h"

#include <string>

#include "Game/FrontEnd/ConversationPanel.h"
#include "Game/FrontEnd/DirectionalMover.h"
#include "Game/FrontEnd/MusicPlayer.h"
#include "Game/FrontEnd/NamedOperations.h"
#include "Game/FrontEnd/NamedRoutines.h"
#include "Game/FrontEnd/RequiredGameData.h"
#include "Game/FrontEnd/SoundEffectsPlayer.h"
#include "Game/FrontEnd/Widgets/GroupVisibility.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/Bosses/ActionSupport.h"
#include "Game/Gameplay/Bosses/CompanionBrain.h"
#include "Game/Gameplay/Bosses/MainBossBrain.h"
#include "Game/Gameplay/Camera/CameraFollow.h"
#include "Game/Gameplay/Camera/CameraShake.h"
#include "Game/Gameplay/CoroutineWaits.h"
#include "Game/Gameplay/GameLog.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/GamePools.h"
#include "Game/Gameplay/Input/TouchInputController.h"
#include "Game/Gameplay/Level/ArrivalDriver.h"
#include "Game/Gameplay/Level/LevelController.h"
#include "Managed/EngineAPI/Components/AudioSource.h"
#include "Managed/EngineAPI/Components/Camera.h"
#include "Managed/EngineAPI/Components/Renderer.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Math/Color.h"
#include "Managed/EngineAPI/Math/Mathf.h"
#include "Managed/EngineAPI/Time.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"

// StartArena starts the sequence by name, so the name registered here for ArenaSequence must agree
// with Names::kArenaSequenceRoutine.
XELCOR_DEFINE_CLASS(Game::BossArenaController, GameScripts::kGameAssemblyName, "", "BossArenaController", OrvexEngine::MonoBehaviour)
{
    using Game::BossArenaController;
    c.Flags(kTypeAttributePublic);
    c.Field<&BossArenaController::musicPlayer>("musicPlayer");
    c.Field<&BossArenaController::touchInput>("touchInput");
    c.Field<&BossArenaController::introAnimator>("introAnimator");
    c.Field<&BossArenaController::chargeSensor>("chargeSensor");
    c.Field<&BossArenaController::arenaCamera>("arenaCamera");
    c.Field<&BossArenaController::cameraShake>("cameraShake");
    c.Field<&BossArenaController::cameraFollow>("cameraFollow");
    c.Field<&BossArenaController::soundEffects>("soundEffects");
    c.Field<&BossArenaController::arrivalEffectPrefab>("arrivalEffectPrefab");
    c.Field<&BossArenaController::explosionPrefab>("explosionPrefab");
    c.Field<&BossArenaController::companions>("companions");
    c.Field<&BossArenaController::chargeRate>("chargeRate");
    c.Field<&BossArenaController::mainBoss>("mainBoss");
    c.Field<&BossArenaController::panel>("panel");
    c.Field<&BossArenaController::revealGroup>("revealGroup");
    c.Field<&BossArenaController::markerSprites>("markerSprites");
    c.Field<&BossArenaController::markers>("markers");
    c.Field<&BossArenaController::finaleObject>("finaleObject");
    c.Field<&BossArenaController::levelController>("levelController");
    c.Field<&BossArenaController::arrivalDriver>("arrivalDriver");
    c.Field<&BossArenaController::shipTransform>("shipTransform");
    c.Field<&BossArenaController::sequenceRunning>("sequenceRunning");
    c.Field<&BossArenaController::chargeStarted>("chargeStarted");
    c.Field<&BossArenaController::companion2Shown>("companion2Shown");
    c.Field<&BossArenaController::companion3Shown>("companion3Shown");
    c.Field<&BossArenaController::companion4Shown>("companion4Shown");
    c.Constructor<&BossArenaController::_ctor>();
    c.Method<&BossArenaController::Start>("Start", kMethodPrivate);
    c.Method<&BossArenaController::StartArena>("StartArena");
    c.Method<&BossArenaController::OnBossDestroyed>("OnBossDestroyed");
    c.Method<&BossArenaController::ArenaSequence>("ArenaSequence", kMethodPrivate);
}

namespace Game
{
namespace
{
using OrvexEngine::Mathf;
using OrvexEngine::Time;
using OrvexEngine::Vector3;

constexpr int32_t kOpeningMessage = 39;
constexpr int32_t kBossMessage = 37;
// Shared by all the timed pauses of the sequence, so a change here shifts each of them.
constexpr float kPauseSeconds = 3.0f;
// The first companion bursts out this far below the ship, and away.
constexpr float kFirstCompanionDrop = 5.0f;
constexpr float kFirstCompanionSpeed = 2000.0f;
// The sensor charges the gauge while its flag is clear and its value below this.
constexpr float kChargingValue = -0.5f;
// The three thresholds must stay at or below kFullGauge: the charging loop ends there, and a
// companion with a higher one could stay hidden.
constexpr float kSecondCompanionAt = 0.85f;
constexpr float kThirdCompanionAt = 0.9f;
constexpr float kFourthCompanionAt = 0.95f;
// Each Lerp closes only a part of the remaining gap, so the gauge creeps towards 1 without having
// to reach it; 0.99 counts as full.
constexpr float kFullGauge = 0.99f;
constexpr float kDarkeningRate = 50.0f;
constexpr float kEmptyGauge = 0.01f;
constexpr float kBossShake = 20.0f;
constexpr float kArenaMusicFadeRate = 5.0f;
constexpr float kFightLateral = 15.0f;
constexpr float kMarkerFadeRate = 5.0f;
constexpr float kMarkerGoneAlpha = 0.01f;

// The inner check covers a missing component, the outer one a component that is not a
// MonoBehaviour, for which the cast gives null.
OrvexEngine::MonoBehaviour* ScriptOf(OrvexEngine::Component* component)
{
    return xelcor::NullCheck(xelcor::IsInstance<OrvexEngine::MonoBehaviour>(reinterpret_cast<XelcorObject*>(xelcor::NullCheck(component))));
}

// Checks both the player and its source, so callers use the result without a check of their own.
OrvexEngine::AudioSource* MusicSourceOf(MusicPlayer* player)
{
    return xelcor::NullCheck(xelcor::NullCheck(player)->musicSource);
}
}

void BossArenaController::_ctor()
{
    companions = System::Collections::Generic::List<CompanionBrain*>::New();
    markerSprites = System::Collections::Generic::List<OrvexEngine::SpriteRenderer*>::New();
}

// Hides the finale object, which the sequence shows again once the main boss's message is over.
void BossArenaController::Start()
{
    xelcor::NullCheck(finaleObject)->SetActive(false);
    TakeSceneReferences();
}

// The level controller may start the arena before the arena's own Start has run.
void BossArenaController::TakeSceneReferences()
{
    // Found through the touch input, so the arrival driver has to sit on the same game object.
    arrivalDriver = xelcor::NullCheck(touchInput)->GetComponent<ArrivalDriver>();
    shipTransform = ActionSupport::TaggedTransform(Names::kShipTag);
}

// The markers are collected first because SceneReady counts them. When it fails, the method
// returns before it has changed the input, the music or the panel.
void BossArenaController::StartArena()
{
    CollectMarkerSprites();
    if (!SceneReady())
        return;
    TakeSceneReferences();
    TouchInputController* input = touchInput;
    input->inputEnabled = true;
    // These two blocks outlast the sequence's own switching of the input, since SetInput leaves
    // them alone; they are lifted just before the fight.
    input->secondaryDisabled = true;
    input->powerBlocked = true;
    CallByName(xelcor::NullCheck(introAnimator), Names::kIntroPlayMethod);

    xelcor::NullCheck(musicPlayer)->SetTrack(Names::kBossMusicTrack);
    OrvexEngine::AudioSource* music = MusicSourceOf(musicPlayer);
    music->set_mute(false);
    music->get_gameObject()->SetActive(true);
    // The track plays from the start but silent and at pitch zero; ChargeStep then winds both up
    // and down with the player's charging.
    music->set_volume(0.0f);
    music->set_pitch(0.0f);
    music->Play();

    // The opening message is only prepared here; the sequence opens it once the ship has stopped.
    OpenPanel(kOpeningMessage);
    StartRoutineByName(this, Names::kArenaSequenceRoutine);
}

// The tag narrows the search and the name decides: an object with the tag but another name stays
// in markers and gives no sprite.
void BossArenaController::CollectMarkerSprites()
{
    markers = OrvexEngine::GameObject::FindGameObjectsWithTag(System::String::FromUtf8(Names::kArenaMarkerTag));
    const std::string wanted = Names::kArenaMarkerName;
    for (int32_t i = 0; i < markers->Length(); ++i)
    {
        OrvexEngine::GameObject* marker = markers->Data()[i];
        if (marker->get_name()->ToUtf8() == wanted)
            xelcor::NullCheck(markerSprites)->Add(marker->GetComponent<OrvexEngine::SpriteRenderer>());
    }
}

// Counts the companions that still exist, not the list's entries. With four entries of which one
// is null or destroyed the count is 3, so the result is false and the log says 3 of 4.
bool BossArenaController::SceneReady()
{
    int32_t companionCount = 0;
    for (int32_t i = 0; i < xelcor::NullCheck(companions)->get_Count(); ++i)
        companionCount += OrvexEngine::Object::op_Implicit(companions->get_Item(i)) ? 1 : 0;
    const int32_t markerCount = xelcor::NullCheck(markerSprites)->get_Count();
    if (companionCount >= kCompanionCount && markerCount >= kMarkerCount)
        return true;
    LogSceneFault(std::string(Names::kArenaNotReadyLog) + std::to_string(companionCount) + " of " + std::to_string(kCompanionCount) +
                  " companions, " + std::to_string(markerCount) + " of " + std::to_string(kMarkerCount) + " markers");
    return false;
}

// Touching and secondaryHeld are cleared when switching on as well as off, so a hold from before
// the switch does not carry over.
void BossArenaController::SetInput(bool enabled)
{
    TouchInputController* input = xelcor::NullCheck(touchInput);
    input->inputEnabled = enabled;
    input->touching = false;
    input->secondaryHeld = false;
}

// The id is set before BeginConversation, so that the conversation begun is the one asked for.
void BossArenaController::OpenPanel(int32_t conversationId)
{
    ConversationPanel* messagePanel = xelcor::NullCheck(panel);
    messagePanel->get_gameObject()->SetActive(true);
    messagePanel->conversationId = conversationId;
    messagePanel->BeginConversation();
}

// No copy of the gauge is kept in this class; each call reads the animator's field anew.
float BossArenaController::Gauge() { return FieldByName<float>(xelcor::NullCheck(introAnimator), Names::kIntroGaugeField); }

void BossArenaController::SetGauge(float value) { SetFieldByName(xelcor::NullCheck(introAnimator), Names::kIntroGaugeField, value); }

bool BossArenaController::Charging()
{
    OrvexEngine::MonoBehaviour* sensor = ScriptOf(chargeSensor);
    return !FieldByName<bool>(sensor, Names::kChargeSensorFlagField) && FieldByName<float>(sensor, Names::kChargeSensorValueField) < kChargingValue;
}

// One frame of charging or falling back. With chargeRate 0.5 and a frame of 0.02 s the step is
// 0.01: a gauge of 0.5 rises to 0.505 while charging and drops to 0.49 otherwise, as the fall uses
// twice the step.
void BossArenaController::ChargeStep()
{
    const float step = chargeRate * Time::get_deltaTime();
    OrvexEngine::AudioSource* music = MusicSourceOf(musicPlayer);
    const bool charging = Charging();
    SetGauge(Mathf::Lerp(Gauge(), charging ? 1.0f : 0.0f, charging ? step : 2.0f * step));
    // Volume and pitch use the single step both ways, so the music dies down more slowly than the
    // gauge falls. The volume heads for the stored music volume, not for 1.
    music->set_volume(Mathf::Lerp(music->get_volume(), charging ? RequiredGameData()->musicVolume : 0.0f, step));
    music->set_pitch(Mathf::Lerp(music->get_pitch(), charging ? 1.0f : 0.0f, step));
    // The checks read the gauge just written, and one long frame may pass several thresholds: a
    // jump from 0.84 to 0.96 reveals all three companions.
    ShowCompanionAt(1, companion2Shown, kSecondCompanionAt);
    ShowCompanionAt(2, companion3Shown, kThirdCompanionAt);
    ShowCompanionAt(3, companion4Shown, kFourthCompanionAt);
    // Tested after the companions, so the loop cannot end at full gauge with one of them still
    // hidden.
    if (Gauge() >= kFullGauge)
        sequenceRunning = false;
}

// The flag is the caller's own field, passed by reference. Once set it stays set, so a gauge that
// falls back and rises again does not reveal the companion twice.
void BossArenaController::ShowCompanionAt(int32_t index, bool& shown, float threshold)
{
    if (shown || Gauge() < threshold)
        return;
    shown = true;
    RevealCompanion(index);
}

// The companion appears where the scene has placed it. The first one does not come through here,
// because the sequence moves it below the ship.
void BossArenaController::RevealCompanion(int32_t index)
{
    CompanionBrain* companion = xelcor::NullCheck(companions->get_Item(index));
    SpawnArrivalEffect(companion->get_transform()->get_position());
    companion->get_gameObject()->SetActive(true);
}

void BossArenaController::SpawnArrivalEffect(Vector3 at)
{
    OrvexEngine::Transform* effect = xelcor::NullCheck(arrivalEffectPrefab);
    PoolNamed(Names::kSmokePool)->Spawn(effect, at, effect->get_rotation());
}

// Stops all companions before the main boss appears. FreeCompanions later clears disabled, but
// does not itself restore the speed or engaged.
void BossArenaController::HaltCompanions()
{
    for (int32_t i = 0; i < companions->get_Count(); ++i)
    {
        CompanionBrain* companion = xelcor::NullCheck(companions->get_Item(i));
        companion->engaged = false;
        xelcor::NullCheck(companion->mover)->speed = 0.0f;
        companion->disabled = true;
    }
}

// Ends the halt for the fight: each companion loses its sensor's influence and starts from its
// idle action, not chasing.
void BossArenaController::FreeCompanions()
{
    for (int32_t i = 0; i < companions->get_Count(); ++i)
    {
        CompanionBrain* companion = xelcor::NullCheck(companions->get_Item(i));
        companion->disabled = false;
        companion->chasing = false;
        OrvexEngine::Component* sensor =
            xelcor::NullCheck(companion->sensorObject)->get_transform()->GetComponent(System::String::FromUtf8(Names::kCompanionSensorClass));
        // The cast gives null when the sensor is absent or is no Behaviour; the companion is then
        // freed all the same.
        if (auto* sensorBehaviour = xelcor::IsInstance<OrvexEngine::Behaviour>(reinterpret_cast<XelcorObject*>(sensor)))
            sensorBehaviour->set_enabled(false);
        companion->RunIdleAction();
    }
}

// Only the alpha changes; the colour is read first so that each marker keeps its own tint.
void BossArenaController::TintMarkers(float alpha)
{
    for (int32_t i = 0; i < markerSprites->get_Count(); ++i)
    {
        OrvexEngine::SpriteRenderer* sprite = xelcor::NullCheck(markerSprites->get_Item(i));
        OrvexEngine::Color color = sprite->get_color();
        color.a = alpha;
        sprite->set_color(color);
    }
}

System::Collections::IEnumerator* BossArenaController::ArenaSequence()
{
    return Routine(RunArenaSequence(this));
}

// The body of the arena's coroutine. A yielded null resumes on the next frame, so each waiting
// loop tests its condition once a frame. It relies on SceneReady having passed, since it indexes
// the companions directly.
XELCOR_ITERATOR xelcor::Iterator BossArenaController::RunArenaSequence(BossArenaController* self)
{
    // Must be set before the charging loop below, which would otherwise be skipped.
    self->sequenceRunning = true;
    while (xelcor::NullCheck(self->arrivalDriver)->braking)
        co_yield nullptr;
    co_yield Waits::Seconds(kPauseSeconds);

    self->SetInput(false);
    // Read only now that the ship has come to rest, so the companion ends up right below it: a
    // ship at y 2 puts it at y -3.
    const Vector3 ship = xelcor::NullCheck(self->shipTransform)->get_position();
    const Vector3 below{ship.x, ship.y - kFirstCompanionDrop, ship.z};
    self->SpawnArrivalEffect(below);
    CompanionBrain* first = xelcor::NullCheck(self->companions->get_Item(0));
    // Moved while still inactive, so it is never seen at its old place.
    first->get_transform()->set_position(below);
    first->get_gameObject()->SetActive(true);
    ConversationPanel* panel = xelcor::NullCheck(self->panel);
    panel->OpenConversation();

    while (!panel->isFinished)
        co_yield nullptr;
    // Charging needs the player's finger, so the input returns before the loop. The first
    // companion has waited below the ship during the message and gets its speed only now.
    self->SetInput(true);
    self->chargeStarted = true;
    xelcor::NullCheck(first->mover)->speed = kFirstCompanionSpeed;

    while (self->sequenceRunning)
    {
        self->ChargeStep();
        co_yield nullptr;
    }
    // The last step may have ended a little above 0.99; this gives the pause one fixed value.
    self->SetGauge(kFullGauge);
    co_yield Waits::Seconds(kPauseSeconds);

    // From here the player has no control until the fight begins.
    self->touchInput->inputEnabled = false;
    MusicPlayer* music = xelcor::NullCheck(self->musicPlayer);
    music->FadeOut(kArenaMusicFadeRate);
    self->HaltCompanions();
    xelcor::NullCheck(self->arenaCamera)->set_backgroundColor(OrvexEngine::Color::get_black());

    while (self->Gauge() > kEmptyGauge)
    {
        self->SetGauge(Mathf::Lerp(self->Gauge(), 0.0f, kDarkeningRate * Time::get_deltaTime()));
        co_yield nullptr;
    }
    co_yield Waits::Seconds(kPauseSeconds);

    xelcor::NullCheck(self->cameraShake)->Shake(kBossShake);
    xelcor::NullCheck(self->soundEffects)->PlayEffect04();
    OrvexEngine::GameObject* boss = xelcor::NullCheck(self->mainBoss)->get_gameObject();
    // The boss takes the charge sensor's place before it is activated, and the effect then reads
    // that same position.
    boss->get_transform()->set_position(ScriptOf(self->chargeSensor)->get_transform()->get_position());
    boss->SetActive(true);
    self->SpawnArrivalEffect(boss->get_transform()->get_position());
    panel->get_gameObject()->SetActive(true);
    // The panel has already played the opening message, so it is reset before the boss's message
    // begins on it.
    panel->ResetConversation();
    self->OpenPanel(kBossMessage);
    co_yield Waits::Seconds(kPauseSeconds);

    self->SetInput(false);
    panel->OpenConversation();
    while (!panel->isFinished)
        co_yield nullptr;

    music->FadeIn(kArenaMusicFadeRate);
    xelcor::NullCheck(self->finaleObject)->SetActive(true);
    self->touchInput->inputEnabled = true;
    // Lifts the blocks that StartArena set; the player now has the full controls.
    self->touchInput->secondaryDisabled = false;
    self->touchInput->powerBlocked = false;
    CameraFollow* follow = xelcor::NullCheck(self->cameraFollow);
    follow->leftLateral = -kFightLateral;
    follow->rightLateral = kFightLateral;
    self->FreeCompanions();
    xelcor::NullCheck(self->revealGroup)->ShowAll();
    self->SetGauge(1.0f);
    float alpha = 1.0f;
    // At 60 frames a second each step takes a twelfth of the alpha, so the fade lasts 53 frames, a
    // little under a second.
    while (alpha > kMarkerGoneAlpha)
    {
        alpha = Mathf::Lerp(alpha, 0.0f, kMarkerFadeRate * Time::get_deltaTime());
        self->TintMarkers(alpha);
        co_yield nullptr;
    }
    // Comes after the fade, so the player can already move for that time before the boss acts.
    self->mainBoss->StartFirstAction();
}

void BossArenaController::OnBossDestroyed()
{
    GameDataManager* data = RequiredGameData();
    data->mainBossDefeats += 1;
    xelcor::NullCheck(cameraShake)->Shake(kBossShake);
    xelcor::NullCheck(soundEffects)->PlayEffect16();
    // A won boss scene starts a new game; the scores stay.
    data->ResetProgress();
    xelcor::NullCheck(levelController)->EndPlay();
    // The ship's departure, whose end in the boss scene loads the menu: without it the won scene
    // would never be left.
    xelcor::NullCheck(arrivalDriver)->StartDeparture();
    // The boss is switched off last, after its position has been used for the explosion.
    OrvexEngine::Transform* boss = xelcor::NullCheck(mainBoss)->get_transform();
    OrvexEngine::Transform* explosion = xelcor::NullCheck(explosionPrefab);
    PoolNamed(Names::kEffectsPool)->Spawn(explosion, boss->get_position(), explosion->get_rotation());
    boss->get_gameObject()->SetActive(false);
}
}

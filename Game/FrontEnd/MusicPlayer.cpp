/*
 * Controls the scene's music through one audio source that belongs to the game data object. Awake
 * or SetUp fetches that source, and the other music methods need it to be set. targetVolume is the
 * shared level that fades aim for, and fadeSpeed is read by the running fade each frame. A
 * finished fade-out leaves the source's object inactive, and FadeIn or PlayIfEnabled activates it
 * again. The two extra sources are independent of all this and ignore the music-off switch.
 */
#include "Game/FrontEnd/MusicPlayer.h"

#include "Game/FrontEnd/Audio/VolumeAndPitchFade.h"
#include "Game/FrontEnd/GameDataManager.h"
#include "Game/FrontEnd/RequiredGameData.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Managed/EngineAPI/Components/AudioClip.h"
#include "Managed/EngineAPI/Components/AudioSource.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Transform.h"

XELCOR_DEFINE_CLASS(Game::MusicPlayer, GameScripts::kGameAssemblyName, "", "MusicPlayer", OrvexEngine::MonoBehaviour)
{
    using Game::MusicPlayer;
    c.Flags(kTypeAttributePublic);
    c.Field<&MusicPlayer::worldTracks>("worldTracks");
    c.Field<&MusicPlayer::extraSourceA>("extraSourceA");
    c.Field<&MusicPlayer::extraSourceB>("extraSourceB");
    c.Field<&MusicPlayer::musicSource>("musicSource");
    c.Field<&MusicPlayer::targetVolume>("targetVolume");
    c.Field<&MusicPlayer::fadeSpeed>("fadeSpeed");
    c.Field<&MusicPlayer::keepPlaying>("keepPlaying");
    c.Field<&MusicPlayer::worldIndex>("worldIndex");
    c.Constructor<&MusicPlayer::_ctor>();
    c.Method<&MusicPlayer::Awake>("Awake", kMethodPrivate);
    c.Method<&MusicPlayer::SetUp>("SetUp");
    c.Method<&MusicPlayer::FadeIn>("FadeIn");
    c.Method<&MusicPlayer::FadeOut>("FadeOut");
    c.Method<&MusicPlayer::SelectWorldTrack>("SelectWorldTrack");
    c.Method<&MusicPlayer::SetTrack>("SetTrack");
    c.Method<&MusicPlayer::PlayIfEnabled>("PlayIfEnabled");
    c.Method<&MusicPlayer::SetVolume>("SetVolume");
    c.Method<&MusicPlayer::PlayExtraA>("PlayExtraA");
    c.Method<&MusicPlayer::PlayExtraB>("PlayExtraB");
    c.Method<&MusicPlayer::Notify>("Notify");
}

namespace Game
{
namespace
{
using OrvexEngine::AudioSource;

// The fades stop this close to their end and then snap to it.
constexpr float kFadeTolerance = 0.01f;
constexpr float kSetUpFadeSpeed = 2.0f;
constexpr int32_t kMusicSourceChild = 1;
constexpr int32_t kHighestWorldWithTrack = 5;
constexpr int32_t kWorldsPerTrack = 2;

// Wraps the native iterator in the managed enumerator that StartCoroutine expects; the iterator is
// moved into it.
void StartCoroutineOf(MusicPlayer* player, xelcor::Iterator steps)
{
    player->StartCoroutine(reinterpret_cast<System::Collections::IEnumerator*>(
        System::Collections::IteratorEnumerator::Create(std::move(steps))));
}
}

void MusicPlayer::_ctor()
{
    worldTracks = System::Collections::Generic::List<OrvexEngine::AudioClip*>::New();
    targetVolume = 1.0f;
}

void MusicPlayer::Awake()
{
    GameDataManager* manager = GameDataManager::instance;
    // Child index 1 exists only with two or more children. With fewer, or with no manager yet, the
    // source wired in the scene is kept.
    if (OrvexEngine::Object::op_Equality(manager, nullptr) || manager->get_transform()->get_childCount() <= kMusicSourceChild)
        return;
    TakeMusicSource(manager);
}

// Expects the second child to exist: Awake checks the count first, SetUp relies on it.
void MusicPlayer::TakeMusicSource(GameDataManager* data)
{
    OrvexEngine::Transform* child = data->get_transform()->GetChild(kMusicSourceChild);
    musicSource = xelcor::NullCheck(child)->get_gameObject()->GetComponent<AudioSource>();
}

void MusicPlayer::SetUp()
{
    GameDataManager* data = RequiredGameData();
    TakeMusicSource(data);
    // Leaving here keeps the earlier targetVolume, which is 1 after construction, but the source
    // has already been taken.
    if (data->musicOff || data->menuReturnFlag)
        return;
    targetVolume = data->musicVolume;
    if (!xelcor::NullCheck(musicSource)->get_isPlaying())
        FadeIn(kSetUpFadeSpeed);
}

void MusicPlayer::FadeIn(float speed)
{
    if (RequiredGameData()->musicOff)
        return;
    fadeSpeed = speed;
    // Both fades write the same volume and pitch every frame, so one left running would work
    // against the new one. This stops every coroutine on the player, so any other started on it
    // would end too.
    StopAllCoroutines();
    StartCoroutineOf(this, FadeInSteps(this));
}

void MusicPlayer::FadeOut(float speed)
{
    if (RequiredGameData()->musicOff || keepPlaying)
        return;
    fadeSpeed = speed;
    StopAllCoroutines();
    StartCoroutineOf(this, FadeOutSteps(this));
}

XELCOR_ITERATOR xelcor::Iterator MusicPlayer::FadeInSteps(MusicPlayer* player)
{
    AudioSource* source = xelcor::NullCheck(player->musicSource);
    // Silenced before Play, so the track is not heard at its old volume for a moment.
    source->set_volume(0.0f);
    source->set_pitch(0.0f);
    OrvexEngine::GameObject* owner = source->get_gameObject();
    // A finished fade-out switches this object off, and an inactive source cannot play.
    if (!owner->get_activeInHierarchy())
        owner->SetActive(true);
    if (!source->get_isPlaying())
        source->Play();
    player->PlayIfEnabled();
    // The target is read on every pass. At 0.8 the loop runs until the volume is above 0.79, then
    // snaps to 0.8. SetVolume during the fade puts the source on the new target at once, so the
    // loop ends and the pitch jumps to 1. A target of 0 skips the loop.
    while (source->get_volume() <= player->targetVolume - kFadeTolerance)
    {
        StepVolumeAndPitch(source, player->targetVolume, 1.0f, player->fadeSpeed);
        co_yield nullptr;
    }
    source->set_volume(player->targetVolume);
    source->set_pitch(1.0f);
}

XELCOR_ITERATOR xelcor::Iterator MusicPlayer::FadeOutSteps(MusicPlayer* player)
{
    AudioSource* source = xelcor::NullCheck(player->musicSource);
    // Starts from the target, not from the current volume, so a fade-out that interrupts a fade-in
    // first jumps to full level.
    source->set_volume(player->targetVolume);
    source->set_pitch(1.0f);
    while (source->get_volume() >= kFadeTolerance)
    {
        StepVolumeAndPitch(source, 0.0f, 0.0f, player->fadeSpeed);
        co_yield nullptr;
    }
    source->set_volume(0.0f);
    source->set_pitch(0.0f);
    source->Stop();
    source->get_gameObject()->SetActive(false);
}

void MusicPlayer::SelectWorldTrack()
{
    GameDataManager* data = RequiredGameData();
    if (data->musicOff)
    {
        xelcor::NullCheck(musicSource)->get_gameObject()->SetActive(false);
        return;
    }
    worldIndex = data->worldNumber;
    // Integer division pairs the worlds: 4 / 2 and 5 / 2 both give 2, so worldTracks needs three
    // entries. Outside 0 to 5 the clip stays, but the volume below is still applied.
    if (worldIndex >= 0 && worldIndex <= kHighestWorldWithTrack)
        xelcor::NullCheck(musicSource)->set_clip(xelcor::NullCheck(worldTracks)->get_Item(worldIndex / kWorldsPerTrack));
    targetVolume = data->musicVolume;
    xelcor::NullCheck(musicSource)->set_volume(targetVolume);
}

// Takes a direct list index, not a world number: worlds 4 and 5 use track 2. The source is left
// stopped, so the caller has to start it again.
void MusicPlayer::SetTrack(int32_t index)
{
    xelcor::NullCheck(musicSource)->Stop();
    musicSource->set_clip(xelcor::NullCheck(worldTracks)->get_Item(index));
}

void MusicPlayer::PlayIfEnabled()
{
    OrvexEngine::GameObject* owner = xelcor::NullCheck(musicSource)->get_gameObject();
    if (RequiredGameData()->musicOff)
    {
        owner->SetActive(false);
        return;
    }
    // Activation comes before Play because a source on an inactive object does not play.
    owner->SetActive(true);
    musicSource->Play();
}

void MusicPlayer::SetVolume(float volume)
{
    // Stored as well as applied, so later fades use the new level too.
    targetVolume = volume;
    xelcor::NullCheck(musicSource)->set_volume(volume);
}

void MusicPlayer::PlayExtraA()
{
    xelcor::NullCheck(extraSourceA)->Play();
}

void MusicPlayer::PlayExtraB()
{
    // Unlike extra source A, which is played as it stands, this one's object may be inactive
    // beforehand.
    xelcor::NullCheck(extraSourceB)->get_gameObject()->SetActive(true);
    extraSourceB->Play();
}
}

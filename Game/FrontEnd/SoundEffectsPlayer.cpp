/*
 * Plays the level's sound effects through small helpers that activate a source's object, set a
 * pitch where the effect wants one, and start it. Awake must come first: it finds the game data
 * that the level-ending check reads and supplies source18. The play methods fall into three
 * groups: refused while muted or while the level ends, refused only while muted, and played
 * unconditionally (effects 18 to 21). A new effect has to choose its group deliberately, since
 * each method makes its own check.
 */
#include "Game/FrontEnd/SoundEffectsPlayer.h"

#include "Game/FrontEnd/GameDataManager.h"
#include "Game/FrontEnd/RequiredGameData.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/GameNames.h"
#include "Managed/EngineAPI/Components/AudioSource.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Math/Random.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(Game::SoundEffectsPlayer, GameScripts::kGameAssemblyName, "", "SoundEffectsPlayer", OrvexEngine::MonoBehaviour)
{
    using Game::SoundEffectsPlayer;
    c.Flags(kTypeAttributePublic);
    c.Field<&SoundEffectsPlayer::source01>("source01");
    c.Field<&SoundEffectsPlayer::source02>("source02");
    c.Field<&SoundEffectsPlayer::source03>("source03");
    c.Field<&SoundEffectsPlayer::source04>("source04");
    c.Field<&SoundEffectsPlayer::source05>("source05");
    c.Field<&SoundEffectsPlayer::source06>("source06");
    c.Field<&SoundEffectsPlayer::source07>("source07");
    c.Field<&SoundEffectsPlayer::source08>("source08");
    c.Field<&SoundEffectsPlayer::source09>("source09");
    c.Field<&SoundEffectsPlayer::source10>("source10");
    c.Field<&SoundEffectsPlayer::source11>("source11");
    c.Field<&SoundEffectsPlayer::source12>("source12");
    c.Field<&SoundEffectsPlayer::source13>("source13");
    c.Field<&SoundEffectsPlayer::source14>("source14");
    c.Field<&SoundEffectsPlayer::source15>("source15");
    c.Field<&SoundEffectsPlayer::source16>("source16");
    c.Field<&SoundEffectsPlayer::source17>("source17");
    c.Field<&SoundEffectsPlayer::source18>("source18");
    c.Field<&SoundEffectsPlayer::source19>("source19");
    c.Field<&SoundEffectsPlayer::source20>("source20");
    c.Field<&SoundEffectsPlayer::source21>("source21");
    c.Field<&SoundEffectsPlayer::source22>("source22");
    c.Field<&SoundEffectsPlayer::basePitch>("basePitch");
    c.Field<&SoundEffectsPlayer::muted>("muted");
    c.Field<&SoundEffectsPlayer::gameData>("gameData");
    c.Method<&SoundEffectsPlayer::Awake>("Awake");
    c.Method<&SoundEffectsPlayer::PlayEffect01>("PlayEffect01");
    c.Method<&SoundEffectsPlayer::PlayEffect02>("PlayEffect02");
    c.Method<&SoundEffectsPlayer::PlayEffect03>("PlayEffect03");
    c.Method<&SoundEffectsPlayer::PlayEffect04>("PlayEffect04");
    c.Method<&SoundEffectsPlayer::PlayEffect05>("PlayEffect05");
    c.Method<&SoundEffectsPlayer::PlayEffect06>("PlayEffect06");
    c.Method<&SoundEffectsPlayer::PlayEffect07>("PlayEffect07");
    c.Method<&SoundEffectsPlayer::PlayEffect08>("PlayEffect08");
    c.Method<&SoundEffectsPlayer::PlayEffect09>("PlayEffect09");
    c.Method<&SoundEffectsPlayer::TryPlayEffect09>("TryPlayEffect09");
    c.Method<&SoundEffectsPlayer::PlayEffect10>("PlayEffect10");
    c.Method<&SoundEffectsPlayer::PlayEffect11>("PlayEffect11");
    c.Method<&SoundEffectsPlayer::PlayEffect12>("PlayEffect12");
    c.Method<&SoundEffectsPlayer::PlayEffect12Alt>("PlayEffect12Alt");
    c.Method<&SoundEffectsPlayer::PlayEffect13>("PlayEffect13");
    c.Method<&SoundEffectsPlayer::PlayEffect14>("PlayEffect14");
    c.Method<&SoundEffectsPlayer::PlayEffect15>("PlayEffect15");
    c.Method<&SoundEffectsPlayer::PlayEffect16>("PlayEffect16");
    c.Method<&SoundEffectsPlayer::PlayEffect17>("PlayEffect17");
    c.Method<&SoundEffectsPlayer::PlayEffect18>("PlayEffect18");
    c.Method<&SoundEffectsPlayer::PlayEffect19>("PlayEffect19");
    c.Method<&SoundEffectsPlayer::PlayEffect20>("PlayEffect20");
    c.Method<&SoundEffectsPlayer::PlayEffect21>("PlayEffect21");
    c.Method<&SoundEffectsPlayer::PlayEffect22>("PlayEffect22");
}

namespace Game
{
namespace
{
using OrvexEngine::AudioSource;

constexpr float kSource09Volume = 0.5f;

// Returns the source it was given, so a caller can activate and use it in one expression. The null
// check happens here, which is why the callers use the source afterwards without another.
AudioSource* Activated(AudioSource* source)
{
    xelcor::NullCheck(source)->get_gameObject()->SetActive(true);
    return source;
}

void PlayOn(AudioSource* source)
{
    // Activation precedes Play because a source on an inactive object does not play. The pitch is
    // left at whatever the source already has.
    Activated(source)->Play();
}

void PlayOnAtPitch(AudioSource* source, float pitch)
{
    // The pitch is set before the start, so the sound has it from its first moment. It stays on
    // the source until something sets it again.
    Activated(source)->set_pitch(pitch);
    source->Play();
}

// The pitch is drawn once the source is known and active, as the play's steps go.
void PlayOnAtRandomPitch(AudioSource* source, float lowest, float highest)
{
    Activated(source)->set_pitch(OrvexEngine::Random::Range(lowest, highest));
    source->Play();
}
}

void SoundEffectsPlayer::Awake()
{
    gameData = FindGameData();
    // Depends on the hierarchy: the source must sit on the first child of the game data object, so
    // reordering those children changes what effect 18 plays. A reference assigned to source18 in
    // the scene is overwritten.
    OrvexEngine::Transform* firstChild = xelcor::NullCheck(gameData)->get_transform()->GetChild(0);
    source18 = xelcor::NullCheck(firstChild)->get_gameObject()->GetComponent<AudioSource>();
    // Sets the volume to 0.5 outright, whatever value the source had before.
    xelcor::NullCheck(source09)->set_volume(kSource09Volume);
}

bool SoundEffectsPlayer::RefusesWhileMutedOrLevelEnding() const
{
    // While muted, the game data is not looked at, so a muted player passes this check even before
    // Awake has found it. Unmuted, it must already be there.
    return muted || xelcor::NullCheck(gameData)->levelEnding;
}

void SoundEffectsPlayer::PlayEffect01()
{
    if (RefusesWhileMutedOrLevelEnding())
        return;
    // The only effect tuned by basePitch, which shifts the whole range: a base of 0.2 gives
    // pitches from 0.8 to 1.1.
    PlayOnAtRandomPitch(source01, basePitch + 0.6f, basePitch + 0.9f);
}

void SoundEffectsPlayer::PlayEffect02()
{
    if (RefusesWhileMutedOrLevelEnding())
        return;
    PlayOnAtRandomPitch(source02, 0.75f, 1.0f);
}

void SoundEffectsPlayer::PlayEffect03()
{
    if (RefusesWhileMutedOrLevelEnding())
        return;
    PlayOn(source03);
}

void SoundEffectsPlayer::PlayEffect04()
{
    // Checks only the mute, so this effect is still heard while the level is ending. Effects 05,
    // 06, 07, 13, 14, 16 and 17 follow the same rule.
    if (RefusesWhileMuted())
        return;
    PlayOn(source04);
}

void SoundEffectsPlayer::PlayEffect05()
{
    if (RefusesWhileMuted())
        return;
    PlayOn(source05);
}

void SoundEffectsPlayer::PlayEffect06()
{
    if (RefusesWhileMuted())
        return;
    PlayOn(source06);
}

// The caller chooses the pitch, and it goes to the source as it is, without a range check.
void SoundEffectsPlayer::PlayEffect07(float pitch)
{
    if (RefusesWhileMuted())
        return;
    PlayOnAtPitch(source07, pitch);
}

void SoundEffectsPlayer::PlayEffect08()
{
    if (RefusesWhileMutedOrLevelEnding())
        return;
    PlayOn(source08);
}

void SoundEffectsPlayer::PlayEffect09()
{
    if (RefusesWhileMutedOrLevelEnding())
        return;
    // The range is centred on 1, so repeats vary to both sides of the source's normal pitch. The
    // volume was fixed in Awake.
    PlayOnAtRandomPitch(source09, 0.75f, 1.25f);
}

void SoundEffectsPlayer::TryPlayEffect09()
{
    if (RefusesWhileMutedOrLevelEnding())
        return;
    // PlayEffect09 makes the same check again, so both entry points refuse in exactly the same
    // cases.
    PlayEffect09();
}

void SoundEffectsPlayer::PlayEffect10()
{
    if (RefusesWhileMutedOrLevelEnding())
        return;
    PlayOn(source10);
}

void SoundEffectsPlayer::PlayEffect11()
{
    if (RefusesWhileMutedOrLevelEnding())
        return;
    PlayOnAtRandomPitch(source11, 0.5f, 1.25f);
}

void SoundEffectsPlayer::PlayEffect12()
{
    if (RefusesWhileMutedOrLevelEnding())
        return;
    // Draws a pitch below normal each time, so the effect sounds deeper than its recording.
    PlayOnAtRandomPitch(source12, 0.5f, 0.75f);
}

void SoundEffectsPlayer::PlayEffect12Alt()
{
    if (RefusesWhileMutedOrLevelEnding())
        return;
    // Shares source12 and the pitch range with PlayEffect12, so either one restarts a sound the
    // other began.
    PlayOnAtRandomPitch(source12, 0.5f, 0.75f);
}

void SoundEffectsPlayer::PlayEffect13()
{
    if (RefusesWhileMuted())
        return;
    PlayOn(source13);
}

void SoundEffectsPlayer::PlayEffect14()
{
    if (RefusesWhileMuted())
        return;
    PlayOn(source14);
}

void SoundEffectsPlayer::PlayEffect15()
{
    if (RefusesWhileMutedOrLevelEnding())
        return;
    PlayOn(source15);
}

// The mute check guards only the play and does not return early, because silencing source15 has to
// happen in both cases.
void SoundEffectsPlayer::PlayEffect16()
{
    if (!RefusesWhileMuted())
        PlayOn(source16);
    // Muting silences source15 without stopping it. No method of this class lifts the mute again,
    // so a later PlayEffect15 starts the source but stays silent.
    xelcor::NullCheck(source15)->set_mute(true);
}

void SoundEffectsPlayer::PlayEffect17()
{
    if (RefusesWhileMuted())
        return;
    PlayOn(source17);
}

// Has no check at all: effects 18 to 21 sound even while muted is set or the level is ending.
void SoundEffectsPlayer::PlayEffect18()
{
    PlayOn(source18);
}

void SoundEffectsPlayer::PlayEffect19()
{
    PlayOn(source19);
}

void SoundEffectsPlayer::PlayEffect20()
{
    // At most normal pitch and at least half of it, redrawn on each play.
    PlayOnAtRandomPitch(source20, 0.5f, 1.0f);
}

void SoundEffectsPlayer::PlayEffect21()
{
    PlayOn(source21);
}

void SoundEffectsPlayer::PlayEffect22()
{
    if (RefusesWhileMutedOrLevelEnding())
        return;
    PlayOn(source22);
}
}

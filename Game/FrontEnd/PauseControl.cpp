/*
 * Holds the pause state in one flag and moves the time scale, music mute, overlay and button
 * colour along with it. Start finds the sound players and the ship's health by tag, and the other
 * methods rely on those references. TogglePause switches in both directions, while OnDisable only
 * undoes a pause. The value in musicWasMuted has meaning only while paused is set.
 */
#include "Game/FrontEnd/PauseControl.h"

#include "Game/FrontEnd/MusicPlayer.h"
#include "Game/FrontEnd/NamedRoutines.h"
#include "Game/FrontEnd/SoundEffectsPlayer.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/GameNames.h"
#include "Managed/EngineAPI/Components/AudioSource.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Math/Color.h"
#include "Managed/EngineAPI/Time.h"
#include "Managed/EngineAPI/Transform.h"

XELCOR_DEFINE_CLASS(Game::PauseControl, GameScripts::kGameAssemblyName, "", "PauseControl", OrvexEngine::MonoBehaviour)
{
    using Game::PauseControl;
    c.Flags(kTypeAttributePublic);
    c.Field<&PauseControl::music>("music");
    c.Field<&PauseControl::sounds>("sounds");
    c.Field<&PauseControl::defendedTarget>("defendedTarget");
    c.Field<&PauseControl::pauseOverlay>("pauseOverlay");
    c.Field<&PauseControl::buttonGraphic>("buttonGraphic");
    c.Field<&PauseControl::paused>("paused");
    c.Field<&PauseControl::musicWasMuted>("musicWasMuted");
    c.Method<&PauseControl::Start>("Start", kMethodPrivate);
    c.Method<&PauseControl::TogglePause>("TogglePause");
    c.Method<&PauseControl::GiveUp>("GiveUp");
    c.Method<&PauseControl::OnDisable>("OnDisable", kMethodPrivate);
}

namespace Game
{
namespace
{
using OrvexEngine::GameObject;

// A tag that no active object carries fails here with a null reference, so callers can use the
// result directly.
GameObject* TaggedObject(const char* tag)
{
    return xelcor::NullCheck(GameObject::FindGameObjectWithTag(System::String::FromUtf8(tag)));
}
}

void PauseControl::Start()
{
    paused = false;
    xelcor::NullCheck(pauseOverlay)->SetActive(false);
    GameObject* soundObject = TaggedObject(Names::kSoundObject);
    sounds = soundObject->GetComponent<SoundEffectsPlayer>();
    music = soundObject->GetComponent<MusicPlayer>();
    OrvexEngine::Component* health = TaggedObject(Names::kShipTag)->get_transform()->GetComponent(System::String::FromUtf8(Names::kShipHealthClass));
    defendedTarget = xelcor::IsInstance<OrvexEngine::MonoBehaviour>(reinterpret_cast<XelcorObject*>(health));
}

// The scene's end disables the controls too, when the music and the overlay may have gone before
// them: only what is still there is given back. A hide is no press, so it does not click.
void PauseControl::OnDisable()
{
    using OrvexEngine::Object;
    // Without a pause there is nothing to give back, and a mute the player chose or a time scale
    // set elsewhere stays untouched.
    if (!paused)
        return;
    paused = false;
    OrvexEngine::Time::set_timeScale(1.0f);
    // op_Implicit is the engine's own test, false for a destroyed object as well as for null,
    // which a plain pointer comparison would miss.
    if (!musicWasMuted && Object::op_Implicit(music) && Object::op_Implicit(music->musicSource))
        music->musicSource->set_mute(false);
    if (Object::op_Implicit(pauseOverlay))
        pauseOverlay->SetActive(false);
    if (Object::op_Implicit(buttonGraphic))
        buttonGraphic->set_color(OrvexEngine::Color::get_white());
}

void PauseControl::TogglePause()
{
    // Resolved before any state changes, so missing music fails with time and flags as they were.
    OrvexEngine::AudioSource* musicSource = xelcor::NullCheck(xelcor::NullCheck(music)->musicSource);
    if (paused)
    {
        paused = false;
        OrvexEngine::Time::set_timeScale(1.0f);
        if (!musicWasMuted)
            musicSource->set_mute(false);
        xelcor::NullCheck(pauseOverlay)->SetActive(false);
        xelcor::NullCheck(buttonGraphic)->set_color(OrvexEngine::Color::get_white());
        xelcor::NullCheck(sounds)->PlayEffect21();
        return;
    }
    xelcor::NullCheck(sounds)->PlayEffect21();
    paused = true;
    OrvexEngine::Time::set_timeScale(0.0f);
    // The mute has to be read before it is set; in the other order this would record the pause's
    // own mute, and resuming would leave the music silent.
    musicWasMuted = musicSource->get_mute();
    musicSource->set_mute(true);
    xelcor::NullCheck(pauseOverlay)->SetActive(true);
    xelcor::NullCheck(buttonGraphic)->set_color(OrvexEngine::Color::get_black());
}

void PauseControl::GiveUp()
{
    // This flips the state and does not force a pause: pressed during play it freezes time,
    // pressed while paused it resumes before the damage is dealt.
    TogglePause();
    CallByName(defendedTarget, Names::kTakeDamageMethod, kGiveUpDamage);
}
}

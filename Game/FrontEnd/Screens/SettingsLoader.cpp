/*
 * Runs the settings screen around one shared GameDataManager, which the methods that need it fetch
 * anew through RequiredGameData. Start copies stored values into the controls and starts the
 * coroutine that loads the menu scene; from then on the handlers carry changes the other way, from
 * control to game data. The field transitionDone joins the two halves: OnTransitionDone sets it,
 * and LoadMenuSteps polls it once a frame before it lets the loaded scene activate.
 */
#include "Game/FrontEnd/Screens/SettingsLoader.h"

#include "Game/FrontEnd/GameDataManager.h"
#include "Game/FrontEnd/RequiredGameData.h"
#include "Game/FrontEnd/Screens/HeldSceneLoad.h"
#include "Game/FrontEnd/ShownObjects.h"
#include "Game/Gameplay/CoroutineWaits.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Managed/UIEventsControls/Controls/Selectable.h"
#include "Managed/UIEventsControls/Controls/Slider.h"
#include "Managed/UIGraphicsLayout/Images/Image.h"
#include "Managed/UIGraphicsLayout/Text/Text.h"
#include "Platform/Xelcor/ClassLibrary/System/GC.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

// The strings are the names the managed side knows these members by, so renaming a C++ member
// leaves its registered name as it was. LoadMenuSteps is not registered; it is reached through
// LoadMenuRoutine.
XELCOR_DEFINE_CLASS(Game::SettingsLoader, GameScripts::kGameAssemblyName, "", "SettingsLoader", OrvexEngine::MonoBehaviour)
{
    using Game::SettingsLoader;
    c.Flags(kTypeAttributePublic);
    c.Field<&SettingsLoader::loadingCover>("loadingCover");
    c.Field<&SettingsLoader::musicToggleImage>("musicToggleImage");
    c.Field<&SettingsLoader::contactToggleImage>("contactToggleImage");
    c.Field<&SettingsLoader::valueLabelA>("valueLabelA");
    c.Field<&SettingsLoader::volumeLabel>("volumeLabel");
    c.Field<&SettingsLoader::valueLabelB>("valueLabelB");
    c.Field<&SettingsLoader::valueSliderA>("valueSliderA");
    c.Field<&SettingsLoader::volumeSlider>("volumeSlider");
    c.Field<&SettingsLoader::valueSliderB>("valueSliderB");
    c.Field<&SettingsLoader::transitionDone>("transitionDone");
    c.Method<&SettingsLoader::Start>("Start", kMethodPrivate);
    c.Method<&SettingsLoader::OnSliderAChanged>("OnSliderAChanged");
    c.Method<&SettingsLoader::OnVolumeChanged>("OnVolumeChanged");
    c.Method<&SettingsLoader::OnSliderBChanged>("OnSliderBChanged");
    c.Method<&SettingsLoader::ToggleContactDamage>("ToggleContactDamage");
    c.Method<&SettingsLoader::ToggleMusic>("ToggleMusic");
    c.Method<&SettingsLoader::OnTransitionDone>("OnTransitionDone");
    c.Method<&SettingsLoader::HideCover>("HideCover");
    c.Method<&SettingsLoader::LoadMenuRoutine>("LoadMenuRoutine");
}

namespace Game
{
namespace
{
using OrvexEngine::Color;
using System::String;

void ShowSetState(OrvexEngine::UI::Selectable* toggle, bool set)
{
    const Color red{1.0f, 0.0f, 0.0f, 1.0f};
    const Color white{1.0f, 1.0f, 1.0f, 1.0f};
    xelcor::NullCheck(xelcor::NullCheck(toggle)->get_image())->set_color(set ? red : white);
}

// V decides how the number reads, because the boxed value formats itself: an int32_t of 3 behind
// "Speed " gives "Speed 3", while a float may also show a fraction.
template <typename V>
void ShowLabel(OrvexEngine::UI::Text* label, const char* prefix, V value)
{
    xelcor::NullCheck(label)->set_text(String::Concat(String::FromUtf8(prefix), System::Boxed(value)));
}

float ValueOf(OrvexEngine::UI::Slider* slider)
{
    return xelcor::NullCheck(slider)->get_value();
}
}

void SettingsLoader::Start()
{
    GameDataManager* data = RequiredGameData();
    // Both sliders are set before the labels are written, since ShowLabel below takes its numbers
    // from the sliders and not from the game data.
    xelcor::NullCheck(volumeSlider)->set_value(data->musicVolume);
    xelcor::NullCheck(valueSliderB)->set_value(float(data->secondOptionValue));
    ShowLabel(valueLabelA, kSliderAPrefix, int32_t(ValueOf(valueSliderA)));
    ShowLabel(volumeLabel, kVolumePrefix, ValueOf(volumeSlider));
    ShowLabel(valueLabelB, kSliderBPrefix, ValueOf(valueSliderB));
    StartCoroutine(LoadMenuRoutine());
    ShowSetState(musicToggleImage, data->musicOff);
    ShowSetState(contactToggleImage, data->noContactDamage);
}

void SettingsLoader::OnSliderAChanged()
{
    GameDataManager* data = RequiredGameData();
    // The cast drops the fraction, so 3.7 is stored as 3, and the label is then built from the
    // stored number rather than from the slider.
    data->optionValue = int32_t(ValueOf(valueSliderA));
    ShowLabel(valueLabelA, kSliderAPrefix, data->optionValue);
}

void SettingsLoader::OnVolumeChanged()
{
    const float volume = ValueOf(volumeSlider);
    ShowLabel(volumeLabel, kVolumePrefix, volume);
    GameDataManager* data = RequiredGameData();
    data->musicVolume = volume;
    data->Save();
}

void SettingsLoader::OnSliderBChanged()
{
    const float value = ValueOf(valueSliderB);
    ShowLabel(valueLabelB, kSliderBPrefix, value);
    GameDataManager* data = RequiredGameData();
    // Stored as a whole number: 2.9 becomes 2, and the next Start puts the slider at 2.0.
    data->secondOptionValue = int32_t(value);
    data->Save();
}

void SettingsLoader::ToggleContactDamage()
{
    GameDataManager* data = RequiredGameData();
    data->noContactDamage = !data->noContactDamage;
    ShowSetState(contactToggleImage, data->noContactDamage);
    data->Save();
}

void SettingsLoader::ToggleMusic()
{
    // The flag is inverted, with true meaning no music, so the toggle turns red when music is off.
    // No audio source is touched here; TitleScreenController::Begin reads the flag and mutes its
    // player.
    GameDataManager* data = RequiredGameData();
    data->musicOff = !data->musicOff;
    ShowSetState(musicToggleImage, data->musicOff);
    data->Save();
}

void SettingsLoader::OnTransitionDone()
{
    GameDataManager* data = RequiredGameData();
    data->inGameFlag = false;
    data->returningToMenu = true;
    // Set even when no boss was fought: a TitleScreenController that begins with this flag set
    // takes its return branch and skips the first-opening one.
    data->returnFromBossScene = true;
    transitionDone = true;
}

void SettingsLoader::HideCover()
{
    SetObjectShown(loadingCover, false);
    System::GC::Collect();
}

System::Collections::IEnumerator* SettingsLoader::LoadMenuRoutine()
{
    return Routine(LoadMenuSteps(this));
}

// Loading starts with the screen, so the player's time here hides the wait. If OnTransitionDone
// comes before the load has finished, transitionDone simply stays true and the last loop ends at
// once. That loop has no time limit: until the flag is set, the scene stays held.
XELCOR_ITERATOR xelcor::Iterator SettingsLoader::LoadMenuSteps(SettingsLoader* screen)
{
    OrvexEngine::AsyncOperation* operation = HeldSceneLoad::Start(Names::kMenuScene);
    float progress = 0.0f;
    while (HeldSceneLoad::StillLoading(operation, progress))
        co_yield nullptr;
    co_yield Waits::Seconds(HeldSceneLoad::kSettleSeconds);
    SetObjectShown(screen->loadingCover, true);
    while (!screen->transitionDone)
        co_yield nullptr;
    operation->set_allowSceneActivation(true);
}
}

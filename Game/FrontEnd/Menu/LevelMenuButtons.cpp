/*
 * Compares a pressed button's name with the known ones and runs the matching branch, then plays
 * the click whatever the name was. The reward, continue and offer branches all hide the menu and
 * fade out the music. Reward and offer also start the same routine on the reward chooser and
 * differ in where the reward's kind comes from. A preview plays the click alone.
 */
#include "Game/FrontEnd/Menu/LevelMenuButtons.h"

#include "Game/FrontEnd/GameDataManager.h"
#include "Game/FrontEnd/Menu/RewardChooser.h"
#include "Game/FrontEnd/MusicPlayer.h"
#include "Game/FrontEnd/NamedRoutines.h"
#include "Game/FrontEnd/RequiredGameData.h"
#include "Game/FrontEnd/ShownObjects.h"
#include "Game/FrontEnd/Widgets/ExpandingPanel.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Managed/EngineAPI/Components/AudioSource.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(Game::LevelMenuButtons, GameScripts::kGameAssemblyName, "", "LevelMenuButtons", OrvexEngine::MonoBehaviour)
{
    using Game::LevelMenuButtons;
    c.Flags(kTypeAttributePublic);
    c.Field<&LevelMenuButtons::menuPartA>("menuPartA");
    c.Field<&LevelMenuButtons::menuPartB>("menuPartB");
    c.Field<&LevelMenuButtons::menuPartC>("menuPartC");
    c.Field<&LevelMenuButtons::menuPartD>("menuPartD");
    c.Field<&LevelMenuButtons::expandingPanel>("expandingPanel");
    c.Field<&LevelMenuButtons::clickSound>("clickSound");
    c.Field<&LevelMenuButtons::music>("music");
    c.Field<&LevelMenuButtons::extraPanel>("extraPanel");
    c.Field<&LevelMenuButtons::rewardChooser>("rewardChooser");
    c.Method<&LevelMenuButtons::OnButton>("OnButton");
    c.Method<&LevelMenuButtons::OnButtonPreview>("OnButtonPreview");
}

namespace Game
{
namespace
{
bool Named(System::String* name, const char* literal)
{
    // Compares contents, not references. A null name equals none of the literals, so OnButton
    // would then only play the click.
    return System::String::Equals(name, System::String::FromUtf8(literal));
}
}

void LevelMenuButtons::OnButton(System::String* name)
{
    if (Named(name, Names::kRewardButton))
    {
        HideMenu();
        // The choice is made before the routine starts, just as the offer branch sets rewardKind
        // before starting the same routine.
        xelcor::NullCheck(rewardChooser)->ChooseReward();
        StartRoutineByName(rewardChooser, Names::kRewardRoutine);
        xelcor::NullCheck(music)->FadeOut(kMusicFadeSpeed);
    }
    if (Named(name, Names::kContinueButton))
    {
        RequiredGameData()->levelFlagA = true;
        HideMenu();
        xelcor::NullCheck(music)->FadeOut(kMusicFadeSpeed);
    }
    // The menu stays up and the music plays on behind the extra panel.
    if (Named(name, Names::kExtraButton))
        xelcor::NullCheck(extraPanel)->SetActive(true);
    if (Named(name, Names::kOfferButton))
    {
        GameDataManager* data = RequiredGameData();
        data->progressFlagB = true;
        // The kind is taken from the game data here, so ChooseReward is not called. This null
        // check also covers the routine start below.
        xelcor::NullCheck(rewardChooser)->rewardKind = data->offerSlotA;
        StartRoutineByName(rewardChooser, Names::kRewardRoutine);
        HideMenu();
        xelcor::NullCheck(music)->FadeOut(kMusicFadeSpeed);
    }
    PlayClick();
}

void LevelMenuButtons::OnButtonPreview(System::String*)
{
    PlayClick();
}

void LevelMenuButtons::HideMenu()
{
    xelcor::NullCheck(expandingPanel)->Open(OrvexEngine::Vector3{0.0f, 0.0f, 0.0f}, 0.0f);
    // These four parts are hidden as a set, so a further menu part has to join this list to
    // disappear with them.
    for (OrvexEngine::Component* part : {menuPartA, menuPartB, menuPartC, menuPartD})
        SetObjectShown(part, false);
}

void LevelMenuButtons::PlayClick()
{
    OrvexEngine::AudioSource* click = xelcor::NullCheck(clickSound);
    // A source on an inactive object does not play, so the object is activated before Play. It is
    // left active afterwards.
    click->get_gameObject()->SetActive(true);
    click->Play();
}
}

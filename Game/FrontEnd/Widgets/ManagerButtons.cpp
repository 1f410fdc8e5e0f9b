/*
 * Connects scene buttons to the shared game data. RefreshTarget copies one flag of that data into
 * the target's active state, the scene methods go through SaveAndLoad, and both choices go through
 * Choose, which records the option and hides the target.
 */
#include "Game/FrontEnd/Widgets/ManagerButtons.h"

#include "Game/FrontEnd/RequiredGameData.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/GameNames.h"
#include "Managed/EngineAPI/SceneManagement/SceneManager.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(Game::ManagerButtons, GameScripts::kGameAssemblyName, "", "ManagerButtons", OrvexEngine::MonoBehaviour)
{
    using Game::ManagerButtons;
    c.Flags(kTypeAttributePublic);
    c.Field<&ManagerButtons::target>("target");
    c.Method<&ManagerButtons::RefreshTarget>("RefreshTarget");
    c.Method<&ManagerButtons::PlaySceneA>("PlaySceneA");
    c.Method<&ManagerButtons::PlaySceneB>("PlaySceneB");
    c.Method<&ManagerButtons::ChooseFirst>("ChooseFirst");
    c.Method<&ManagerButtons::ChooseSecond>("ChooseSecond");
}

namespace Game
{
namespace
{
// Saving comes first so that changes held in the game data, such as an option just chosen, are
// handed to Save before the scene change is requested.
void SaveAndLoad(const char* scene)
{
    RequiredGameData()->Save();
    OrvexEngine::SceneManagement::SceneManager::LoadScene(System::String::FromUtf8(scene));
}
}

void ManagerButtons::RefreshTarget()
{
    // The flag is sampled at the call, so a later change of levelFromMap shows on the target after
    // another RefreshTarget.
    xelcor::NullCheck(target)->SetActive(RequiredGameData()->levelFromMap);
}

void ManagerButtons::PlaySceneA() { SaveAndLoad(Names::kTitleScene); }
void ManagerButtons::PlaySceneB() { SaveAndLoad(Names::kMapScene); }
void ManagerButtons::ChooseFirst() { Choose(false); }
void ManagerButtons::ChooseSecond() { Choose(true); }

void ManagerButtons::Choose(bool second)
{
    // False stands for the first option and true for the second. The choice is stored before the
    // target is checked, so it is kept even when no target is set, and it is not saved here.
    RequiredGameData()->optionChoice = second;
    xelcor::NullCheck(target)->SetActive(false);
}
}

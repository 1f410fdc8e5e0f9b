#pragma once

// The scripted end of a scene without play: the scene data opens a message panel and begins the
// end, which fades the screen out, plays the panel's closing message and a closing sound, and
// loads the menu scene. It shares the level controller's leaving: the fader reports its fade
// here, and the one draw in fifty loads the bonus scene as the level does.
//
// The panel is the level's conversation panel: begun when opened, its conversation played for
// the closing message, and its end read from `isFinished`.

#include "Managed/EngineAPI/Component.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace OrvexEngine
{
struct AudioSource;
}

namespace Game
{
struct ConversationPanel;
struct ScreenFader;
struct SoundEffectsPlayer;

struct CutsceneController : OrvexEngine::MonoBehaviour
{
    SoundEffectsPlayer* soundEffects;
    bool fadeComplete;
    ScreenFader* fader;
    OrvexEngine::GameObject* exitScreen;
    bool transitionDone;
    OrvexEngine::GameObject* encounterPanelObject;
    ConversationPanel* panelManager;
    OrvexEngine::AudioSource* closingSource;

    XELCOR_MANAGED_CLASS();

    void OpenPanel();
    void Idle() {}
    void Begin();
    void ShowExitScreen();
    void OnTransitionDone() { transitionDone = true; }
    System::Collections::IEnumerator* FadeOutAndContinue();
    System::Collections::IEnumerator* LoadMenuScene();
    System::Collections::IEnumerator* LoadBonusScene();
    System::Collections::IEnumerator* ShowMessageAndLeave();
    System::Collections::IEnumerator* LoadMenuSceneAsync();

private:
    XELCOR_ITERATOR static xelcor::Iterator RunFadeOutAndContinue(CutsceneController* self);
    XELCOR_ITERATOR static xelcor::Iterator RunLoadMenuScene(CutsceneController* self);
    XELCOR_ITERATOR static xelcor::Iterator RunShowMessageAndLeave(CutsceneController* self);
    XELCOR_ITERATOR static xelcor::Iterator RunLoadMenuSceneAsync(CutsceneController* self);
};
}

/*
 * Builds the panel's object tree under the given root and connects its scripts. The parts are made
 * first, by helpers that each create a rectangle object and put a script on it. The panel's own
 * script comes last, because its fields point at those parts. Scripts whose fields must be set
 * before they wake are added while their object is inactive.
 */
#include "Game/Tests/ConversationPanelBuilder.h"

#include "Game/FrontEnd/ConversationPanel.h"
#include "Game/Tests/GameTestWorld.h"
#include "Managed/EngineAPI/Components/RectTransform.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/UIGraphicsLayout/Effects/Outline.h"
#include "Managed/UIGraphicsLayout/Effects/Shadow.h"
#include "Managed/UIGraphicsLayout/Images/Image.h"
#include "Managed/UIGraphicsLayout/Text/Text.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Tests/Support/ScriptComponentTesting.h"

namespace
{
// The cast is unchecked: it relies on the component having been created from T::Class(), as it is
// here.
template <typename T>
T* AddPanelScript(GameObject& gameObject)
{
    return reinterpret_cast<T*>(ScriptComponentTesting::AddScriptComponent(gameObject, T::Class()));
}

// Asking for a RectTransform by name gives the object one in place of a plain Transform.
// PanelRectOf depends on that.
GameObject& MakePanelRectChild(const char* name, GameObject& parent)
{
    GameObject* gameObject = CreateGameObject(name, {"RectTransform"});
    GetTransformOf(*gameObject)->SetParent(GetTransformOf(parent));
    return *gameObject;
}

OrvexEngine::RectTransform* PanelRectOf(GameObject& gameObject)
{
    return GameTest::Managed<OrvexEngine::RectTransform>(GetTransformOf(gameObject));
}

// Each script gets its fields before its object first wakes.
template <typename T, typename SetUp>
T* AddPanelScriptAsleep(GameObject& gameObject, const SetUp& setUp)
{
    // Remembered so that an inactive object stays inactive; its script then wakes at a later
    // activation.
    const bool wasActive = gameObject.IsActive();
    gameObject.SetActive(false);
    T* script = AddPanelScript<T>(gameObject);
    // Runs before this function returns, so callers can pass lambdas that capture their locals by
    // reference.
    setUp(script);
    gameObject.SetActive(wasActive);
    return script;
}

Game::TypewriterPanel* MakePanelBubble(const char* name, GameObject& parent, float charDelay)
{
    GameObject& box = MakePanelRectChild(name, parent);
    GameObject& inner = MakePanelRectChild("Inner", box);
    GameObject& text = MakePanelRectChild("Text", box);
    // The label and its two effects need no fields from here, so they are added directly, without
    // putting the object to sleep.
    auto* label = AddPanelScript<OrvexEngine::UI::Text>(text);
    AddPanelScript<OrvexEngine::UI::Outline>(text);
    AddPanelScript<OrvexEngine::UI::Shadow>(text);
    PanelRectOf(text)->set_sizeDelta(OrvexEngine::Vector2{300.0f, 40.0f});
    GameObject& marker = ScriptComponentTesting::CreateGameObjectUnder("Marker", &box);
    PanelRectOf(box)->set_sizeDelta(OrvexEngine::Vector2{200.0f, 80.0f});
    return AddPanelScriptAsleep<Game::TypewriterPanel>(box, [&](Game::TypewriterPanel* bubble) {
        bubble->inner = PanelRectOf(inner);
        bubble->messageText = label;
        bubble->marker = GameTest::Managed<OrvexEngine::GameObject>(&marker);
        bubble->charDelay = charDelay;
        bubble->openSpeed = 20.0f;
        bubble->sizeMargin = 20.0f;
    });
}

Game::SlideInPanel* MakePanelFrame(const char* name, GameObject& parent)
{
    GameObject& frame = MakePanelRectChild(name, parent);
    return AddPanelScriptAsleep<Game::SlideInPanel>(frame, [](Game::SlideInPanel* slide) {
        slide->firstPosition = OrvexEngine::Vector2{-400.0f, 0.0f};
        slide->secondPosition = OrvexEngine::Vector2{0.0f, 0.0f};
        slide->speed = 20.0f;
    });
}
}

Game::ConversationPanel* GameTest::BuildConversationPanel(GameObject& root, AudioClip* click, float lineCharDelay)
{
    // One object carries both audio sources, and both get the same clip.
    GameObject& sounds = ScriptComponentTesting::CreateGameObjectUnder("Clicks", &root);
    auto* clicks = AddPanelScript<Game::UiSoundPlayer>(sounds);
    clicks->clickSource = AddAudioSource(sounds, click);
    clicks->variedClickSource = AddAudioSource(sounds, click);
    auto* image = AddPanelScript<OrvexEngine::UI::Image>(MakePanelRectChild("Portrait", root));
    Game::SlideInPanel* speaker = MakePanelFrame("SpeakerFrame", root);
    Game::SlideInPanel* answers = MakePanelFrame("AnswerFrame", root);
    Game::TypewriterPanel* line = MakePanelBubble("LineBubble", root, lineCharDelay);
    // A managed array whose slots start null; the loop fills them before the panel sees the array.
    auto* bubbles = System::SZArray<Game::TypewriterPanel*>::New(3);
    // The three bubbles share a name and are told apart by their index, which is the number of the
    // answer they show.
    for (int32_t i = 0; i < 3; ++i)
        bubbles->Set(i, MakePanelBubble("AnswerBubble", root, 0.0f));
    OrvexEngine::RectTransform* marker = PanelRectOf(MakePanelRectChild("ContinueMarker", root));
    // Deactivating root takes the finished children out of the active hierarchy for a moment; they
    // return with it if root was active.
    return AddPanelScriptAsleep<Game::ConversationPanel>(root, [&](Game::ConversationPanel* panel) {
        panel->clickSounds = clicks;
        panel->portrait = image;
        panel->speakerFrame = speaker;
        panel->answerFrame = answers;
        panel->lineBubble = line;
        panel->answerBubbles = bubbles;
        panel->continueMarker = marker;
        panel->stepDelay = 0.05f;
    });
}

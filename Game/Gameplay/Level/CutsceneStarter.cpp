/*
 * Prepares the conversation panel and then hands control to the scene through the start event.
 * Start picks a random conversation and sets the portrait before raising the event, because the
 * listeners open the panel and begin the conversation with whatever it holds by then.
 */
#include "Game/Gameplay/Level/CutsceneStarter.h"

#include "Game/FrontEnd/ConversationPanel.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/GameLog.h"
#include "Managed/EngineAPI/Math/Random.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(Game::CutsceneStarter::StartEvent, GameScripts::kGameAssemblyName, "", "CutsceneStarter/StartEvent",
                    OrvexEngine::Events::SerializedEvent<>)
{
    c.DeclaringClass<Game::CutsceneStarter>();
    // Serializable, so that the listeners wired in the scene can be stored with the component.
    c.Flags(kTypeAttributePublic | kTypeAttributeSerializable);
    c.Constructor<&Game::CutsceneStarter::StartEvent::_ctor>();
}

XELCOR_DEFINE_CLASS(Game::CutsceneStarter, GameScripts::kGameAssemblyName, "", "CutsceneStarter", OrvexEngine::MonoBehaviour)
{
    using Game::CutsceneStarter;
    c.Flags(kTypeAttributePublic);
    c.Field<&CutsceneStarter::panel>("panel");
    c.Field<&CutsceneStarter::storyConversations>("storyConversations");
    c.Field<&CutsceneStarter::speakerPortrait>("speakerPortrait");
    c.Field<&CutsceneStarter::onStart>("onStart");
    c.Constructor<&CutsceneStarter::_ctor>();
    c.Method<&CutsceneStarter::Start>("Start", kMethodPrivate);
}

namespace Game
{
CutsceneStarter::StartEvent* CutsceneStarter::StartEvent::New()
{
    auto* event = reinterpret_cast<StartEvent*>(xelcor::NewObject(Class()));
    event->_ctor();
    return event;
}

// Both objects are created here, so a component without scene data has an empty list and an event
// without listeners, and Start passes its null checks on them.
void CutsceneStarter::_ctor()
{
    storyConversations = System::Collections::Generic::List<int32_t>::New();
    onStart = StartEvent::New();
}

void CutsceneStarter::Start()
{
    ConversationPanel* shown = xelcor::NullCheck(panel);
    System::Collections::Generic::List<int32_t>* ids = xelcor::NullCheck(storyConversations);
    // The empty list is handled apart because there is no valid index to draw. With three ids the
    // draw gives 0, 1 or 2, as the upper bound is excluded.
    if (ids->get_Count() == 0)
        LogSceneFault("CutsceneStarter: no story conversations; the panel keeps its own");
    else
        shown->conversationId = ids->get_Item(OrvexEngine::Random::Range(0, ids->get_Count()));
    // Without a portrait the panel keeps the one it has.
    if (OrvexEngine::Object::op_Implicit(speakerPortrait))
        shown->SetPortrait(speakerPortrait);
    xelcor::NullCheck(onStart)->InvokeWith();
}
}

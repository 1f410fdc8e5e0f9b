#pragma once

// How a cutscene scene starts: at its Start the scene's conversation panel is given one of the
// scene's story conversations, drawn at random as the level's encounters draw their messages, and
// the speaker's portrait; then the start event runs, which the scene wires to the cutscene
// controller's OpenPanel and Begin. A scene without story conversations logs the fault and starts
// all the same, with the panel's own conversation.

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Events/SerializedEvent.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"

namespace OrvexEngine
{
struct Sprite;
}

namespace Game
{
struct ConversationPanel;

struct CutsceneStarter : OrvexEngine::MonoBehaviour
{
    struct StartEvent : OrvexEngine::Events::SerializedEvent<>
    {
        XELCOR_MANAGED_CLASS();
        static StartEvent* New();
    };

    ConversationPanel* panel;
    System::Collections::Generic::List<int32_t>* storyConversations;
    OrvexEngine::Sprite* speakerPortrait;
    StartEvent* onStart;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    void Start();
};
}

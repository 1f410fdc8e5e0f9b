#pragma once

// The scriptable-object asset that holds the game's conversations (under kResourcePath among
// the resources).

#include "Game/FrontEnd/Conversations/ConversationProject.h"
#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct ConversationAsset : OrvexEngine::ScriptableObject
{
    static constexpr const char kResourcePath[] = "Conversations/GameConversations";

    ConversationProject* project;

    XELCOR_MANAGED_CLASS();
    void _ctor();
};
}

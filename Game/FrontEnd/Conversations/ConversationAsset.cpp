/*
 * Registers the asset type and gives each constructed asset its own new project after the base
 * constructor has run, so the project pointer is set from the beginning.
 */
#include "Game/FrontEnd/Conversations/ConversationAsset.h"

#include "Game/GameScripts/GameAssembly.h"

XELCOR_DEFINE_CLASS(Game::ConversationAsset, GameScripts::kGameAssemblyName, "", "ConversationAsset",
                    OrvexEngine::ScriptableObject)
{
    using Game::ConversationAsset;
    c.Flags(kTypeAttributePublic);
    c.Field<&ConversationAsset::project>("project");
    c.Constructor<&ConversationAsset::_ctor>();
}

namespace Game
{
void ConversationAsset::_ctor()
{
    ScriptableObject::_ctor();
    project = xelcor::New<ConversationProject>();
}
}

/*
 * Registers the component with the managed type system as a public class without fields or
 * methods.
 */
#include "Game/FrontEnd/Conversations/ConversationComponent.h"

#include "Game/GameScripts/GameAssembly.h"

XELCOR_DEFINE_CLASS(Game::ConversationComponent, GameScripts::kGameAssemblyName, "", "ConversationComponent",
                    OrvexEngine::MonoBehaviour)
{
    c.Flags(kTypeAttributePublic);
}

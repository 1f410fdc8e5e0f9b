/*
 * Registers the request component with the managed runtime under its script name; ShowStartScreen
 * goes in as a virtual, so ShowStartScreenVirtual dispatches through it and reaches an override in
 * a derived class.
 */
#include "Game/Gameplay/StartScreenRequests.h"

#include "Game/GameScripts/GameAssembly.h"

XELCOR_DEFINE_CLASS(Game::StartScreenRequests, GameScripts::kGameAssemblyName, "", "StartScreenRequests", OrvexEngine::MonoBehaviour)
{
    using Game::StartScreenRequests;
    c.Flags(kTypeAttributePublic);
    c.Field<&StartScreenRequests::startScreenShown>("startScreenShown");
    c.Field<&StartScreenRequests::menuOpened>("menuOpened");
    c.Field<&StartScreenRequests::menuOpenedAnimated>("menuOpenedAnimated");
    c.Virtual<&StartScreenRequests::ShowStartScreen>("ShowStartScreen");
    c.Method<&StartScreenRequests::OpenMenu>("OpenMenu");
}

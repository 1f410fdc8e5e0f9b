/*
 * Holds two values for other scripts to write and read, and has no methods. Neither is saved with
 * the scene, so both start out empty.
 */
#include "Game/Gameplay/Creatures/LinkReceiver.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::LinkReceiver, GameScripts::kGameAssemblyName, "", "LinkReceiver", OrvexEngine::MonoBehaviour)
{
    using Game::LinkReceiver;
    constexpr uint32_t kState = kFieldPublic | kFieldNotSerialized;
    c.Flags(kTypeAttributePublic);
    c.Field<&LinkReceiver::linkedTarget>("linkedTarget", kState);
    c.Field<&LinkReceiver::hasLinkedTarget>("hasLinkedTarget", kState);
}

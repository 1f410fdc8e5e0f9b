/*
 * Forwards a target reference and its flag from this component to a receiver on another object.
 * Start resolves that object and its receiver once; Update then pushes both fields, so a change
 * made here, ClearLink's included, reaches the receiver at the next update.
 */
#include "Game/Gameplay/Level/TargetLinkRelay.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/Creatures/CreatureLink.h"
#include "Game/Gameplay/Creatures/LinkReceiver.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(Game::TargetLinkRelay, GameScripts::kGameAssemblyName, "", "TargetLinkRelay", OrvexEngine::MonoBehaviour)
{
    using Game::TargetLinkRelay;
    constexpr uint32_t kState = kFieldPublic | kFieldNotSerialized;
    c.Flags(kTypeAttributePublic);
    c.Field<&TargetLinkRelay::linkedTarget>("linkedTarget", kState);
    c.Field<&TargetLinkRelay::linkSource>("linkSource", kState);
    c.Field<&TargetLinkRelay::hasLinkedTarget>("hasLinkedTarget", kState);
    c.Field<&TargetLinkRelay::linkReceiver>("linkReceiver", kState);
    c.Method<&TargetLinkRelay::Start>("Start", kMethodPrivate);
    c.Method<&TargetLinkRelay::ClearLink>("ClearLink");
    c.Method<&TargetLinkRelay::Update>("Update", kMethodPrivate);
}

namespace Game
{
void TargetLinkRelay::Start()
{
    // The creature link must sit on this same object, but the object it names may be missing: then
    // no receiver is looked up and Update does nothing.
    linkSource = xelcor::NullCheck(GetComponent<CreatureLink>())->linkedObject;
    if (OrvexEngine::Object::op_Implicit(linkSource))
        linkReceiver = linkSource->GetComponent<LinkReceiver>();
}

void TargetLinkRelay::ClearLink()
{
    linkedTarget = nullptr;
    hasLinkedTarget = false;
}

void TargetLinkRelay::Update()
{
    if (!OrvexEngine::Object::op_Implicit(linkSource))
        return;
    // A living source without a receiver fails here, not in Start.
    LinkReceiver* receiver = xelcor::NullCheck(linkReceiver);
    receiver->linkedTarget = linkedTarget;
    receiver->hasLinkedTarget = hasLinkedTarget;
}
}

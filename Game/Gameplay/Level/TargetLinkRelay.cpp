#include "Game/Gameplay/Level/TargetLinkRelay.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/NamedFields.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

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
    OrvexEngine::Component* link = xelcor::NullCheck(GetComponent(System::String::FromUtf8(Names::kCreatureLinkClass)));
    linkSource = reinterpret_cast<OrvexEngine::GameObject*>(FieldNamed(link, Names::kCreatureLinkObjectField)->GetValue(link));
    if (OrvexEngine::Object::op_Implicit(linkSource))
        linkReceiver = linkSource->get_transform()->GetComponent(System::String::FromUtf8(Names::kLinkReceiverClass));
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
    FieldNamed(linkReceiver, Names::kLinkReceiverTargetField)->SetValue(linkReceiver, reinterpret_cast<System::Object*>(linkedTarget));
    FieldNamed(linkReceiver, Names::kLinkReceiverFlagField)->SetValue(linkReceiver, System::Boxed(hasLinkedTarget));
}
}

/*
 * On the frame the key goes down, sends the target object a damage message by method name, with no
 * direct tie to the receiving component's type.
 */
#include "Game/Gameplay/Tools/KeyMessageSender.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/Tools/ToolKeys.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Input.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(Game::KeyMessageSender, GameScripts::kGameAssemblyName, "", "KeyMessageSender", OrvexEngine::MonoBehaviour)
{
    using Game::KeyMessageSender;
    c.Flags(kTypeAttributePublic);
    c.Field<&KeyMessageSender::target>("target");
    c.Method<&KeyMessageSender::Update>("Update", kMethodPrivate);
}

namespace Game
{
void KeyMessageSender::Update()
{
    if (!OrvexEngine::Input::GetKeyDown(ToolKeys::kSpawn))
        return;
    // The amount is boxed because the message carries an object. An unset target raises the null
    // reference here, on the key press and not before.
    xelcor::NullCheck(target)->SendMessage(System::String::FromUtf8(Names::kTakeDamageMethod), System::Boxed(kDamage));
}
}

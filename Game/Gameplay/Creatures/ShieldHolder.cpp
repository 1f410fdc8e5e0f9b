/*
 * Keeps the sticker a creature was given and shares the same pointer with its damage receiver;
 * ShieldDonorMotion::GiveShield passes in each new sticker, which replaces the one held before.
 */
#include "Game/Gameplay/Creatures/ShieldHolder.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/Creatures/CreatureDamageReceiver.h"
#include "Game/Gameplay/Creatures/ShieldSticker.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::ShieldHolder, GameScripts::kGameAssemblyName, "", "ShieldHolder", OrvexEngine::MonoBehaviour)
{
    using Game::ShieldHolder;
    c.Flags(kTypeAttributePublic);
    c.Field<&ShieldHolder::sticker>("sticker", kFieldPublic | kFieldNotSerialized);
    c.Method<&ShieldHolder::TakeSticker>("TakeSticker");
}

namespace Game
{
void ShieldHolder::TakeSticker(ShieldSticker* given)
{
    sticker = given;
    auto* receiver = GetComponent<CreatureDamageReceiver>();
    // The receiver is optional: a creature without one still holds its sticker.
    if (OrvexEngine::Object::op_Implicit(receiver))
        receiver->sticker = given;
}
}

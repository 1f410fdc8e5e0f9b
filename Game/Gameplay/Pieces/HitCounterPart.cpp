/*
 * Counts hits down on one part of a structure and, when none are left, sends the parent a message
 * by name and destroys the part. Start must run before the first OnPartHit, since it scales the
 * hits and finds the parent that receives the message.
 */
#include "Game/Gameplay/Pieces/HitCounterPart.h"

#include <string>

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/GameLog.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/Level/CountHolder.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(Game::HitCounterPart, GameScripts::kGameAssemblyName, "", "HitCounterPart", OrvexEngine::MonoBehaviour)
{
    using Game::HitCounterPart;
    constexpr uint32_t kState = kFieldPublic | kFieldNotSerialized;
    c.Flags(kTypeAttributePublic);
    c.Field<&HitCounterPart::hits>("hits");
    c.Field<&HitCounterPart::parentObject>("parentObject", kState);
    c.Field<&HitCounterPart::parentStrength>("parentStrength", kState);
    c.Method<&HitCounterPart::Start>("Start", kMethodPrivate);
    c.Method<&HitCounterPart::OnPartHit>("OnPartHit");
}

namespace Game
{
void HitCounterPart::Start()
{
    parentObject = xelcor::NullCheck(get_transform()->get_parent())->get_gameObject();
    parentStrength = xelcor::NullCheck(parentObject->GetComponent<CountHolder>());
    // The count is read once, so later changes to it do not alter the hits left. With hits at 3
    // and a count of 4 the part takes 12 hits.
    hits *= float(parentStrength->count);
}

void HitCounterPart::OnPartHit()
{
    hits -= 1.0f;
    LogInfo("HitCounterPart: hits left " + std::to_string(hits));
    // hits is a float and may hold a fraction: 2.5 goes to 1.5, 0.5 and -0.5, so the third hit
    // destroys the part.
    if (hits > 0.0f)
        return;
    xelcor::NullCheck(parentObject)->SendMessage(System::String::FromUtf8(Names::kPartDestroyedMessage));
    OrvexEngine::Object::Destroy(get_gameObject());
}
}

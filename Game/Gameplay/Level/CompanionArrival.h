#pragma once

// The companion's arrival on the game controller object: a random tip in the message panel, then
// a second later the companion beside the ship, a second later its arrival message with the ship
// stopped and input off, and once the message is done play begins and the companion goes to
// work. A scene without tips or pictures skips the tip, logging the fault, and still brings the
// companion in: the level never waits on a tip that cannot be shown.

#include "Managed/EngineAPI/Component.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace OrvexEngine
{
struct Sprite;
}

namespace Game
{
struct CompanionBrain;
struct ConversationPanel;
struct LevelController;
struct TouchInputController;

struct CompanionArrival : OrvexEngine::MonoBehaviour
{
    ConversationPanel* messagePanel;
    System::Collections::Generic::List<int32_t>* tipMessages;
    System::Collections::Generic::List<OrvexEngine::Sprite*>* tipPictures;
    TouchInputController* touchInput;
    LevelController* levelController;
    OrvexEngine::Transform* arrivalEffectPrefab;
    OrvexEngine::Transform* companionPrefab;
    CompanionBrain* companionBrain;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    void ShowTipAndSummon();
    void Summon();
    void PlayArrivalMessage();
    System::Collections::IEnumerator* Arrive();
    System::Collections::IEnumerator* WaitForMessage();

private:
    XELCOR_ITERATOR static xelcor::Iterator RunArrive(CompanionArrival* self);
    XELCOR_ITERATOR static xelcor::Iterator RunWaitForMessage(CompanionArrival* self);
    void ShowTip();
};
}

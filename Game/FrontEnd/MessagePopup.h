#pragma once

// The level's message controller: it prepares a message of a category on the conversation panel
// and lets the level go on once the message has been read. Here are its fields and the wait the
// level controller starts; the messages come with the cargo levels. The panel is met through a
// plain behaviour until the conversation panel joins the level.

#include "Managed/EngineAPI/Component.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace OrvexEngine
{
struct Sprite;
}

namespace Game
{
struct LevelController;
struct TouchInputController;

struct MessagePopup : OrvexEngine::MonoBehaviour
{
    template <typename T>
    using List = System::Collections::Generic::List<T>;

    OrvexEngine::MonoBehaviour* panel;
    List<int32_t>* categoryTwoIds;
    List<int32_t>* categoryOneIds;
    List<int32_t>* categoryThreeIds;
    List<OrvexEngine::Sprite*>* portraits;
    TouchInputController* touchInput;
    LevelController* levelController;
    // A category 2 message was prepared: play begins with the level objective's countdown.
    bool categoryTwoShown;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    // Until the messages come, there is nothing to wait for: play goes on in the next frame.
    System::Collections::IEnumerator* WaitThenContinue();

private:
    XELCOR_ITERATOR static xelcor::Iterator RunWaitThenContinue(MessagePopup* self);
};
}

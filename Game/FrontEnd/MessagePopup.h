#pragma once

// Opens a short conversation of a category on the level's conversation panel. PrepareMessage
// shows the panel on a random conversation of the category (category 2 also marks that the
// level's countdown is to start with play) with a random portrait of those other scripts left
// in `portraits`, which it then empties; the coroutine ShowMessageRoutine returns opens it half a
// second later with the touch input off and, once the panel reports the conversation finished
// and one more frame has passed, lets the level controller resume.

#include <cstdint>

#include "Managed/EngineAPI/Component.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace OrvexEngine
{
struct Sprite;
}

namespace Game
{
struct ConversationPanel;
struct LevelController;
struct TouchInputController;

struct MessagePopup : OrvexEngine::MonoBehaviour
{
    template <typename T>
    using List = System::Collections::Generic::List<T>;

    ConversationPanel* panel;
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
    void PrepareMessage(int32_t category);
    System::Collections::IEnumerator* ShowMessageRoutine();
    void OpenAndWait();
    System::Collections::IEnumerator* WaitForPanelRoutine();

private:
    XELCOR_ITERATOR static xelcor::Iterator RunShowMessage(MessagePopup* popup);
    XELCOR_ITERATOR static xelcor::Iterator RunWaitForPanel(MessagePopup* popup);
    List<int32_t>* IdsOf(int32_t category);
};
}

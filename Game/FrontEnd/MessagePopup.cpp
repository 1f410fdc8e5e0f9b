/*
 * Runs a conversation over a level in two stages. PrepareMessage fills the panel with a
 * conversation and perhaps a portrait; ShowMessageRoutine then leads through OpenAndWait to a
 * second coroutine that polls the panel and finally resumes the level. The stages share only the
 * panel, so preparing comes first. The panel, touch input and level controller must be set from
 * outside, since the constructor creates just the lists.
 */
#include "Game/FrontEnd/MessagePopup.h"

#include "Game/FrontEnd/ConversationPanel.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/CoroutineWaits.h"
#include "Game/Gameplay/Input/TouchInputController.h"
#include "Game/Gameplay/Level/LevelController.h"
#include "Managed/EngineAPI/Components/Sprite.h"
#include "Managed/EngineAPI/Math/Random.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/GC.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(Game::MessagePopup, GameScripts::kGameAssemblyName, "", "MessagePopup", OrvexEngine::MonoBehaviour)
{
    using Game::MessagePopup;
    c.Flags(kTypeAttributePublic);
    c.Field<&MessagePopup::panel>("panel");
    c.Field<&MessagePopup::categoryTwoIds>("categoryTwoIds");
    c.Field<&MessagePopup::categoryOneIds>("categoryOneIds");
    c.Field<&MessagePopup::categoryThreeIds>("categoryThreeIds");
    c.Field<&MessagePopup::portraits>("portraits");
    c.Field<&MessagePopup::touchInput>("touchInput");
    c.Field<&MessagePopup::levelController>("levelController");
    c.Field<&MessagePopup::categoryTwoShown>("categoryTwoShown");
    c.Constructor<&MessagePopup::_ctor>();
    c.Method<&MessagePopup::PrepareMessage>("PrepareMessage");
    c.Method<&MessagePopup::ShowMessageRoutine>("ShowMessageRoutine");
    c.Method<&MessagePopup::OpenAndWait>("OpenAndWait");
    c.Method<&MessagePopup::WaitForPanelRoutine>("WaitForPanelRoutine");
}

namespace Game
{
namespace
{
using xelcor::NullCheck;

constexpr float kPopupOpenDelay = 0.5f;

// The integer Range leaves out its upper bound, so three entries give an index from 0 to 2. An
// empty list has no entry to return, so callers must pass one with at least one entry.
template <typename T>
T RandomPopupEntry(System::Collections::Generic::List<T>* list)
{
    return list->get_Item(OrvexEngine::Random::Range(0, list->get_Count()));
}
}

void MessagePopup::_ctor()
{
    categoryTwoIds = List<int32_t>::New();
    categoryOneIds = List<int32_t>::New();
    categoryThreeIds = List<int32_t>::New();
    portraits = List<OrvexEngine::Sprite*>::New();
}

// Not a pure lookup: asking for category 2 also sets categoryTwoShown, and nothing in this class
// clears it again. Unknown categories give null, which PrepareMessage takes as leaving the panel's
// conversationId as it is.
MessagePopup::List<int32_t>* MessagePopup::IdsOf(int32_t category)
{
    switch (category)
    {
    case 1:
        return categoryOneIds;
    case 2:
        categoryTwoShown = true;
        return categoryTwoIds;
    case 3:
        return categoryThreeIds;
    default:
        return nullptr;
    }
}

// No portrait left by the other scripts leaves the panel's own.
void MessagePopup::PrepareMessage(int32_t category)
{
    ConversationPanel* shown = NullCheck(panel);
    shown->get_gameObject()->SetActive(true);
    // The id is stored before BeginConversation, which takes no argument. A known category needs
    // at least one id in its list; only the portraits are checked for being empty.
    if (List<int32_t>* ids = IdsOf(category))
        shown->conversationId = RandomPopupEntry(NullCheck(ids));
    shown->BeginConversation();
    if (NullCheck(portraits)->get_Count() > 0)
        shown->SetPortrait(RandomPopupEntry(portraits));
    // Clearing first drops this list's references to the sprites, so the collection that follows
    // can reclaim those nothing else holds. Portraits must be added again for each message.
    portraits->Clear();
    System::GC::Collect();
}

System::Collections::IEnumerator* MessagePopup::ShowMessageRoutine()
{
    return Routine(RunShowMessage(this));
}

XELCOR_ITERATOR xelcor::Iterator MessagePopup::RunShowMessage(MessagePopup* popup)
{
    co_yield Waits::Seconds(kPopupOpenDelay);
    popup->OpenAndWait();
}

void MessagePopup::OpenAndWait()
{
    TouchInputController* input = NullCheck(touchInput);
    // The touch state is cleared along with the switch, so a finger that is down as the panel
    // opens does not stay recorded as held. This class does not turn the input on again.
    input->inputEnabled = false;
    input->touching = false;
    input->secondaryHeld = false;
    NullCheck(panel)->OpenConversation();
    StartCoroutine(WaitForPanelRoutine());
}

System::Collections::IEnumerator* MessagePopup::WaitForPanelRoutine()
{
    return Routine(RunWaitForPanel(this));
}

// Checks once per frame. A panel that is already finished still costs one frame before the level
// resumes.
XELCOR_ITERATOR xelcor::Iterator MessagePopup::RunWaitForPanel(MessagePopup* popup)
{
    while (!NullCheck(popup->panel)->isFinished)
        co_yield nullptr;
    co_yield nullptr;
    NullCheck(popup->levelController)->Resume();
}
}

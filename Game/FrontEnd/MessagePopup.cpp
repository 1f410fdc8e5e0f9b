#include "Game/FrontEnd/MessagePopup.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/CoroutineWaits.h"
#include "Game/Gameplay/Input/TouchInputController.h"
#include "Game/Gameplay/Level/LevelController.h"
#include "Managed/EngineAPI/Components/Sprite.h"
#include "Platform/Xelcor/ClassBuilder.h"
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
    c.Method<&MessagePopup::WaitThenContinue>("WaitThenContinue");
}

namespace Game
{
void MessagePopup::_ctor()
{
    categoryTwoIds = List<int32_t>::New();
    categoryOneIds = List<int32_t>::New();
    categoryThreeIds = List<int32_t>::New();
    portraits = List<OrvexEngine::Sprite*>::New();
}

System::Collections::IEnumerator* MessagePopup::WaitThenContinue()
{
    return Routine(RunWaitThenContinue(this));
}

XELCOR_ITERATOR xelcor::Iterator MessagePopup::RunWaitThenContinue(MessagePopup* self)
{
    co_yield nullptr;
    xelcor::NullCheck(self->levelController)->BeginPlayOrShowTip();
}
}

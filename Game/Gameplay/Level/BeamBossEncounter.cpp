#include "Game/Gameplay/Level/BeamBossEncounter.h"

#include "Game/FrontEnd/MusicPlayer.h"
#include "Game/FrontEnd/SoundEffectsPlayer.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/Camera/CameraShake.h"
#include "Game/Gameplay/Input/TouchInputController.h"
#include "Game/Gameplay/Level/LevelController.h"
#include "Managed/EngineAPI/Components/Collider2D.h"
#include "Managed/EngineAPI/Components/RectTransform.h"
#include "Managed/EngineAPI/Components/Sprite.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::BeamBossEncounter, GameScripts::kGameAssemblyName, "", "BeamBossEncounter", OrvexEngine::MonoBehaviour)
{
    using Game::BeamBossEncounter;
    c.Flags(kTypeAttributePublic);
    c.Field<&BeamBossEncounter::levelController>("levelController");
    c.Field<&BeamBossEncounter::bossPrefab>("bossPrefab");
    c.Field<&BeamBossEncounter::appearEffectPrefab>("appearEffectPrefab");
    c.Field<&BeamBossEncounter::coinPrefab>("coinPrefab");
    c.Field<&BeamBossEncounter::brain>("brain");
    c.Field<&BeamBossEncounter::bossInstance>("bossInstance");
    c.Field<&BeamBossEncounter::explosionPrefab>("explosionPrefab");
    c.Field<&BeamBossEncounter::soundEffects>("soundEffects");
    c.Field<&BeamBossEncounter::touchInput>("touchInput");
    c.Field<&BeamBossEncounter::introIndex>("introIndex");
    c.Field<&BeamBossEncounter::introIndexMin>("introIndexMin");
    c.Field<&BeamBossEncounter::introIndexMax>("introIndexMax");
    c.Field<&BeamBossEncounter::coinCount>("coinCount");
    c.Field<&BeamBossEncounter::messageIds>("messageIds");
    c.Field<&BeamBossEncounter::panel>("panel");
    c.Field<&BeamBossEncounter::panelPicture>("panelPicture");
    c.Field<&BeamBossEncounter::arenaTrigger>("arenaTrigger");
    c.Field<&BeamBossEncounter::musicPlayer>("musicPlayer");
    c.Field<&BeamBossEncounter::bossSound>("bossSound");
    c.Field<&BeamBossEncounter::bossCollider>("bossCollider");
    c.Field<&BeamBossEncounter::cameraShake>("cameraShake");
    c.Field<&BeamBossEncounter::healthBar>("healthBar");
    c.Field<&BeamBossEncounter::coinIndex>("coinIndex");
    c.Constructor<&BeamBossEncounter::_ctor>();
    c.Method<&BeamBossEncounter::Setup>("Setup");
}

namespace Game
{
void BeamBossEncounter::_ctor()
{
    messageIds = System::Collections::Generic::List<int32_t>::New();
}
}

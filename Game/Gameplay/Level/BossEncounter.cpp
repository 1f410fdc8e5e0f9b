#include "Game/Gameplay/Level/BossEncounter.h"

#include "Game/FrontEnd/MusicPlayer.h"
#include "Game/FrontEnd/SoundEffectsPlayer.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/Input/TouchInputController.h"
#include "Managed/EngineAPI/Components/Collider2D.h"
#include "Managed/EngineAPI/Components/Sprite.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::BossEncounter, GameScripts::kGameAssemblyName, "", "BossEncounter", OrvexEngine::MonoBehaviour)
{
    using Game::BossEncounter;
    c.Flags(kTypeAttributePublic);
    c.Field<&BossEncounter::appearEffectPrefab>("appearEffectPrefab");
    c.Field<&BossEncounter::brain>("brain");
    c.Field<&BossEncounter::bossObject>("bossObject");
    c.Field<&BossEncounter::bossSpawnPoint>("bossSpawnPoint");
    c.Field<&BossEncounter::soundEffects>("soundEffects");
    c.Field<&BossEncounter::touchInput>("touchInput");
    c.Field<&BossEncounter::introIndex>("introIndex");
    c.Field<&BossEncounter::introIndexMin>("introIndexMin");
    c.Field<&BossEncounter::introIndexMax>("introIndexMax");
    c.Field<&BossEncounter::messageIds>("messageIds");
    c.Field<&BossEncounter::panel>("panel");
    c.Field<&BossEncounter::panelPicture>("panelPicture");
    c.Field<&BossEncounter::musicPlayer>("musicPlayer");
    c.Field<&BossEncounter::bossCollider>("bossCollider");
    c.Field<&BossEncounter::hideOnFight>("hideOnFight");
    c.Field<&BossEncounter::showOnFight>("showOnFight");
    c.Constructor<&BossEncounter::_ctor>();
    c.Method<&BossEncounter::Setup>("Setup");
}

namespace Game
{
void BossEncounter::_ctor()
{
    messageIds = System::Collections::Generic::List<int32_t>::New();
}
}

#include "Game/GameScripts/GameAssembly.h"

#include "Game/FrontEnd/GameDataManager.h"
#include "Game/FrontEnd/MusicPlayer.h"
#include "Game/FrontEnd/MusicPlaylist.h"
#include "Game/FrontEnd/Saves/GameSaveData.h"
#include "Game/FrontEnd/Saves/MapProgressData.h"
#include "Game/FrontEnd/Saves/PurchasedItemsData.h"
#include "Game/FrontEnd/Saves/SecondaryProgressData.h"
#include "Game/FrontEnd/SoundEffectsPlayer.h"
#include "Game/Gameplay/StartScreenRequests.h"

#include "Game/GameScripts/MusicStarter.h"
#include "Game/Kit/KitAssembly.h"
#include "Managed/Analytics/AnalyticsAssembly.h"
#include "Managed/UIEventsControls/UIAssembly.h"
#include "Platform/Xelcor/Runtime.h"

void RegisterGameScriptsAssembly()
{
    xelcor::RegisterAssembly(GameScripts::kGameAssemblyName,
                             {&GameScripts::MusicStarter::Class,
                              &Game::GameDataManager::Class, &Game::SoundEffectsPlayer::Class, &Game::MusicPlayer::Class,
                              &Game::MusicPlaylist::Class, &Game::StartScreenRequests::Class, &Game::GameSaveData::Class,
                              &Game::PurchasedItemsData::Class, &Game::MapProgressData::Class,
                              &Game::SecondaryProgressData::Class});
}

void RegisterGameManagedAssemblies()
{
    RegisterAnalyticsAssembly();
    RegisterUIAssembly();
    RegisterKitAssembly();
    RegisterGameScriptsAssembly();
}

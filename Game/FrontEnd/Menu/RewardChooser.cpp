/*
 * Sets rewardKind from the game data's world number, either to a fixed kind or, at world 0, after
 * a fresh run of the offer picker.
 */
#include "Game/FrontEnd/Menu/RewardChooser.h"

#include "Game/FrontEnd/GameDataManager.h"
#include "Game/FrontEnd/RequiredGameData.h"
#include "Game/FrontEnd/Shop/RandomOfferPicker.h"
#include "Game/GameScripts/GameAssembly.h"

XELCOR_DEFINE_CLASS(Game::RewardChooser, GameScripts::kGameAssemblyName, "", "RewardChooser", OrvexEngine::MonoBehaviour)
{
    using Game::RewardChooser;
    c.Flags(kTypeAttributePublic);
    c.Field<&RewardChooser::rewardKind>("rewardKind");
    c.Field<&RewardChooser::offerPicker>("offerPicker");
    c.Method<&RewardChooser::ChooseReward>("ChooseReward");
}

namespace Game
{
void RewardChooser::ChooseReward()
{
    GameDataManager* data = RequiredGameData();
    // World 1 and up return here before the picker is touched, so no offers are drawn and
    // offerPicker may be null for them.
    if (data->worldNumber > 0)
    {
        rewardKind = kWorldReward;
        return;
    }
    RandomOfferPicker* picker = xelcor::NullCheck(offerPicker);
    picker->PickOffers();
    // An exhausted pool picks nothing (the picker says so): the reward is the stored first slot.
    if (picker->picks->get_Count() > 0)
        rewardKind = picker->picks->get_Item(0);
    rewardKind = data->offerSlotA;
}
}

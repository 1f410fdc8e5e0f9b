/*
 * Registers the map-progress record as a serializable managed class and copies a loaded record
 * back into lists that its owner already holds. A new record starts with seven empty lists, and
 * RestoreInto refills the owner's lists id by id, so the owner keeps its own list objects and
 * takes none from the record.
 */
#include "Game/FrontEnd/Saves/MapProgressData.h"

#include <iterator>

#include "Game/GameScripts/GameAssembly.h"

XELCOR_DEFINE_CLASS(Game::MapProgressData, GameScripts::kGameAssemblyName, "", "MapProgressData", System::Object)
{
    using Game::MapProgressData;
    c.Flags(kTypeAttributePublic | kTypeAttributeSerializable);
    c.Field<&MapProgressData::visited>("visited");
    c.Field<&MapProgressData::goalPath>("goalPath");
    c.Field<&MapProgressData::stageKinds>("stageKinds");
    c.Field<&MapProgressData::listD>("listD");
    c.Field<&MapProgressData::listE>("listE");
    c.Field<&MapProgressData::specialStages>("specialStages");
    c.Field<&MapProgressData::listG>("listG");
    c.Field<&MapProgressData::stepCounter>("stepCounter");
    c.Field<&MapProgressData::nextStepAt>("nextStepAt");
    c.Field<&MapProgressData::targetWorld>("targetWorld");
    c.Constructor<&MapProgressData::_ctor>();
}

namespace Game
{
namespace
{
constexpr int32_t kVisitedIdsOfAWalkedMap = 2;
}

void MapProgressData::_ctor()
{
    for (IdList** list : {&visited, &goalPath, &stageKinds, &listD, &listE, &specialStages, &listG})
        *list = IdList::New();
}

void MapProgressData::RestoreInto(IdList* const (&lists)[7], int32_t& ownerStepCounter, int32_t& ownerNextStepAt,
                                  int32_t& ownerTargetWorld)
{
    if (xelcor::NullCheck(visited)->get_Count() >= kVisitedIdsOfAWalkedMap)
    {
        // The two arrays are paired by index, so this order must match the order of the caller's
        // lists: stored[2], the stageKinds list, fills lists[2].
        IdList* const stored[] = {visited, goalPath, stageKinds, listD, listE, specialStages, listG};
        for (size_t i = 0; i < std::size(stored); ++i)
        {
            IdList* list = xelcor::NullCheck(lists[i]);
            // Without the clearing, restored ids would follow the old ones. The owner's list must
            // not be the record's own, or this would empty the source before the copy.
            list->Clear();
            for (int32_t k = 0; k < xelcor::NullCheck(stored[i])->get_Count(); ++k)
                list->Add(stored[i]->get_Item(k));
        }
    }
    ownerStepCounter = stepCounter;
    ownerNextStepAt = nextStepAt;
    ownerTargetWorld = targetWorld;
}
}

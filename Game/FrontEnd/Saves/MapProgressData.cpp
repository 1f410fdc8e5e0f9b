#include "Game/FrontEnd/Saves/MapProgressData.h"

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
void MapProgressData::_ctor()
{
    for (IdList** list : {&visited, &goalPath, &stageKinds, &listD, &listE, &specialStages, &listG})
        *list = IdList::New();
}
}

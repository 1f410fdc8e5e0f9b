/*
 * Describes the save record to the managed runtime: a plain serializable object, not a component,
 * whose fields are each registered under a fixed name.
 */
#include "Game/FrontEnd/Saves/GameSaveData.h"

#include "Game/GameScripts/GameAssembly.h"

XELCOR_DEFINE_CLASS(Game::GameSaveData, GameScripts::kGameAssemblyName, "", "GameSaveData", System::Object)
{
    using Game::GameSaveData;
    // The serializable flag matters because the standard managed binary formatter refuses a type
    // that lacks it.
    c.Flags(kTypeAttributePublic | kTypeAttributeSerializable);
    // The strings are the names the runtime knows the fields by. A serializer that matches stored
    // values by field name would no longer find the old value after a string is changed, so
    // renaming the C++ member is the smaller step.
    c.Field<&GameSaveData::worldNumber>("worldNumber");
    c.Field<&GameSaveData::reservedValueA>("reservedValueA");
    c.Field<&GameSaveData::musicOff>("musicOff");
    c.Field<&GameSaveData::shopFlag13>("shopFlag13");
    c.Field<&GameSaveData::shopFlag14A>("shopFlag14A");
    c.Field<&GameSaveData::shopFlag12A>("shopFlag12A");
    c.Field<&GameSaveData::shopFlag15>("shopFlag15");
    c.Field<&GameSaveData::progressFlagC>("progressFlagC");
    c.Field<&GameSaveData::shopFlag19>("shopFlag19");
    c.Field<&GameSaveData::shopFlag18>("shopFlag18");
    c.Field<&GameSaveData::shopFlag20>("shopFlag20");
    c.Field<&GameSaveData::shopChoice>("shopChoice");
    c.Field<&GameSaveData::shopValue4>("shopValue4");
    c.Field<&GameSaveData::progressValueE>("progressValueE");
    c.Field<&GameSaveData::currentHearts>("currentHearts");
    c.Field<&GameSaveData::progressFlagD>("progressFlagD");
    c.Field<&GameSaveData::shopFlag6>("shopFlag6");
    c.Field<&GameSaveData::shopFlag5>("shopFlag5");
    c.Field<&GameSaveData::shopValue3>("shopValue3");
    c.Field<&GameSaveData::shopValue1>("shopValue1");
    c.Field<&GameSaveData::itemTwoCount>("itemTwoCount");
    c.Field<&GameSaveData::progressFlagE>("progressFlagE");
    c.Field<&GameSaveData::shopFlag14B>("shopFlag14B");
    c.Field<&GameSaveData::shopFlag12B>("shopFlag12B");
    c.Field<&GameSaveData::reservedValueB>("reservedValueB");
    c.Field<&GameSaveData::lastScore>("lastScore");
    // Shares its name with the GameDataManager field that RunResultsScreen raises before it saves,
    // as progressValueD below does with the running total.
    c.Field<&GameSaveData::bestScore>("bestScore");
    c.Field<&GameSaveData::progressValueD>("progressValueD");
    c.Field<&GameSaveData::hitCount>("hitCount");
    c.Field<&GameSaveData::shopDiscount>("shopDiscount");
    c.Field<&GameSaveData::shopFlag9>("shopFlag9");
    c.Field<&GameSaveData::optionToggle>("optionToggle");
    c.Field<&GameSaveData::shopFlag11>("shopFlag11");
    c.Field<&GameSaveData::shopFlag8>("shopFlag8");
    c.Field<&GameSaveData::shopFlag22>("shopFlag22");
    c.Field<&GameSaveData::mapArrived>("mapArrived");
    c.Field<&GameSaveData::introSeen>("introSeen");
    c.Field<&GameSaveData::mapHidden>("mapHidden");
    c.Field<&GameSaveData::shopFlag28>("shopFlag28");
    c.Field<&GameSaveData::shopFlag29>("shopFlag29");
    c.Field<&GameSaveData::shopFlag30>("shopFlag30");
    c.Field<&GameSaveData::shopFlag31>("shopFlag31");
    c.Field<&GameSaveData::progressFlagF>("progressFlagF");
    // The GameDataManager field of this name makes the results screen leave the multiplier alone
    // and, unless resultFlag is set, skip the results altogether.
    c.Field<&GameSaveData::progressFlagB>("progressFlagB");
    c.Field<&GameSaveData::progressFlagG>("progressFlagG");
    c.Field<&GameSaveData::progressValueC>("progressValueC");
    c.Field<&GameSaveData::resetCount>("resetCount");
    c.Field<&GameSaveData::offerSlotA>("offerSlotA");
    c.Field<&GameSaveData::offerSlotB>("offerSlotB");
    c.Field<&GameSaveData::offerSlotC>("offerSlotC");
    c.Field<&GameSaveData::offerSlotD>("offerSlotD");
    c.Field<&GameSaveData::offerSlotE>("offerSlotE");
    c.Field<&GameSaveData::itemTwentySevenCount>("itemTwentySevenCount");
    // Registered along with the fields, so an instance created through the runtime's class data
    // can run _ctor.
    c.Constructor<&GameSaveData::_ctor>();
}

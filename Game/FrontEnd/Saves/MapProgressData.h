#pragma once

// The map-progress file's record: the map store's seven lists of node ids, then its three
// integers, in the order files hold them.

#include <cstdint>

#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"

namespace Game
{
struct MapProgressData : System::Object
{
    using IdList = System::Collections::Generic::List<int32_t>;

    IdList* visited;
    IdList* goalPath;
    IdList* stageKinds;
    IdList* listD;
    IdList* listE;
    IdList* specialStages;
    IdList* listG;
    int32_t stepCounter;
    int32_t nextStepAt;
    int32_t targetWorld;

    XELCOR_MANAGED_CLASS();
    void _ctor();

    // Copies this record, read from the file, back into its owner's seven lists (in the order
    // above) and three integers. The lists are cleared and refilled only when visited holds at
    // least two ids; with fewer, the owner's lists stay as they are and only the integers come
    // back.
    void RestoreInto(IdList* const (&lists)[7], int32_t& ownerStepCounter, int32_t& ownerNextStepAt,
                     int32_t& ownerTargetWorld);
};
}

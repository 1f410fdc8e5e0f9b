/*
 * Stores one registration function per module place and calls the installed ones in ascending
 * place order, whatever order they were set in.
 */
#include "Runtime/CoreServices/Modules/ModuleRegistrationPlaces.h"

namespace
{
ModulePlaceRegistration gPlaces[kModuleRegistrationPlaceCount] = {};
}

void SetModuleRegistrationPlace(ModuleRegistrationPlace place, ModulePlaceRegistration registration)
{
    // The count, 12, is an enumerator too and is refused here.
    if (place >= 0 && place < kModuleRegistrationPlaceCount)
        gPlaces[place] = registration;
}

void RegisterModules()
{
    for (ModulePlaceRegistration registration : gPlaces)
        if (registration != nullptr)
            registration();
}

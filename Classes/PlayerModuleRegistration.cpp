#include "Classes/PlayerModuleRegistration.h"

#include "Runtime/PhysicsIntegration/Physics2D/Physics2DManager.h"

namespace
{
using ModulePlace = void (*)();

// Each module adds its three lifecycle callbacks; null places have no module yet.
constexpr ModulePlace kModulePlaces[12] = {
    nullptr,                            // 1 animation
    nullptr,                            // 2 audio
    nullptr,                            // 3 cloud web services
    nullptr,                            // 4 particle systems
    nullptr,                            // 5 legacy particles
    nullptr,                            // 6 physics
    &RegisterPhysics2DModuleCallbacks,  // 7 2D physics
    nullptr,                            // 8 text rendering
    nullptr,                            // 9 UI
    nullptr,                            // 10 analytics
    nullptr,                            // 11 connect settings
    nullptr,                            // 12 immediate-mode GUI
};
}  // namespace

void RegisterPlayerModules()
{
    for (ModulePlace place : kModulePlaces)
        if (place != nullptr)
            place();
}

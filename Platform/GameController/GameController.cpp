/*
 * Keeps one process-wide record of the attached controllers and of whether the framework counts as
 * available; neither affects the other. Attaching takes ownership and returns a plain pointer,
 * valid until the controllers are detached.
 */
#include "Platform/GameController/GameController.h"

namespace
{
struct ControllerFramework
{
    bool available = false;
    std::vector<std::unique_ptr<HostGameController>> owned;
    std::vector<HostGameController*> list;
};

ControllerFramework& Framework()
{
    static ControllerFramework framework;
    return framework;
}
}  // namespace

bool HostGameControllerFrameworkAvailable()
{
    return Framework().available;
}

void HostSetGameControllerFrameworkAvailable(bool available)
{
    Framework().available = available;
}

const std::vector<HostGameController*>& HostGameControllers()
{
    return Framework().list;
}

HostGameController* HostAttachGameController(std::unique_ptr<HostGameController> controller)
{
    HostGameController* attached = controller.get();
    Framework().owned.push_back(std::move(controller));
    Framework().list.push_back(attached);
    return attached;
}

void HostDetachAllGameControllers()
{
    // The plain pointers go first, before the objects they point to.
    Framework().list.clear();
    Framework().owned.clear();
}

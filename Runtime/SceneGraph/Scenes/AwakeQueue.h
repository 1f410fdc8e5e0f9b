#pragma once

#include "Runtime/ObjectModel/AfterLoadQueue.h"

// The objects of a scene that wait, read but not yet registered, until the scene is activated;
// the scene-integration callbacks see them before and after they awake.
class AwakeQueue : public AfterLoadQueue
{
public:
    using AfterLoadQueue::AfterLoadQueue;
};

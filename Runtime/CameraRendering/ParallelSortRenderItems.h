#pragma once

// The sort moved below the lights, which sort their shadow casters with it.
#include "Runtime/RendererScene/ParallelSortRenderItems.h"

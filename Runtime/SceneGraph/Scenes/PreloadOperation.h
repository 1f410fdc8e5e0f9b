#pragma once

#include "Runtime/SceneGraph/Scenes/PreloadManagerOperation.h"

// The name operations written before the preload manager derive from.
using PreloadOperation = PreloadManagerOperation;

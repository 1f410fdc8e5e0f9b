#pragma once

// The sound kit as the engine calls it.
#include "Platform/FMOD/FMODChannel.h"
#include "Platform/FMOD/FMODChannelGroup.h"
#include "Platform/FMOD/FMODDSP.h"
#include "Platform/FMOD/FMODDSPConnection.h"
#include "Platform/FMOD/FMODErrorString.h"
#include "Platform/FMOD/FMODSound.h"
#include "Platform/FMOD/FMODSystem.h"
#include "Platform/FMOD/FMODTypes.h"

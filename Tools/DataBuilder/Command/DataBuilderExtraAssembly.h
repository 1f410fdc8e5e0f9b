#pragma once

#include "Tools/DataBuilder/Content/ContentScripting.h"

// The managed assembly a build of the data builder describes beside the game's band: none in
// orvex-databuilder itself (DataBuilderNoExtraAssembly.cpp); a test build links its own.
const ContentExtraAssembly* DataBuilderExtraAssembly();

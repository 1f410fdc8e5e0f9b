#pragma once

#include <cstdint>
#include <string>

// Where a loaded scene's GI data lives: the "GI" folder beside the scene's file, under the
// scene's name without extension (Levels/Forest.scene reads Levels/GI/Forest). A scene of the
// build list is located by its build path. Empty when the scene is not loaded.
std::string GetSceneGIFolder(int32_t sceneHandle);

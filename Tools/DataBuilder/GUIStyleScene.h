#pragma once

// A scene whose script component holds a GUIStyle field, a GUIStyle array and an int after them,
// stored as scripts store them: the style's font and state backgrounds are references into the
// scene's own file.

#include <cstdint>
#include <string>
#include <vector>

#include "Tools/DataBuilder/StoredGUIStyle.h"

class SerializedFileBuilder;

// Path IDs of the scene's objects in its file.
inline constexpr int64_t kGUIStyleScenePath = 1;        // the holder's script asset
inline constexpr int64_t kGUIStyleGameObjectPath = 2;
inline constexpr int64_t kGUIStyleTransformPath = 3;
inline constexpr int64_t kGUIStyleHolderPath = 4;       // the script component with the styles

struct GUIStyleSceneDescription
{
    std::string assemblyName;
    std::string namespaze;
    std::string holderClass;
    // Field names of the holder's script, in its field order.
    std::string styleField = "style";
    std::string stylesField = "styles";
    std::string afterField = "after";
    StoredGUIStyle style;
    std::vector<StoredGUIStyle> styles;
    int32_t after = 0;
};

// The reference a stored style holds to the scene's object at that path.
int32_t GUIStyleSceneReference(int64_t pathID);

void AddGUIStyleScene(SerializedFileBuilder& level, const GUIStyleSceneDescription& scene);

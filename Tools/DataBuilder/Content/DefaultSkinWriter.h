#pragma once

// The engine's default GUI skin in the built-in resources: "GameSkin/GameSkin.guiskin", a script
// object of the managed GUISkin (its script asset "GUISkin" beside it) holding the built-in font,
// twenty styles with their states, offsets and fixed sizes over the skin's control images, and
// the text-editing settings. The images are the content's own PNGs in "Images/GameSkin", each
// stored as the built-in texture "GameSkin/<file name>".

#include <vector>

class SerializedFileBuilder;

// The content-relative folder of the skin's images.
inline constexpr const char kDefaultSkinImageFolder[] = "Images/GameSkin";

// The file names of the skin's images, each also its texture's name after "GameSkin/".
const std::vector<const char*>& GetDefaultSkinImageFiles();

// Writes the script asset and the skin; the built-in font and the skin's textures are referred to
// at their built-in local IDs, written by the caller.
void WriteDefaultSkin(SerializedFileBuilder& builtinResources);

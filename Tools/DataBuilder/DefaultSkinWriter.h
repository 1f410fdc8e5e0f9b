#pragma once

// The engine's default GUI skin in the built-in resources: "GameSkin/GameSkin.guiskin", a script
// object of the managed GUISkin (its script asset "GUISkin" beside it) holding the built-in font,
// twenty styles with their states, offsets and fixed sizes over the skin's control images, and
// the text-editing settings. The images are the content's own PNGs in "Images/GameSkin", each
// stored as the built-in texture "GameSkin/<file name>".

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class SerializedFileBuilder;

// The content-relative folder of the skin's images.
inline constexpr const char kDefaultSkinImageFolder[] = "Images/GameSkin";

// The file names of the skin's images, each also its texture's name after "GameSkin/".
const std::vector<const char*>& GetDefaultSkinImageFiles();

// The built-in local ID of a resource name and class (the built-in resource table's row), 0 when
// the table has none.
using BuiltinLocalIDLookup = std::function<int64_t(const std::string& name, int32_t classID)>;

// Writes the script asset and the skin; the built-in font and the skin's textures are referred to
// at their built-in local IDs, written by the caller.
void WriteDefaultSkin(SerializedFileBuilder& builtinResources, const BuiltinLocalIDLookup& localIDOf);

#pragma once

#include <cstdint>
#include <string>

#include "Platform/Enlighten/EnlightenObjects.h"
#include "Runtime/SceneGraph/Scenes/Hash128.h"

class FileAccessor;

// The names and folders of the precomputed GI files: "<first two hex digits>/<hash hex>.<tag>",
// with ".<platform>" after the "iws", "rsc" and "rpc" tags ("neo" on this platform).

// The kit's platform names by stored index: -1 and 5 "neo", 0 "ref", 1 "sse", 3 "ps3", every
// other index "nil".
const char* GetGIPlatformName(int32_t index);
// The name of the object's stored platform; "ref" for none.
const char* GetInputWorkspacePlatformName(const Enlighten::InputWorkspace* workspace);
const char* GetRadSystemCorePlatformName(const Enlighten::RadSystemCore* core);
const char* GetRadProbeSetCorePlatformName(const Enlighten::RadProbeSetCore* core);

std::string GetGIFileName(const Hash128& hash, const char* tag);
// The file in the folder, made absolute unless the folder is.
std::string MakeGIFilePath(const std::string& folder, const std::string& fileName);

// Open-flag bit: a missing file is not reported.
constexpr uint32_t kOpenGIFileQuiet = 1;

// Opens the file of the folder, or, for a folder inside an archive whose file is missing, the
// one under the "Lightmaps" folder two levels up. A file missing in both is reported once
// with its relative name unless quiet. True when the accessor is open.
bool OpenGIFile(FileAccessor& file, const std::string& folder, const std::string& fileName, uint32_t flags);

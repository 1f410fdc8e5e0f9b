#pragma once

#include <string>

// How an archive's first directory entry names the folder its files appear in under
// "archive:/", and which entries are serialized files. Byte comparisons, case-sensitive.

// "CustomAssetBundle…" and "CAB…" give the name + "/"; "BuildPlayer…" gives its last path
// component without extension + "/"; anything else "".
std::string GetArchiveDirectoryName(const std::string& entryName);
// "archive:/" + GetArchiveDirectoryName.
std::string GetArchiveMountPrefix(const std::string& entryName);
// True for a name without extension or with the extension "assets" or "sharedAssets".
bool IsSerializedFileName(const std::string& name);

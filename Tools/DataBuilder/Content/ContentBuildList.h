#pragma once

#include <string>
#include <vector>

#include "Tools/DataBuilder/Content/ContentDescription.h"

class ContentProject;

// The description of the first scene of a content folder without project settings.
inline constexpr const char kContentFirstScene[] = "Scenes/Main.scene";

// The build's scene descriptions in build order. With "Project.settings" (read into the project)
// they are its build list's, each scene file's description with its entry's parameters given
// ("$<param>" in its values takes the entry's value); without it, "Scenes/Main.scene" alone.
bool ReadContentBuildList(ContentProject& project, std::vector<ContentDescription>& scenes, std::string& error);

// Writes "globalgamemanagers" and its assets: the build settings' scenes ("Assets/Scenes/<name>.scene"),
// the managers the project settings fill, the resource table over "resources.assets" and the
// scripts the scenes carry.
bool WriteContentManagers(const ContentProject& project, const std::string& folder);

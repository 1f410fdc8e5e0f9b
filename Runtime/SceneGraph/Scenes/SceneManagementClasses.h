#pragma once

// Binds the scene-management classes (BuildSettings, PreloadData, ResourceManager) to their class-table rows. Engine
// initialisation calls it before RegisterAllClasses.
void RegisterSceneManagementClasses();

#pragma once

// Binds the scene-management classes (BuildSettings, PreloadData) to their class-table rows. Engine
// initialisation calls it before RegisterAllClasses.
void RegisterSceneManagementClasses();

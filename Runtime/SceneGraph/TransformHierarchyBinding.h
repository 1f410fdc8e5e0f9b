#pragma once

// Hands the transform hierarchy to the object model (its parent and child queries and the
// one-transform repair of game objects). Transform's class start-up and clean-up call these.
void InstallTransformHierarchyBinding();
void UninstallTransformHierarchyBinding();

#pragma once

// Adds the UI graphics and layout classes to "OrvexEngine.UI.dll"; the UI assembly's
// registration calls it after the UI base's.
void RegisterUIGraphicsLayoutClasses();

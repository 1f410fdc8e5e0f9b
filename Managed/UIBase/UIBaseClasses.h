#pragma once

// Adds the UI base's classes to "OrvexEngine.UI.dll"; the UI assembly's registration calls it.
void RegisterUIBaseClasses();

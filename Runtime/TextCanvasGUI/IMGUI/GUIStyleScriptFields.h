#pragma once

// The native style behind scripts' GUIStyle fields: the table the script-data serialization
// reaches it through, installed while the GUI module lives.
void InstallGUIStyleScriptFieldHooks();
void RemoveGUIStyleScriptFieldHooks();

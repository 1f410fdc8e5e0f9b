#pragma once

// Describes "OrvexEngine.Analytics.dll" to the managed runtime: the cloud service handle, its
// configuration and bridge, and the analytics settings and identifiers. The player calls it
// right after the engine's library.
void RegisterAnalyticsAssembly();

#pragma once

// Describes every class of "OrvexEngine.dll" so that the engine can open the assembly.
void RegisterOrvexEngineAssembly();
// Frees the native records the assembly's statics hold; called before the runtime stops.
void ReleaseOrvexEngineAssemblyStatics();

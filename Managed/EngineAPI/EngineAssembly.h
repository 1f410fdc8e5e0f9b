#pragma once

// Describes every class of "OrvexEngine.dll" so that the engine can open the assembly.
void RegisterOrvexEngineAssembly();

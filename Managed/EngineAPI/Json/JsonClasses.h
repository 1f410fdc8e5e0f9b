#pragma once

// Registers the JSON codec's classes in the engine assembly.
void RegisterEngineJsonClasses();

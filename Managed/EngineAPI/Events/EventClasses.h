#pragma once

// Registers the event system's classes in the engine assembly.
void RegisterEngineEventClasses();

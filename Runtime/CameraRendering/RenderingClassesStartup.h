#pragma once

// For programs other than the player (the data builder, benchmarks) that work with rendering
// objects without starting the engine.

// Binds the classes the renderer works with, as the player binds them: transforms, frame
// managers, textures, shaders and materials, meshes and renderers, lights and cameras.
void RegisterRenderingClasses();

// Registers every bound class and runs the class start-up callbacks with a message handler:
// what the engine's start does after the classes are bound.
void InitializeRegisteredClasses();

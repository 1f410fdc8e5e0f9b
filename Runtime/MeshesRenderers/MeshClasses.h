#pragma once

// Binds Mesh, MeshFilter, Renderer and MeshRenderer to their class-table rows (factory, size, start-up callbacks). Engine initialisation calls it before
// RegisterAllClasses.
void RegisterMeshClasses();

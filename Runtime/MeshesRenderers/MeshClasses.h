#pragma once

// Binds Mesh, MeshFilter and Renderer to their class-table rows (factory, size, start-up callbacks). Engine initialisation calls it before
// RegisterAllClasses.
void RegisterMeshClasses();

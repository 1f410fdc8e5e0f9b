#pragma once

// Binds Mesh and MeshFilter to their class-table rows (factory and size). Engine initialisation calls it before
// RegisterAllClasses.
void RegisterMeshClasses();

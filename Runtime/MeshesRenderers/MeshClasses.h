#pragma once

// Binds Mesh to its class-table row (factory and size). Engine initialisation calls it before
// RegisterAllClasses.
void RegisterMeshClasses();

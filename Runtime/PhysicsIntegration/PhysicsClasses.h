#pragma once

// Binds PhysicsManager, Rigidbody, Collider and the box, sphere and capsule colliders to their
// class-table rows; the manager's class callbacks start and stop the 3D physics kit. Engine
// initialisation calls it before RegisterAllClasses.
void RegisterPhysicsClasses();

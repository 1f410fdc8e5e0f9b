#pragma once

// The 2D physics classes (settings, rigidbody, colliders); one call before RegisterAllClasses.
void RegisterPhysics2DClasses();

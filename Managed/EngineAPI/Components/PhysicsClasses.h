#pragma once

// The 3D and 2D physics classes of the engine assembly with their hit, contact and collision
// records; the assembly's registration calls this.

namespace OrvexEngine
{
void RegisterEnginePhysicsClasses();
}

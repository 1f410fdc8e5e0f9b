#pragma once

// The renderer, mesh, sprite, material, shader and texture classes of the engine assembly, with
// Resources and the parameter-default attributes; the assembly's registration calls this.

namespace OrvexEngine
{
void RegisterEngineComponentClasses();
}

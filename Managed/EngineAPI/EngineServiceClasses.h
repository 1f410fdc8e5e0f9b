#pragma once

// The engine's clock and the logging chain in the engine assembly; the assembly's registration
// calls it.
namespace OrvexEngine
{
void RegisterEngineServiceClasses();
}

#pragma once

// The device classes of the engine assembly (system facts, displays, the on-screen keyboard, text
// assets) and the platform-service classes of Platform/ (social platform, Game Center, ads,
// notifications); the assembly's registration calls both.

namespace OrvexEngine
{
void RegisterEngineDeviceClasses();
void RegisterEnginePlatformClasses();
}

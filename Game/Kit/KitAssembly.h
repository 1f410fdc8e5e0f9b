#pragma once

namespace Quillomar
{
// The gameplay kit's managed assembly, opened after the UI's and before the game's.
inline constexpr const char kKitAssemblyName[] = "Quillomar.dll";
}

// Describes every class of the kit's assembly so that the engine can open it; call once the
// managed runtime runs.
void RegisterKitAssembly();

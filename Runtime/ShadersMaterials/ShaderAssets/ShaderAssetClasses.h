#pragma once

// Binds Shader, ScriptMapper and Material to their class-table rows; their start-up installs the shader
// asset layer the runtime shaders call into.
void RegisterShaderAssetClasses();

#pragma once

// Binds Shader and ScriptMapper to their class-table rows; their start-up installs the shader
// asset layer the runtime shaders call into.
void RegisterShaderAssetClasses();

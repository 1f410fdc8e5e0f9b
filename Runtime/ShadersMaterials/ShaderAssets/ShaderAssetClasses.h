#pragma once

// Binds Shader, ScriptMapper and Material to their class-table rows and hands over the
// Material internal calls; the classes' start-up installs the shader asset layer the runtime
// shaders call into.
void RegisterShaderAssetClasses();

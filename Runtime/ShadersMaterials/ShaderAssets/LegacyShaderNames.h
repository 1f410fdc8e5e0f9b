#pragma once

// The current name of a shader the built-in shader library carried under another name in
// earlier versions (exact, case-sensitive; leading spaces count); null for any other name.
const char* LookUpLegacyShaderName(const char* name);

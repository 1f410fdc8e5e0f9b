#pragma once

#include <string>

// The engine's built-in resource file as the player finds it beside its data
// ("orvex default resources"): the error shader "Internal-ErrorShader.shader", the clear
// shader "Internal-Clear.shader", the copy shader "Internal-BlitCopy.shader" and the camera's
// depth-normals shader "Camera-DepthNormalTexture.shader" at the local IDs the built-in
// resource table gives them, each a shader text with GLSL ES 3.00 programs for OpenGL ES 3
// devices.
inline constexpr const char kBuiltinResourceFileName[] = "orvex default resources";

bool WriteBuiltinResourceFile(const std::string& path);

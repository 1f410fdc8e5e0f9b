#pragma once

#include <functional>
#include <string>

class SerializedFileBuilder;

// The engine's built-in resource file as the player finds it beside its data
// ("orvex default resources"): the error shader "Internal-ErrorShader.shader", the clear
// shader "Internal-Clear.shader", the copy shader "Internal-BlitCopy.shader" and the camera's
// depth-normals shader "Camera-DepthNormalTexture.shader", the other hidden shaders of
// BuiltinShaderPrograms.h and the keyword-variant shaders of DeferredShaderSources.h ("Standard"
// and the deferred paths' lighting) at the local IDs the built-in resource table gives them, each
// a shader text with GLSL ES 3.00 programs for OpenGL ES 3 devices. The lights' volume meshes
// (LightVolumeGeometry.h) are engine objects, added by the caller through addObjects.
inline constexpr const char kBuiltinResourceFileName[] = "orvex default resources";

// addObjects, when given, adds further objects (the content's built-in assets) to the file.
bool WriteBuiltinResourceFile(const std::string& path,
                              const std::function<void(SerializedFileBuilder&)>& addObjects = nullptr);

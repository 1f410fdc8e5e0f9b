#pragma once

// Stand-in for the platform's rendering-context creation (an OpenGL ES context of a given
// API version) and for the Metal framework with its default device. This host has no GPU
// interface of its own: the graphics layer installs a creator for what it can drive. Until
// one is installed every creation answers null, which the shell reads as "no graphics device".
// Contexts and devices are opaque to the shell and kept for the process.

using HostGLESContextCreator = void* (*)(int apiVersion);
void HostSetGLESContextCreator(HostGLESContextCreator creator);
// A context of OpenGL ES 2 or 3, or null.
void* HostCreateGLESContext(int apiVersion);

// The Metal framework exists on this host only while a device creator is installed.
using HostMetalDeviceCreator = void* (*)();
void HostSetMetalDeviceCreator(HostMetalDeviceCreator creator);
// The framework bundle at the path, or null when the host has no such framework.
void* HostLoadFrameworkBundle(const char* path);
void HostUnloadFrameworkBundle(void* bundle);
// The symbol "MTLCreateSystemDefaultDevice" of a loaded Metal bundle, called; null without a device.
void* HostCreateSystemDefaultMetalDevice(void* metalBundle);

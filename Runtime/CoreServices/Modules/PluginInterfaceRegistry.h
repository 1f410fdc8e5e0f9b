#pragma once

#include <cstdint>

// A native plug-in's way to engine services: interfaces looked up, and registered, by a
// 128-bit identifier. Main thread, during start-up and plug-in loading; no lock.
struct PluginInterfaceGUID
{
    uint64_t high;
    uint64_t low;
};

struct IPluginInterfaces
{
    void* (*GetInterface)(const PluginInterfaceGUID* identifier);
    void (*RegisterInterface)(const PluginInterfaceGUID* identifier, void* pointer);
};

// Valid for the whole process; the map behind it exists from the first start-up step to the
// start-up cleanups.
IPluginInterfaces* GetPluginInterfaceRegistry();

namespace PluginRegistry
{
// Null for an identifier nobody registered.
void* GetInterface(const PluginInterfaceGUID* identifier);
// The first registration of an identifier stays; later ones are ignored.
void RegisterInterface(const PluginInterfaceGUID* identifier, void* pointer);
}  // namespace PluginRegistry

#pragma once

#include <cstdint>

// The device-independent map from texture ID to the back end's native texture record. It is
// created when the device is initialised and used only on the thread that owns the back end.
void CreateTextureIDMap();
void DestroyTextureIDMap();
bool HasTextureIDMap();
// Inserts or replaces; ignored while there is no map.
void RegisterTextureInIDMap(int32_t textureID, intptr_t nativeTexture);
void UnregisterTextureFromIDMap(int32_t textureID);
// 0 when the ID is not registered.
intptr_t FindNativeTexture(int32_t textureID);
// Visits every entry; the visitor must not change the map.
void ForEachTextureInIDMap(void (*visit)(int32_t textureID, intptr_t nativeTexture, void* context), void* context);

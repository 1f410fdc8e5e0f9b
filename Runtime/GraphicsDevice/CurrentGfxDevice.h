#pragma once

class GfxDevice;

// The process keeps one current device and, when rendering is threaded, the back-end device
// the render thread drives. Ownership of the back end is a thread identity, not a lock.
GfxDevice* GetGfxDevice();
GfxDevice* PeekGfxDevice();
bool HasGfxDevice();
void SetGfxDevice(GfxDevice* device);

// The back-end device when one is recorded, else the current device.
GfxDevice* GetBackendGfxDevice();
GfxDevice* PeekBackendGfxDevice();
// Records the device and makes the calling thread its owner.
void SetBackendGfxDevice(GfxDevice* device);
void SetBackendGfxDeviceThread();
// True without a recorded back end, or on the thread that owns it.
bool IsBackendGfxDeviceThread();
// Destroys and frees a recorded back end; its owner thread stays recorded.
void DestroyBackendGfxDevice();

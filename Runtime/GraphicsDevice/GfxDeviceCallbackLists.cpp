/*
 * Keeps one process-wide set of callback lists, built on first use.
 */
#include "Runtime/GraphicsDevice/GfxDeviceCallbackLists.h"

GfxDeviceCallbackLists& GetGfxDeviceCallbackLists()
{
    static GfxDeviceCallbackLists lists;
    return lists;
}

/*
 * Passes graphics device and render events on to the loaded native plug-ins. The senders and query
 * functions reach the plug-in records through PluginRecords and treat a missing table as having no
 * plug-ins. The renderer type and the two render state functions are kept beside the table as
 * global state.
 */
#include "Runtime/SceneGraph/Player/NativePlugins.h"

#include <vector>

#include "Runtime/CoreServices/Modules/GlobalCallbacks.h"
#include "Runtime/CoreServices/Startup/RuntimeStatic.h"

namespace
{
struct NativePluginTable
{
    std::vector<NativePluginRecord> records;
};

RuntimeStatic<NativePluginTable> gNativePlugins(kMemManager, 16, "NativePlugins", nullptr,
                                                kRuntimeStaticCreateAtStartup, 0);
// Stays -1 until the first initialize event.
int32_t gPluginRendererType = -1;
PluginRenderEventStateFunction gBeforePluginRenderEvent = nullptr;
PluginRenderEventStateFunction gAfterPluginRenderEvent = nullptr;

const std::vector<NativePluginRecord>* PluginRecords()
{
    NativePluginTable* table = gNativePlugins.Get();
    return table != nullptr ? &table->records : nullptr;
}
}  // namespace

void SendDeviceEventToPlugins(void* device, int32_t rendererType, int32_t eventType)
{
    // Recorded before anyone is notified, so a handler that asks for the renderer type during
    // initialization gets the new one. Other events, shutdown included, leave it as it is.
    if (eventType == kGraphicsDeviceEventInitialize)
        gPluginRendererType = rendererType;
    // Global callbacks run ahead of the plug-ins.
    GetGlobalCallbacks().graphicsDeviceEvent.Invoke(int(eventType));
    if (const std::vector<NativePluginRecord>* records = PluginRecords())
    {
        for (const NativePluginRecord& record : *records)
        {
            if (record.deviceEvent != nullptr)
                record.deviceEvent(device, rendererType, eventType);
        }
    }
}

void SendRenderEventToPlugins(void* device, int32_t eventID)
{
    const std::vector<NativePluginRecord>* records = PluginRecords();
    if (device == nullptr || records == nullptr)
        return;
    // Each plug-in with a render entry receives the same event ID. The state functions wrap every
    // call separately, so state changed by one plug-in can be restored before the next runs.
    for (const NativePluginRecord& record : *records)
    {
        if (record.renderEvent == nullptr)
            continue;
        if (gBeforePluginRenderEvent != nullptr)
            gBeforePluginRenderEvent(device);
        record.renderEvent(eventID);
        if (gAfterPluginRenderEvent != nullptr)
            gAfterPluginRenderEvent(device);
    }
}

// Either function may be null, and that half of the wrapping is then skipped.
void SetPluginRenderEventStateFunctions(PluginRenderEventStateFunction before, PluginRenderEventStateFunction after)
{
    gBeforePluginRenderEvent = before;
    gAfterPluginRenderEvent = after;
}

void ForEachPluginRenderEntry(void (*visit)(void* context, PluginRenderEventFunction renderEvent), void* context)
{
    if (const std::vector<NativePluginRecord>* records = PluginRecords())
        for (const NativePluginRecord& record : *records)
            visit(context, record.renderEvent);
}

int32_t GetPluginCount()
{
    const std::vector<NativePluginRecord>* records = PluginRecords();
    return records != nullptr ? int32_t(records->size()) : 0;
}

int32_t CallPluginDefinitions(int32_t index, void** definitions)
{
    const std::vector<NativePluginRecord>* records = PluginRecords();
    // With two records, indices 0 and 1 pass. Any other index returns 0, the same answer as for a
    // plug-in without a definitions entry.
    if (records == nullptr || index < 0 || size_t(index) >= records->size())
        return 0;
    const NativePluginRecord& record = (*records)[size_t(index)];
    return record.definitions != nullptr ? record.definitions(definitions) : 0;
}

int32_t GetPluginRendererType()
{
    return gPluginRendererType;
}

#include "Runtime/Networking/Cloud/CloudWebServicesManager.h"

#include <algorithm>
#include <vector>

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Modules/GlobalCallbacks.h"
#include "Runtime/Networking/Cloud/CloudServiceHandler.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/SceneGraph/Player/PlayerLoopHooks.h"

ORVEX_IMPLEMENT_OBJECT_CLASS(CloudWebServicesManager)

using OrvexEngine::CloudWebService::CloudServiceHandler;

namespace
{
void UpdateCloudWebServices()
{
    if (CloudWebServicesManager* manager = GetCloudWebServicesManagerPtr())
        manager->UpdateHandlers();
}

void ShutdownCloudWebServices()
{
    if (CloudWebServicesManager* manager = GetCloudWebServicesManagerPtr())
        manager->ShutdownHandlers();
}
}  // namespace

CloudWebServicesManager::CloudWebServicesManager(MemoryLabel label, ObjectCreationMode mode)
    : GlobalGameManager(label, mode)
{
    GlobalCallbacks& callbacks = GetGlobalCallbacks();
    callbacks.registeredNotInvoked1.Register(&ShutdownCloudWebServices);
    callbacks.registeredNotInvoked23.Register(&ShutdownCloudWebServices);
    GetPlayerLoopHooks().FrameStart = &UpdateCloudWebServices;
    m_HooksInstalled = true;
}

void CloudWebServicesManager::UninstallHooks()
{
    if (!m_HooksInstalled)
        return;
    GlobalCallbacks& callbacks = GetGlobalCallbacks();
    callbacks.registeredNotInvoked1.Unregister(&ShutdownCloudWebServices);
    callbacks.registeredNotInvoked23.Unregister(&ShutdownCloudWebServices);
    if (GetPlayerLoopHooks().FrameStart == &UpdateCloudWebServices)
        GetPlayerLoopHooks().FrameStart = nullptr;
    m_HooksInstalled = false;
}

CloudWebServicesManager::~CloudWebServicesManager()
{
    // Also here for a manager that is freed without the object model's clean-up pass.
    UninstallHooks();
    ReleaseHandlers();
}

void CloudWebServicesManager::CleanupBeforeDestroy()
{
    UninstallHooks();
    ReleaseHandlers();
    Super::CleanupBeforeDestroy();
}

void CloudWebServicesManager::ReleaseHandlers()
{
    const std::map<int32_t, Handler*> handlers = m_Handlers;
    m_Handlers.clear();
    m_UpdateList.clear();
    for (const auto& [type, handler] : handlers)
    {
        handler->Shutdown();
        handler->Release();
    }
}

CloudWebServicesManager::Handler* CloudWebServicesManager::GetOrCreateHandler(int32_t type)
{
    const auto found = m_Handlers.find(type);
    if (found != m_Handlers.end())
        return found->second;
    if (type != OrvexEngine::CloudWebService::kCloudServiceAnalytics &&
        type != OrvexEngine::CloudWebService::kCloudServiceEditorAnalytics)
        return nullptr;
    CloudServiceHandler* handler = NewLabeled<CloudServiceHandler>(kMemCloudService);
    if (handler == nullptr)
        return nullptr;
    m_Handlers[type] = handler;
    handler->SetServiceType(type);
    return handler;
}

void CloudWebServicesManager::ForgetHandler(int32_t type, Handler* handler)
{
    const auto found = m_Handlers.find(type);
    if (found != m_Handlers.end() && found->second == handler)
        m_Handlers.erase(found);
    m_UpdateList.remove(handler);
}

void CloudWebServicesManager::UpdateHandlers()
{
    // An update may take any handler out of the list (a download callback shutting one down):
    // the pass walks a copy and skips those that left.
    const std::vector<Handler*> handlers(m_UpdateList.begin(), m_UpdateList.end());
    for (Handler* handler : handlers)
    {
        if (std::find(m_UpdateList.begin(), m_UpdateList.end(), handler) == m_UpdateList.end())
            continue;
        if (handler->UpdateHandler())
            m_UpdateList.remove(handler);
    }
}

void CloudWebServicesManager::ShutdownHandlers()
{
    for (const auto& [type, handler] : m_Handlers)
        if (type != OrvexEngine::CloudWebService::kCloudServiceEditorAnalytics)
            handler->Shutdown();
}

CloudWebServicesManager* GetCloudWebServicesManagerPtr()
{
    return static_cast<CloudWebServicesManager*>(FindManagerInContext(kCloudWebServicesManager));
}

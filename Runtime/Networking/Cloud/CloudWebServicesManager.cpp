#include "Runtime/Networking/Cloud/CloudWebServicesManager.h"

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
    for (auto position = m_UpdateList.begin(); position != m_UpdateList.end();)
    {
        // A handler may leave the list while it updates (a download callback shutting it down).
        Handler* handler = *position;
        auto next = std::next(position);
        if (handler->UpdateHandler())
            m_UpdateList.remove(handler);
        position = next;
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

#pragma once

#include <cstdint>
#include <list>
#include <map>

#include "Runtime/ObjectModel/GameManager.h"

namespace OrvexEngine
{
namespace CloudWebService
{
class CloudServiceHandler;
}
}  // namespace OrvexEngine

// Owns the game's cloud service handlers, one per service type, and services them once per
// frame. It stores nothing of its own.
class CloudWebServicesManager : public GlobalGameManager
{
    ORVEX_DECLARE_OBJECT_CLASS(CloudWebServicesManager, GlobalGameManager, 301)
public:
    using Handler = OrvexEngine::CloudWebService::CloudServiceHandler;

    // Installs the per-frame update and the shutdown routine.
    CloudWebServicesManager(MemoryLabel label, ObjectCreationMode mode);
    ~CloudWebServicesManager() override;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        Super::Transfer(transfer);
    }

    // Shuts every handler down and releases them.
    void CleanupBeforeDestroy() override;

    // The handler of the type (1 or 2), made on first use; null for other types.
    Handler* GetOrCreateHandler(int32_t type);
    void AddToUpdateList(Handler* handler) { m_UpdateList.push_back(handler); }
    void RemoveFromUpdateList(Handler* handler) { m_UpdateList.remove(handler); }
    // Called by a handler's destructor.
    void ForgetHandler(int32_t type, Handler* handler);
    void UpdateHandlers();
    void ShutdownHandlers();
    size_t GetUpdateListCount() const { return m_UpdateList.size(); }

private:
    void UninstallHooks();
    void ReleaseHandlers();

    std::map<int32_t, Handler*> m_Handlers;
    std::list<Handler*> m_UpdateList;
    bool m_HooksInstalled = false;
};

CloudWebServicesManager* GetCloudWebServicesManagerPtr();

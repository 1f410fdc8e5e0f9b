#include "Runtime/SceneGraph/Player/PlaceholderGlobalManagers.h"

#include <vector>

#include "Runtime/ObjectModel/GameManager.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/ObjectModel/NamedObject.h"
#include "Runtime/ObjectModel/PPtr.h"
#include "Runtime/ObjectModel/NativeClassBinding.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TransferPPtr.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

namespace
{
template <int ClassIDValue>
class PlaceholderGlobalManager : public GlobalGameManager
{
public:
    using Super = GlobalGameManager;
    static constexpr int kClassID = ClassIDValue;

    PlaceholderGlobalManager(MemoryLabel label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}

    static Object* CreateInstance(MemoryLabel label, ObjectCreationMode mode)
    {
        return ::NewLabeled<PlaceholderGlobalManager>(label, label, mode);
    }
    int GetDynamicClassID() const override { return kClassID; }
    void TransferWrite(StreamWriteTransfer& transfer) override { Super::Transfer(transfer); }
    void TransferRead(StreamReadTransfer& transfer) override { Super::Transfer(transfer); }
    void TransferRemap(RemapTransfer& transfer) override { Super::Transfer(transfer); }
    void TransferTypeTree(TypeTreeTransfer& transfer) override { Super::Transfer(transfer); }
    void TransferSwappedRead(SwappedStreamReadTransfer& transfer) override { Super::Transfer(transfer); }
    void TransferCheckedRead(CheckedReadTransfer& transfer) override { Super::Transfer(transfer); }
};

// The list of assets loaded with the global managers.
class PlaceholderPreloadData : public NamedObject
{
public:
    using Super = NamedObject;
    static constexpr int kClassID = 150;

    PlaceholderPreloadData(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}

    static Object* CreateInstance(MemoryLabel label, ObjectCreationMode mode)
    {
        return ::NewLabeled<PlaceholderPreloadData>(label, label, mode);
    }
    int GetDynamicClassID() const override { return kClassID; }
    void TransferWrite(StreamWriteTransfer& transfer) override { Transfer(transfer); }
    void TransferRead(StreamReadTransfer& transfer) override { Transfer(transfer); }
    void TransferRemap(RemapTransfer& transfer) override { Transfer(transfer); }
    void TransferTypeTree(TypeTreeTransfer& transfer) override { Transfer(transfer); }
    void TransferSwappedRead(SwappedStreamReadTransfer& transfer) override { Transfer(transfer); }
    void TransferCheckedRead(CheckedReadTransfer& transfer) override { Transfer(transfer); }

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        Super::Transfer(transfer);
        transfer.Transfer(m_Assets, "m_Assets");
    }

    std::vector<PPtr<Object>> m_Assets;
};

void ListPlaceholderPreloadAssets(Object& preloadData, std::vector<int>& instanceIDs)
{
    if (preloadData.GetClassID() != PlaceholderPreloadData::kClassID)
        return;
    for (const PPtr<Object>& asset : static_cast<PlaceholderPreloadData&>(preloadData).m_Assets)
        instanceIDs.push_back(asset.GetInstanceID());
}

template <int ClassIDValue>
void BindPlaceholderIfUnbound()
{
    if (FindNativeClassBinding(ClassIDValue) == nullptr)
        RegisterNativeClass<PlaceholderGlobalManager<ClassIDValue>>(nullptr, nullptr, nullptr);
}
}  // namespace

void BindPlaceholderGlobalManagers()
{
    BindPlaceholderIfUnbound<13>();   // InputManager
    BindPlaceholderIfUnbound<141>();  // BuildSettings
    BindPlaceholderIfUnbound<30>();   // GraphicsSettings
    BindPlaceholderIfUnbound<47>();   // QualitySettings
    BindPlaceholderIfUnbound<300>();  // RuntimeInitializeOnLoadManager
    if (FindNativeClassBinding(PlaceholderPreloadData::kClassID) == nullptr)
    {
        RegisterNativeClass<PlaceholderPreloadData>(nullptr, nullptr, nullptr);
        SetPreloadDataAssetsFunction(&ListPlaceholderPreloadAssets);
    }
}

/*
 * Supplies placeholder manager classes for a few fixed class IDs and binds them at run time. One
 * template yields a distinct C++ type per ID, and the bind step asks the class registry about an
 * ID before it registers the type for it. The check is made at the moment of the call, so a
 * subsystem with a real class for one of these IDs has to bind it earlier.
 */
#include "Runtime/SceneGraph/Player/PlaceholderGlobalManagers.h"

#include "Runtime/ObjectModel/GameManager.h"
#include "Runtime/ObjectModel/NativeClassBinding.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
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
        // The first label goes to the allocation; the second label and the mode are the
        // constructor's arguments.
        return ::NewLabeled<PlaceholderGlobalManager>(label, label, mode);
    }
    int GetDynamicClassID() const override { return kClassID; }
    // All six transfers pass just the base class's fields, so whatever the real manager keeps in
    // its data is neither read into this object nor written from it.
    void TransferWrite(StreamWriteTransfer& transfer) override { Super::Transfer(transfer); }
    void TransferRead(StreamReadTransfer& transfer) override { Super::Transfer(transfer); }
    void TransferRemap(RemapTransfer& transfer) override { Super::Transfer(transfer); }
    void TransferTypeTree(TypeTreeTransfer& transfer) override { Super::Transfer(transfer); }
    void TransferSwappedRead(SwappedStreamReadTransfer& transfer) override { Super::Transfer(transfer); }
    void TransferCheckedRead(CheckedReadTransfer& transfer) override { Super::Transfer(transfer); }
};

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
    BindPlaceholderIfUnbound<300>();  // RuntimeInitializeOnLoadManager
}

#pragma once

// How a persistent class declares itself
// ----------------------------------------
// Every class derived from Object names its class ID and base in its header, first thing in the
// class body (the macro leaves the access at private):
//
//     class GameObject : public EditorExtension
//     {
//         ORVEX_DECLARE_OBJECT_CLASS(GameObject, EditorExtension, 1)
//     public:
//         GameObject(MemoryLabel label, ObjectCreationMode mode);
//         template <class TransferFunction> void Transfer(TransferFunction& transfer);
//     };
//
// The .cpp that holds the field routine (the only kind of file that includes the six visitor
// headers of Runtime/ObjectModel/Serialize/) defines it, then implements the factory and the six
// transfer overrides below the definition:
//
//     template <class TransferFunction>
//     void GameObject::Transfer(TransferFunction& transfer)
//     {
//         Super::Transfer(transfer);                       // base class fields first, always
//         ...this class's fields in their stored order (see Serialize/TransferBase.h)...
//     }
//
//     ORVEX_IMPLEMENT_OBJECT_CLASS(GameObject)            // factory constructs it under the label
//     ORVEX_IMPLEMENT_ABSTRACT_OBJECT_CLASS(Behaviour)    // factory yields null
//
// The name, base and abstract flag of every class live once, in the class table (ClassTable.cpp).
// A class that exists in code hands its factory, size and start-up callbacks to the registry with
// one call from its subsystem's class registration function, which runs before RegisterAllClasses:
//
//     RegisterNativeClass<GameObject>(&GameObject::InitializeClass, nullptr, &GameObject::CleanupClass);
//
// The callbacks are the class's initialize, post-initialize and cleanup functions, `void()` each;
// pass nullptr for those it lacks (see NativeClassBinding.h).

#define ORVEX_DECLARE_OBJECT_CLASS(ClassName, BaseClassName, ClassIDValue)                        \
public:                                                                                            \
    using Super = BaseClassName;                                                                   \
    static constexpr int kClassID = ClassIDValue;                                                  \
    static const char* GetClassStringStatic() { return #ClassName; }                               \
    static const char* GetPPtrTypeString() { return "PPtr<" #ClassName ">"; }                      \
    static Object* CreateInstance(MemoryLabel label, ObjectCreationMode mode);                    \
    int GetDynamicClassID() const override { return kClassID; }                                    \
    void TransferWrite(StreamWriteTransfer& transfer) override;                                    \
    void TransferRead(StreamReadTransfer& transfer) override;                                      \
    void TransferRemap(RemapTransfer& transfer) override;                                          \
    void TransferTypeTree(TypeTreeTransfer& transfer) override;                                    \
    void TransferSwappedRead(SwappedStreamReadTransfer& transfer) override;                        \
    void TransferCheckedRead(CheckedReadTransfer& transfer) override;                              \
                                                                                                   \
private:

// The explicit instantiations let subclasses in other files call Super::Transfer.
#define ORVEX_IMPLEMENT_OBJECT_TRANSFERS(ClassName)                                                \
    template void ClassName::Transfer(StreamWriteTransfer& transfer);                              \
    template void ClassName::Transfer(StreamReadTransfer& transfer);                               \
    template void ClassName::Transfer(RemapTransfer& transfer);                                    \
    template void ClassName::Transfer(TypeTreeTransfer& transfer);                                 \
    template void ClassName::Transfer(SwappedStreamReadTransfer& transfer);                        \
    template void ClassName::Transfer(CheckedReadTransfer& transfer);                              \
    void ClassName::TransferWrite(StreamWriteTransfer& transfer) { Transfer(transfer); }          \
    void ClassName::TransferRead(StreamReadTransfer& transfer) { Transfer(transfer); }            \
    void ClassName::TransferRemap(RemapTransfer& transfer) { Transfer(transfer); }                \
    void ClassName::TransferTypeTree(TypeTreeTransfer& transfer) { Transfer(transfer); }          \
    void ClassName::TransferSwappedRead(SwappedStreamReadTransfer& transfer) { Transfer(transfer); } \
    void ClassName::TransferCheckedRead(CheckedReadTransfer& transfer) { Transfer(transfer); }

// The factory alone, for a class whose field routine lives in a file of its own (that file
// then holds ORVEX_IMPLEMENT_OBJECT_TRANSFERS).
#define ORVEX_IMPLEMENT_OBJECT_FACTORY(ClassName)                                                  \
    Object* ClassName::CreateInstance(MemoryLabel label, ObjectCreationMode mode)                  \
    {                                                                                              \
        ClassName* object = ::NewLabeled<ClassName>(label, label, mode);                           \
        if (object != nullptr)                                                                     \
            object->SetClassIDBits(kClassID);                                                      \
        return object;                                                                             \
    }

#define ORVEX_IMPLEMENT_OBJECT_CLASS(ClassName)                                                    \
    ORVEX_IMPLEMENT_OBJECT_FACTORY(ClassName)                                                      \
    ORVEX_IMPLEMENT_OBJECT_TRANSFERS(ClassName)

#define ORVEX_IMPLEMENT_ABSTRACT_OBJECT_CLASS(ClassName)                                           \
    Object* ClassName::CreateInstance(MemoryLabel, ObjectCreationMode) { return nullptr; }         \
    ORVEX_IMPLEMENT_OBJECT_TRANSFERS(ClassName)

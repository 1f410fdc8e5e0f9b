#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/ObjectModel/Serialize/GenerateIDFunctor.h"
#include "Runtime/ObjectModel/Serialize/SerializeTraits.h"
#include "Runtime/ObjectModel/Serialize/TransferBase.h"

// Visits only object references: each instance ID goes through the functor and, with the
// write-back flag, the answer replaces it. Users: cloning (options 0x4000, write back), the
// asset garbage collector (0x2000 | 0x2000000, no write back), the reference collector
// (0, no write back).
class RemapTransfer : public TransferBase
{
public:
    RemapTransfer(GenerateIDFunctor& functor, uint32_t flags, bool writeBack)
        : TransferBase(flags), m_Functor(&functor), m_WriteBack(writeBack)
    {
        m_MetaFlagStack.push_back(0);
    }

    static constexpr bool IsRemapPPtrTransfer() { return true; }
    bool IsReadingPPtr() const { return m_WriteBack; }
    bool GetWriteBack() const { return m_WriteBack; }

    template <class T>
    void Transfer(T& value, const char* name, uint32_t metaFlags = kMetaFlagNone)
    {
        if constexpr (kSerializeMayHoldReference<T>)
        {
            if (metaFlags != 0)
                PushMetaFlag(metaFlags);
            TransferValue(value);
            if (metaFlags != 0)
                PopMetaFlag();
        }
    }

    template <class T>
    void TransferRoot(T& object, const char* typeName)
    {
        object.Transfer(*this);
    }

    template <class ByteArray>
    void TransferTypelessData(ByteArray&, const char*, uint32_t = kMetaFlagNone)
    {
    }

    void TransferPPtrInstanceID(int32_t& instanceID)
    {
        int32_t mapped = m_Functor->GenerateInstanceID(instanceID, m_CurrentMetaFlags);
        if (m_WriteBack)
            instanceID = mapped;
    }

    // The pushed entry is the flags ORed with those in force; Pop restores the previous one.
    void PushMetaFlag(uint32_t flags)
    {
        m_CurrentMetaFlags |= flags;
        m_MetaFlagStack.push_back(m_CurrentMetaFlags);
    }
    void PopMetaFlag()
    {
        if (m_MetaFlagStack.size() > 1)
            m_MetaFlagStack.pop_back();
        m_CurrentMetaFlags = m_MetaFlagStack.back();
    }
    uint32_t GetMetaFlags() const { return m_CurrentMetaFlags; }

    void Align() {}

private:
    template <class T>
    void TransferValue(T& value)
    {
        if constexpr (!kSerializeMayHoldReference<T>)
        {
        }
        else if constexpr (IsStdVector<T>::value)
        {
            if constexpr (kSerializeMayHoldReference<typename T::value_type>)
            {
                for (auto& element : value)
                    TransferValue(element);
            }
        }
        else if constexpr (kIsSerializeArray<T>)
        {
            // Set keys and map entries are rebuilt, since a mapped key may change the order.
            using Element = typename SerializeArrayElement<T>::Type;
            std::vector<Element> elements(value.begin(), value.end());
            for (Element& element : elements)
                TransferValue(element);
            if (m_WriteBack)
            {
                value.clear();
                for (Element& element : elements)
                    value.insert(value.end(), std::move(element));
            }
        }
        else if constexpr (IsStdPair<T>::value)
        {
            TransferValue(value.first);
            TransferValue(value.second);
        }
        else
        {
            value.Transfer(*this);
        }
    }

    GenerateIDFunctor* m_Functor;
    std::vector<uint32_t> m_MetaFlagStack;
    uint32_t m_CurrentMetaFlags = 0;
    bool m_WriteBack;
};

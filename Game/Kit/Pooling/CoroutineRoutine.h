#pragma once

// An iterator method's coroutine as the enumerator StartCoroutine takes.

#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace Quillomar
{
inline System::Collections::IEnumerator* Routine(xelcor::Iterator iterator)
{
    return reinterpret_cast<System::Collections::IEnumerator*>(System::Collections::IteratorEnumerator::Create(std::move(iterator)));
}
}

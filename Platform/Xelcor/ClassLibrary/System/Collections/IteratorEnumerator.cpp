/*
 * Turns a C++ coroutine into a managed enumerator. Create moves the coroutine frame into a new
 * object, each MoveNext resumes it to the next yield and stores the item for Current, and the
 * frame is destroyed on completion, failure or Dispose. A null m_frame marks an enumerator with
 * nothing left to run.
 */
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/GarbageCollector.h"
#include "Platform/Xelcor/Runtime.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(System::Collections::IteratorEnumerator, xelcor::kCorlibImageName, "System.Collections",
                    "IteratorEnumerator", System::Object)
{
    using System::Collections::IteratorEnumerator;
    c.Flags(kTypeAttributeSealed);
    c.Implements<System::Collections::IEnumerator>();
    c.Implements<System::IDisposable>();
    c.Field<&IteratorEnumerator::m_frame>("$frame", kFieldPrivate);
    c.Field<&IteratorEnumerator::m_current>("$current", kFieldPrivate);
    c.Virtual<&IteratorEnumerator::MoveNext>("MoveNext");
    c.Virtual<&IteratorEnumerator::Reset>("Reset");
    c.Virtual<&IteratorEnumerator::Dispose>("Dispose");
    c.VirtualProperty<&IteratorEnumerator::get_Current>("Current");
}

namespace xelcor
{
void* Iterator::promise_type::operator new(size_t size)
{
    // Coroutine frames hold managed pointers, such as the collection being walked, so they come
    // from scanned memory.
    void* frame = AllocateScanned(size);
    if (frame == nullptr)
        throw std::bad_alloc();
    return frame;
}
}

namespace System::Collections
{
namespace
{
using IteratorHandle = std::coroutine_handle<xelcor::Iterator::promise_type>;
}

IteratorEnumerator* IteratorEnumerator::Create(xelcor::Iterator iterator)
{
    // The object is allocated before the frame is released to it, so a failed allocation leaves
    // the frame with the iterator.
    auto* enumerator = reinterpret_cast<IteratorEnumerator*>(xelcor::NewObject(Class()));
    enumerator->m_frame = iterator.Release().address();
    return enumerator;
}

bool IteratorEnumerator::MoveNext()
{
    if (m_frame == nullptr)
        return false;
    IteratorHandle handle = IteratorHandle::from_address(m_frame);
    handle.resume();
    if (handle.promise().failure)
    {
        // The exception is copied out first because the promise lives inside the frame that
        // destroy() frees.
        std::exception_ptr failure = handle.promise().failure;
        m_frame = nullptr;
        m_current = nullptr;
        handle.destroy();
        std::rethrow_exception(failure);
    }
    if (handle.done())
    {
        // Later MoveNext calls return false and Dispose does nothing, so the frame is destroyed
        // once.
        m_frame = nullptr;
        handle.destroy();
        return false;
    }
    m_current = static_cast<Object*>(handle.promise().current);
    return true;
}

void IteratorEnumerator::Reset()
{
    xelcor::RaiseCorlibException("System", "NotSupportedException", "Specified method is not supported.");
}

// Ends an enumeration abandoned midway, running destructors of the coroutine's live locals;
// repeated calls have no effect.
void IteratorEnumerator::Dispose()
{
    if (m_frame == nullptr)
        return;
    IteratorHandle handle = IteratorHandle::from_address(m_frame);
    m_frame = nullptr;
    handle.destroy();
}
}

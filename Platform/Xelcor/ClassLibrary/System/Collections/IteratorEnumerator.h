#pragma once

// Iterator methods (`yield return`) as C++20 coroutines returning xelcor::Iterator, run by
// a managed IEnumerator object:
//
//   XELCOR_ITERATOR xelcor::Iterator CountTo(int32_t last)
//   {
//       for (int32_t i = 1; i <= last; ++i)
//           co_yield xelcor::Box(i);
//   }
//   System::Collections::IEnumerator* e = System::Collections::IteratorEnumerator::Create(CountTo(3));
//
// The coroutine frame is allocated in the collected heap, so the managed objects its locals
// hold stay alive while the enumerator does.

#include <coroutine>
#include <exception>

#include "Platform/Xelcor/ClassLibrary/System/Collections/IEnumerator.h"

// Marks every iterator method. clang may give a coroutine's resume and destroy parts another
// section than the coroutine itself (the plain text section for a coroutine of a template or
// an inline function, a group of their own under coverage instrumentation), while the
// function-type check of -fsanitize=function refers from those parts back to the coroutine:
// a distance across sections the assembler cannot express. Iterator methods go without that
// one check.
#if defined(__clang__)
#define XELCOR_ITERATOR __attribute__((no_sanitize("function")))
#else
#define XELCOR_ITERATOR
#endif

namespace xelcor
{
class Iterator
{
public:
    struct promise_type
    {
        XelcorObject* current = nullptr;
        std::exception_ptr failure;

        static void* operator new(size_t size);
        static void operator delete(void*) {}  // the collector reclaims frames

        Iterator get_return_object() { return Iterator(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        std::suspend_always yield_value(XelcorObject* value)
        {
            current = value;
            return {};
        }
        void return_void() {}
        void unhandled_exception() { failure = std::current_exception(); }
    };

    explicit Iterator(std::coroutine_handle<promise_type> handle) : m_Handle(handle) {}
    Iterator(Iterator&& other) noexcept : m_Handle(other.m_Handle) { other.m_Handle = nullptr; }
    Iterator(const Iterator&) = delete;
    Iterator& operator=(const Iterator&) = delete;
    ~Iterator()
    {
        if (m_Handle)
            m_Handle.destroy();
    }

    std::coroutine_handle<promise_type> Release()
    {
        auto handle = m_Handle;
        m_Handle = nullptr;
        return handle;
    }

private:
    std::coroutine_handle<promise_type> m_Handle;
};
}

namespace System::Collections
{
struct IteratorEnumerator : Object
{
    void* m_frame;  // the coroutine; null once finished or disposed
    Object* m_current;

    XELCOR_MANAGED_CLASS();

    static IteratorEnumerator* Create(xelcor::Iterator iterator);

    bool MoveNext();
    Object* get_Current() { return m_current; }
    void Reset();
    void Dispose();
};
}

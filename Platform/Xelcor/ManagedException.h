#pragma once

// Managed exceptions travel through C++ frames as C++ exceptions carrying the managed
// exception object; the invoke boundary catches them. The C++ exception object lives in
// memory the collector does not scan, so it holds its managed object through a handle.

#include <cstdint>

#include "Platform/Xelcor/ObjectLayout.h"

namespace xelcor
{
class ManagedException
{
public:
    explicit ManagedException(XelcorObject* exception);
    ManagedException(const ManagedException& other);
    ManagedException& operator=(const ManagedException&) = delete;
    ~ManagedException();

    XelcorObject* Exception() const;

private:
    uint32_t m_Handle;
};

// Throws the managed exception into the calling managed code; records the managed stack
// trace on the exception first when it has none.
[[noreturn]] void Raise(XelcorObject* exception);
}

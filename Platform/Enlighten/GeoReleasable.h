#pragma once

namespace Geo
{
// A kit object that frees itself: its owner calls Release instead of deleting it.
class IGeoReleasable
{
public:
    virtual void Release() = 0;

protected:
    virtual ~IGeoReleasable() = default;
};
}  // namespace Geo

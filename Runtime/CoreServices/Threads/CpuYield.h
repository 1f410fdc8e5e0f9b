#pragma once

// The processor's hint that the caller is spinning; every spin loop calls it between attempts.
inline void CpuYield()
{
    __builtin_ia32_pause();
}

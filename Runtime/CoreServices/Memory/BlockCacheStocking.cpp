#include "Runtime/CoreServices/Memory/BlockCacheStocking.h"

namespace
{
constinit thread_local bool t_StockOnMiss = false;
}

BlockCacheStocking::BlockCacheStocking() : m_WasOn(t_StockOnMiss)
{
    t_StockOnMiss = true;
}

BlockCacheStocking::~BlockCacheStocking()
{
    t_StockOnMiss = m_WasOn;
}

bool BlockCacheStocking::IsOnForCallingThread()
{
    return t_StockOnMiss;
}

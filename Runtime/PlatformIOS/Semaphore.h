#pragma once

#include <semaphore.h>

// The engine's counting semaphore, created with count 0. Every Signal lets exactly one Wait
// through, whether the waiter arrives before or after it. Reset only while nobody waits.
class Semaphore
{
public:
    Semaphore();
    ~Semaphore();
    Semaphore(const Semaphore&) = delete;
    Semaphore& operator=(const Semaphore&) = delete;

    void Create();
    void Destroy();
    // Releases the semaphore and creates a new one with count 0.
    void Reset();
    // Waits without time-out; an interrupting signal handler does not end the wait.
    void Wait();
    void Signal();

private:
    sem_t m_Semaphore;
    bool m_Created = false;  // a destroyed semaphore ignores Wait and Signal instead of crashing
};

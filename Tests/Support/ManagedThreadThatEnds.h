#pragma once

// Runs work on a thread attached to the managed runtime and returns once that thread has ended.
// The collector is conservative: what the work allocated and dropped is then named by no stack
// slot or register it scans, so a test that an object is finalized does not depend on what the
// compiler left in the test's own frame.

#include <thread>
#include <utility>

#include "Platform/Xelcor/Threads.h"

template <class Work>
void RunOnAManagedThreadThatEnds(Work&& work)
{
    std::thread thread([&work] {
        XelcorObject* attached = xelcor::AttachCurrentThread();
        std::forward<Work>(work)();
        xelcor::DetachThread(attached);
    });
    thread.join();
}

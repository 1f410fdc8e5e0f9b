#pragma once

#include <atomic>

#include "Platform/PhysX/PxMath.h"

namespace physx
{
class PxTaskManager;

class PxBaseTask
{
public:
    virtual ~PxBaseTask() = default;
    virtual void run() = 0;
    virtual const char* getName() const = 0;
    virtual void addReference() = 0;
    virtual void removeReference() = 0;
    virtual PxI32 getReference() const = 0;
    // Called once the task has run: ends its part in the graph.
    virtual void release() = 0;

    PxTaskManager* getTaskManager() const { return mTm; }

protected:
    PxTaskManager* mTm = nullptr;
};

class PxCpuDispatcher
{
public:
    virtual ~PxCpuDispatcher() = default;
    // The dispatcher runs the task, then calls its release.
    virtual void submitTask(PxBaseTask& task) = 0;
    virtual PxU32 getWorkerCount() const = 0;
};

// Hands tasks whose references reach zero to the scene's dispatcher.
class PxTaskManager
{
public:
    explicit PxTaskManager(PxCpuDispatcher* dispatcher) : m_Dispatcher(dispatcher) {}
    PxCpuDispatcher* getCpuDispatcher() const { return m_Dispatcher; }
    void addReference(std::atomic<PxI32>& count) { count.fetch_add(1); }
    // Submits the task when this was its last reference.
    void decrReference(std::atomic<PxI32>& count, PxBaseTask& task);

private:
    PxCpuDispatcher* m_Dispatcher;
};

// A task that runs once its references are gone, then removes one reference from its
// continuation.
class PxLightCpuTask : public PxBaseTask
{
public:
    PxLightCpuTask() = default;
    ~PxLightCpuTask() override { mTm = nullptr; }

    void setContinuation(PxTaskManager& taskManager, PxBaseTask* continuation)
    {
        mTm = &taskManager;
        mRefCount.store(1);
        mCont = continuation;
        if (mCont != nullptr)
            mCont->addReference();
    }
    PxBaseTask* getContinuation() const { return mCont; }

    void addReference() override
    {
        if (mTm != nullptr)
            mTm->addReference(mRefCount);
        else
            mRefCount.fetch_add(1);
    }
    void removeReference() override
    {
        if (mTm != nullptr)
            mTm->decrReference(mRefCount, *this);
        else
            mRefCount.fetch_sub(1);
    }
    PxI32 getReference() const override { return mRefCount.load(); }
    void release() override
    {
        if (mCont != nullptr)
            mCont->removeReference();
    }

protected:
    PxBaseTask* mCont = nullptr;
    std::atomic<PxI32> mRefCount{0};
};
}  // namespace physx

#pragma once

class Object;

// What the object registry asks of the persistent manager. The persistent manager installs
// itself when it starts; until then nothing can be loaded and these questions answer "no".
class PersistentObjectProvider
{
public:
    virtual ~PersistentObjectProvider() = default;

    // Reads the object of a positive instance ID from its file; null when it cannot.
    virtual Object* ReadObject(int instanceID) = 0;
    // Its file identity is known and its stored class is registered and not abstract.
    virtual bool IsObjectProducible(int instanceID) = 0;
    // The class its file stores for the ID; -1 when that is not known.
    virtual int GetClassIDOfInstanceID(int instanceID)
    {
        (void)instanceID;
        return -1;
    }
    // The object in memory or already queued; otherwise an empty one, produced without reading.
    virtual Object* FindOrProduceObject(int instanceID) = 0;
    // An object read on a loading thread but not yet integrated; never starts a load.
    virtual Object* FindInActivationQueue(int instanceID) = 0;
    // Forgets the file identity of the ID; mode 1 also marks it destroyed in its file.
    virtual void MakeObjectUnpersistent(int instanceID, int mode) = 0;
};

// Null uninstalls.
void SetPersistentObjectProvider(PersistentObjectProvider* provider);
PersistentObjectProvider* GetPersistentObjectProvider();

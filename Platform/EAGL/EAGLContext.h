#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Host/Layer.h"

// The layer an OpenGL ES renderbuffer takes its storage from, and what it last showed.
class CAEAGLLayer : public HostLayer
{
public:
    bool retainedBacking = true;
    std::string colorFormat = "EAGLColorFormatRGBA8";

    // The frame of the last presentRenderbuffer: RGBA, rows from the bottom up.
    int presentedWidth = 0;
    int presentedHeight = 0;
    std::vector<uint8_t> presentedPixels;
    int presentCount = 0;

    int DrawableWidth() const;
    int DrawableHeight() const;
};

// The contexts of one sharegroup share GL objects; the group lives as long as one of them.
class EAGLSharegroup;

class EAGLContext
{
public:
    // initWithAPI: (2 or 3), in a new sharegroup.
    explicit EAGLContext(int api);
    // initWithAPI:sharegroup:.
    EAGLContext(int api, const std::shared_ptr<EAGLSharegroup>& sharegroup);
    ~EAGLContext();
    EAGLContext(const EAGLContext&) = delete;
    EAGLContext& operator=(const EAGLContext&) = delete;

    // False when the machine offers no such context; such a context cannot be made current.
    bool IsValid() const { return m_Context != nullptr; }
    // Whether Mesa's surfaceless EGL display opens on this machine; without it no context can be made.
    static bool IsDisplayAvailable();
    int API() const { return m_API; }
    const std::shared_ptr<EAGLSharegroup>& Sharegroup() const { return m_Sharegroup; }

    // setCurrentContext: on the calling thread (null makes none current); false on failure.
    static bool SetCurrentContext(EAGLContext* context);
    static EAGLContext* CurrentContext();

    // Must be current. RGBA8 storage of the layer's drawable size for the renderbuffer bound to
    // target; a null layer gives it no storage (0 x 0).
    bool RenderbufferStorageFromDrawable(unsigned target, CAEAGLLayer* layer);
    // Must be current. Copies the bound renderbuffer's pixels into the layer it took its
    // storage from; false when the bound renderbuffer has no layer.
    bool PresentRenderbuffer(unsigned target);

private:
    void Create(int api, EAGLSharegroup* shareWith);

    int m_API = 0;
    std::shared_ptr<EAGLSharegroup> m_Sharegroup;
    void* m_Context = nullptr;
};

/*
 * Keeps a camera's image effects in order and runs them from texture to texture. Prepare takes two
 * intermediate textures from the temporary pool, Apply runs the after-opaque list or the final
 * list, and the final run gives the textures back. While a run lasts, its source and destination
 * stand in the global gFilterRun, where GetImageFilterTargetSurfaces reads them to decide which
 * depth surface goes with a target. Apply saves and restores that state, so runs can nest.
 */
#include "Runtime/CameraRendering/ImageFilters.h"

#include <algorithm>

#include "Runtime/CameraRendering/GraphicsBlit.h"
#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/GfxDevice.h"
#include "Runtime/ObjectModel/Component.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"
#include "Runtime/TexturesImages/RenderTexture.h"
#include "Runtime/TexturesImages/TemporaryRenderTexture.h"

namespace
{
// What a run of filters shares with the drawing it triggers; saved and restored around every
// run, so a filter that renders another camera sees that camera's run, then its own again.
struct FilterRunState
{
    bool insideFilter = false;
    RenderTexture* sourceTarget = nullptr;  // whose depth buffer later targets may share
    RenderTexture* finalTarget = nullptr;
};
FilterRunState gFilterRun;

bool ImageFiltersSupported()
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    return caps.hasRenderToTexture && caps.npotRenderTextureSupport > 0;
}

// Gives -1 for a null component or one without a game object, which sorts such filters ahead of
// those with a position.
int32_t ComponentPosition(const Component* component)
{
    const GameObject* gameObject = component != nullptr ? component->GetGameObject() : nullptr;
    return gameObject != nullptr ? gameObject->GetComponentIndex(component) : -1;
}

bool HasDepthBuffer(const RenderTexture& texture)
{
    return texture.GetDepthFormat() != kDepthFormatNone && texture.GetDepthSurface() != nullptr;
}

// The temporaries a run made itself, which it gives back at its end unless they became the
// camera's intermediate textures.
struct RunTemporaries
{
    // Kept oldest first: Add appends, and both the overflow path and Remove close gaps without
    // reordering.
    RenderTexture* textures[8] = {};
    int count = 0;

    void Add(RenderTexture* texture)
    {
        if (texture == nullptr)
            return;
        if (count == int(std::size(textures)))
        {
            // More live temporaries than any chain needs: hand the oldest back now.
            GetRenderBufferManager().ReleaseTempBuffer(textures[0]);
            std::copy(textures + 1, textures + count, textures);
            --count;
        }
        textures[count++] = texture;
    }
    // Called when a texture is released or handed over before the end of the run, as the final
    // loop would otherwise release it a second time. An unknown texture is ignored.
    void Remove(RenderTexture* texture)
    {
        RenderTexture** end = textures + count;
        RenderTexture** found = std::find(textures, end, texture);
        if (found == end)
            return;
        std::copy(found + 1, end, found);
        --count;
    }
};
}  // namespace

ImageFilters::ImageFilters() : m_AfterOpaqueFilters(kMemRenderer), m_FinalFilters(kMemRenderer) {}

// The intermediate textures are the pool's: a render hands them back in its final run, and the
// pool destroys whatever is still out when it goes, which may be before this record at shutdown.
ImageFilters::~ImageFilters() = default;

void ImageFilters::Add(const ImageFilter& filter)
{
    dynamic_array<ImageFilter>& list = filter.afterOpaque ? m_AfterOpaqueFilters : m_FinalFilters;
    const int32_t position = ComponentPosition(filter.component);
    size_t insertAt = 0;
    // Searches from the back for the last entry that is not behind the new one. With positions 0,
    // 2, 2, 5 a new 2 goes to index 3, after its equals; without a match it goes to the front.
    // Positions are read at this moment only, so the lists are not sorted again when components
    // move.
    for (size_t i = list.size(); i > 0; --i)
    {
        if (ComponentPosition(list[i - 1].component) <= position)
        {
            insertAt = i;
            break;
        }
    }
    list.insert(list.begin() + insertAt, &filter, &filter + 1);
}

void ImageFilters::Remove(Component* component, ImageFilterCallback callback)
{
    for (dynamic_array<ImageFilter>* list : {&m_AfterOpaqueFilters, &m_FinalFilters})
    {
        // Walking backwards keeps the indices of the entries still to be visited valid after an
        // erase.
        for (size_t i = list->size(); i > 0; --i)
        {
            const ImageFilter& entry = (*list)[i - 1];
            if (entry.component == component && entry.callback == callback)
                list->erase(list->begin() + (i - 1));
        }
    }
}

// The second texture holds the picture only if the after-opaque run wrote it there. With forFinal
// set to cameraUsesIntermediate this is the same condition by which Apply picks m_SecondTarget as
// the after-opaque destination, so the two must change together.
RenderTexture* ImageFilters::GetSourceTarget(bool needsIntermediate, bool forFinal) const
{
    if (m_AfterOpaqueFilters.empty() || (m_FinalFilters.empty() && !needsIntermediate) ||
        (!needsIntermediate && forFinal))
        return m_FirstTarget;
    return m_SecondTarget;
}

void ImageFilters::Prepare(bool needsIntermediate, bool hdr, int32_t antiAliasing)
{
    if (IsEmpty() && !needsIntermediate)
        return;
    if (!ImageFiltersSupported())
    {
        // Static, so the error is reported once per process and not for every camera and frame.
        static bool reported = false;
        if (!reported)
        {
            reported = true;
            ErrorString("can't use image filters (npot-RT are not supported or RT are disabled completely)");
        }
        return;
    }
    // A render that ended before its final run left its textures here; they go back first.
    ReleaseTemporary(m_FirstTarget);
    ReleaseTemporary(m_SecondTarget);
    m_FirstTarget = CreateImageEffectsTemp(true, hdr, antiAliasing);
    // The second texture receives the picture after the whole after-opaque list has run, so one
    // filter in it that converts to low range is enough to make the high-range format needless.
    bool secondHDR = hdr;
    for (const ImageFilter& filter : m_AfterOpaqueFilters)
        if (filter.transformsToLDR)
            secondHDR = false;
    m_SecondTarget = CreateImageEffectsTemp(false, secondHDR, antiAliasing);
}

void ImageFilters::ReleaseTemporary(RenderTexture* texture)
{
    if (texture == nullptr)
        return;
    // The members are cleared before the texture goes back, so neither still points to a texture
    // the pool may hand out again.
    if (texture == m_FirstTarget)
        m_FirstTarget = nullptr;
    if (texture == m_SecondTarget)
        m_SecondTarget = nullptr;
    GetRenderBufferManager().ReleaseTempBuffer(texture);
}

void ImageFilters::Apply(RenderTexture* destination, bool needsIntermediate, bool afterOpaque,
                         bool cameraUsesIntermediate, bool hdr)
{
    if (!ImageFiltersSupported())
        return;
    GfxDevice* device = PeekGfxDevice();
    if (device == nullptr)
        return;

    // Stays the answer of GetLastTarget when the run draws nothing.
    m_LastTarget = RenderTexture::GetActive(0);

    RenderTexture* source = nullptr;
    RenderTexture* finalTarget = nullptr;
    if (!afterOpaque)
    {
        source = GetSourceTarget(needsIntermediate, cameraUsesIntermediate);
        finalTarget = destination;
    }
    else
    {
        source = m_FirstTarget;
        finalTarget = (needsIntermediate || (!m_FinalFilters.empty() && !cameraUsesIntermediate)) ? m_SecondTarget
                                                                                                 : destination;
    }

    // A filter that renders another camera gets here again; the outer run's state, with
    // insideFilter set, waits in this copy until the inner run ends.
    const FilterRunState saved = gFilterRun;
    gFilterRun = FilterRunState{false, source, finalTarget};

    // A filter may register or remove filters of this camera while it runs.
    const dynamic_array<ImageFilter> filters(afterOpaque ? m_AfterOpaqueFilters : m_FinalFilters);
    const size_t count = filters.size();
    const bool startedHDR = hdr;
    RunTemporaries temporaries;
    RenderTexture* other = nullptr;
    // Ping-pong example with three filters and a source S, without a range change: the first reads
    // S and writes a new temporary T, the second reads T and writes S, the third reads S and
    // writes the final target. One extra texture is therefore enough for a longer chain as well.
    for (size_t i = 0; i < count; ++i)
    {
        const ImageFilter& filter = filters[i];
        RenderTexture* target = nullptr;
        if (i + 1 == count)
        {
            target = finalTarget;
        }
        else
        {
            // From this filter on the picture is low range, so a high-range texture waiting as the
            // next target is exchanged for a low-range one. If it was one of the two
            // intermediates, the replacement takes over that member and is not listed as a
            // temporary, which keeps one owner for each texture.
            if (filter.transformsToLDR && hdr)
            {
                if (other != nullptr)
                {
                    RenderTexture* ldr = CreateImageEffectsTemp(false, false, 1);
                    if (other == m_FirstTarget)
                        m_FirstTarget = ldr;
                    else if (other == m_SecondTarget)
                        m_SecondTarget = ldr;
                    else
                        temporaries.Remove(other);
                    GetRenderBufferManager().ReleaseTempBuffer(other);
                    if (ldr != m_FirstTarget && ldr != m_SecondTarget)
                        temporaries.Add(ldr);
                    other = ldr;
                }
                hdr = false;
            }
            if (other == nullptr)
            {
                // Textures made within the chain have no depth buffer and use an antiAliasing of
                // 1, unlike those from Prepare, which follow the camera's setting.
                other = CreateImageEffectsTemp(false, hdr, 1);
                temporaries.Add(other);
            }
            target = other;
        }

        // Must be set before the surfaces are looked up, because GetImageFilterTargetSurfaces
        // shares the scene's depth only while this flag is on.
        gFilterRun.insideFilter = true;
        RenderSurface* color = nullptr;
        RenderSurface* depth = nullptr;
        // A temporary that could not be made would send the effect's output to the screen.
        const bool targetMissing = target == nullptr && i + 1 != count;
        if (!targetMissing && GetImageFilterTargetSurfaces(target, color, depth))
        {
            // The back buffer also holds what other cameras drew; only textures are declared
            // discardable.
            if (color != nullptr && !color->backBuffer)
                device->DiscardContents(color);
            // When the target borrows the scene's depth, or is the source texture itself coming
            // round again, discarding would lose the depth that later drawing still needs.
            const bool keepDepth = gFilterRun.sourceTarget != nullptr && depth == gFilterRun.sourceTarget->GetDepthSurface();
            if (depth != nullptr && !depth->backBuffer && !keepDepth)
                device->DiscardContents(depth);
            if (filter.callback != nullptr)
                filter.callback(filter.component, source, target);
        }
        gFilterRun.insideFilter = false;

        // Once the picture has become low range within this run, the source just read is given
        // back instead of serving as the next target. Other then becomes null, and the next filter
        // that is not the last makes a low-range temporary.
        if (filter.transformsToLDR && startedHDR && !hdr && source != nullptr)
        {
            if (source != m_FirstTarget && source != m_SecondTarget)
                temporaries.Remove(source);
            if (other == source)
                other = nullptr;
            ReleaseTemporary(source);
            source = nullptr;
        }
        if (source != nullptr)
            source->SetTexelSizeYSign(true);

        RenderTexture* previousSource = source;
        source = target;
        other = previousSource;
    }

    bool copied = false;
    // With an empty final list the picture still sits in the intermediate texture, so it has to be
    // copied to the destination here.
    if (needsIntermediate && !afterOpaque && count == 0)
    {
        BlitCopy(source, gFilterRun.finalTarget);
        copied = true;
    }

    RenderTexture* sceneDepthOwner = gFilterRun.sourceTarget;
    // Drawing that follows a run may still test against the scene, so its depth is bound again
    // beside the current colour surface. Size and sample count must match, as surfaces bound
    // together have to agree; without a bound depth the size counts as 0 x 0. The back buffer, a
    // null final target, is left alone.
    if (sceneDepthOwner != nullptr && gFilterRun.finalTarget != nullptr && HasDepthBuffer(*sceneDepthOwner))
    {
        RenderSurface* sceneDepth = sceneDepthOwner->GetDepthSurface();
        RenderSurface* currentDepth = device->GetActiveRenderDepthSurface();
        const int32_t width = currentDepth != nullptr ? currentDepth->width : 0;
        const int32_t height = currentDepth != nullptr ? currentDepth->height : 0;
        const int32_t samples = currentDepth != nullptr ? currentDepth->samples : 1;
        if (currentDepth != sceneDepth && width == sceneDepth->width && height == sceneDepth->height &&
            samples == sceneDepth->samples)
        {
            RenderSurface* color = device->GetActiveRenderColorSurface(0);
            RenderTexture::SetRenderTargets(1, &color, sceneDepth, nullptr, 0, -1, 0);
        }
    }

    if (count != 0 || copied)
        m_LastTarget = gFilterRun.finalTarget;

    for (int i = 0; i < temporaries.count; ++i)
    {
        RenderTexture* texture = temporaries.textures[i];
        if (texture != m_FirstTarget && texture != m_SecondTarget)
            GetRenderBufferManager().ReleaseTempBuffer(texture);
    }
    if (!afterOpaque)
    {
        // The second texture is about to return to the pool, so GetLastTarget must not go on
        // naming it.
        if (m_LastTarget == m_SecondTarget)
            m_LastTarget = nullptr;
        ReleaseTemporary(m_FirstTarget);
        ReleaseTemporary(m_SecondTarget);
    }

    gFilterRun = saved;
}

RenderTexture* CreateImageEffectsTemp(bool withDepth, bool hdr, int32_t antiAliasing)
{
    RenderTexture* texture = GetRenderBufferManager().GetTempBuffer(
        0, 0, withDepth ? kDepthFormat24 : kDepthFormatNone, hdr ? kRTFormatDefaultHDR : kRTFormatDefault, 0,
        RenderBufferManager::kReadWriteDefault, antiAliasing);
    if (texture == nullptr)
        return nullptr;
    texture->SetName("ImageEffects Temp");
    texture->SetTexelSizeYSign(true);
    return texture;
}

bool GetImageFilterTargetSurfaces(RenderTexture* texture, RenderSurface*& color, RenderSurface*& depth)
{
    color = nullptr;
    depth = nullptr;
    // On failure both outputs stay null and the caller skips the filter.
    if (texture != nullptr && !texture->Create())
        return false;
    if (texture == nullptr)
    {
        // The back buffer keeps its own depth: a texture's depth cannot join it.
        GfxDevice* device = PeekGfxDevice();
        if (device == nullptr)
            return false;
        color = device->GetBackBufferColorSurface();
        depth = device->GetBackBufferDepthSurface();
        return true;
    }
    const RenderTexture* scene = gFilterRun.sourceTarget;
    // Other textures of the chain keep their own surfaces. Example: an after-opaque run writes
    // m_SecondTarget, which has no depth buffer, and draws with the depth of m_FirstTarget.
    if (gFilterRun.insideFilter && texture == gFilterRun.finalTarget && scene != nullptr &&
        scene->GetWidth() == texture->GetWidth() && scene->GetHeight() == texture->GetHeight())
    {
        color = texture->GetColorSurface();
        depth = scene->GetDepthSurface();
        return true;
    }
    color = texture->GetColorSurface();
    depth = texture->GetDepthSurface();
    return true;
}

bool IsInsideImageFilter() { return gFilterRun.insideFilter; }

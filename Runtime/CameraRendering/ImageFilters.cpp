#include "Runtime/CameraRendering/ImageFilters.h"

ImageFilters::ImageFilters() : m_AfterOpaqueFilters(kMemRenderer), m_FinalFilters(kMemRenderer) {}
ImageFilters::~ImageFilters() = default;
void ImageFilters::Add(const ImageFilter& filter) { (filter.afterOpaque ? m_AfterOpaqueFilters : m_FinalFilters).push_back(filter); }
void ImageFilters::Remove(Component*, ImageFilterCallback) {}
RenderTexture* ImageFilters::GetSourceTarget(bool, bool) const { return m_FirstTarget; }
void ImageFilters::Prepare(bool, bool, int32_t) {}
void ImageFilters::Apply(RenderTexture*, bool, bool, bool, bool) {}
void ImageFilters::ReleaseTemporary(RenderTexture*) {}
RenderTexture* CreateImageEffectsTemp(bool, bool, int32_t) { return nullptr; }
bool GetImageFilterTargetSurfaces(RenderTexture*, RenderSurface*&, RenderSurface*&) { return false; }
bool IsInsideImageFilter() { return false; }

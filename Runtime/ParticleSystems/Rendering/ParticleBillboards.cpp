/*
 * Turns each particle into the four vertices of a camera-facing, flat or stretched quad, with
 * particle i owning out[4 * i] to out[4 * i + 3]. Control goes from GenerateParticleBillboards,
 * which settles whether a pivot is applied, to GenerateForPivot, which builds one frame for the
 * whole call and picks the loop for the render mode. The loops clamp the size by camera depth,
 * place the corners around the world-space centre and attach colour and sheet coordinates. Sizes,
 * colours and sheet positions are read from the scratch arrays, so those must be filled first.
 * Nothing is kept between calls.
 */
#include "Runtime/ParticleSystems/Rendering/ParticleBillboards.h"

#include <cmath>

#include "Runtime/CoreServices/Math/Matrix3x3.h"
#include "Runtime/ParticleSystems/Rendering/ParticleSystemRenderer.h"
#include "Runtime/ParticleSystems/State/ParticleSystemParticles.h"

namespace
{
// cos and sin of a quarter turn (pi/4): the flat quads' corners lie on their diagonals.
constexpr float kHalfDiagonal = 0.70710677f;
// Compared with a squared length: pivots shorter than about 0.0032 count as none.
constexpr float kMinPivotSquared = 1e-5f;
// Also a squared bound, on camera-space speed; at or below it the stretch skips its division by
// the speed.
constexpr float kMinStretchSquared = 1e-5f;

// Texture rectangle of one sheet frame, with v growing upwards; the whole texture is {0, 1, 0, 1}.
struct SheetCorners
{
    float left, right, bottom, top;
};

struct QuadCorners
{
    Vector3f offsets[4];
};

// A zero vector stays zero instead of becoming NaN, so a collapsed quad contributes no direction
// to its normals and they fall back to the constant part.
Vector3f UnitOrNothing(const Vector3f& v)
{
    const float length = Magnitude(v);
    return length > 0.0f ? v / length : Vector3f(0.0f, 0.0f, 0.0f);
}

// Matrix product a * b: applied to a vector, b acts first and a second. The order matters to the
// callers, which spin a quad in its own plane before the frame turns it into the world.
Matrix3x3f MultiplyFrames(const Matrix3x3f& a, const Matrix3x3f& b)
{
    Matrix3x3f out;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            out.Get(row, column) =
                a.Get(row, 0) * b.Get(0, column) + a.Get(row, 1) * b.Get(1, column) + a.Get(row, 2) * b.Get(2, column);
    return out;
}

// Frames run left to right and then down from the top row. With 4 x 2 tiles, frame 5 is column 1,
// row 1: left 0.25, right 0.5, bottom (1 - 0.5) - 0.5 = 0, top 0.5.
SheetCorners SheetFrame(const ParticleRenderParams& params, uint32_t frame)
{
    const uint32_t tilesX = params.tilesX;
    // Zero tiles across would divide by zero; the frame number then serves as the column in row 0.
    const uint32_t column = tilesX != 0 ? frame % tilesX : frame;
    const uint32_t row = tilesX != 0 ? frame / tilesX : 0;
    SheetCorners corners;
    corners.left = float(column) * params.inverseTilesX;
    corners.right = corners.left + params.inverseTilesX;
    corners.bottom = (1.0f - params.inverseTilesY) - float(row) * params.inverseTilesY;
    corners.top = corners.bottom + params.inverseTilesY;
    return corners;
}

// The frame a quad's offsets are built in: the camera's for view alignment and the flat and
// stretched modes, with the particle scale on its rows (y and z exchanged).
Matrix3x3f QuadFrame(const ParticleRenderParams& params, const ParticleRendererSettings& settings)
{
    Matrix3x3f frame(params.cameraToWorld);
    if (settings.RenderMode() == kParticleRenderBillboard && settings.RenderAlignment() == kParticleAlignWorld)
        frame.SetIdentity();
    else if (settings.RenderMode() == kParticleRenderBillboard && settings.RenderAlignment() == kParticleAlignLocal)
        frame = Matrix3x3f(params.emitterRotation);
    const Vector3f scale = params.particleScale;
    // Scaling rows multiplies the x, y and z of the already rotated result, not the quad's own
    // width and height. A scale of (1, 2, 3) gives row factors 1, 3, 2.
    const float rowScale[3] = {scale.x, scale.z, scale.y};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            frame.Get(row, column) *= rowScale[row];
    return frame;
}

// Half the particle's size after limits that vary linearly with camera-space depth. Size 1 with a
// minimum of 0.2 and a maximum of 0.6 gives 0.5, then 0.3. The maximum is applied last, so it wins
// where the two limits cross.
float ClampedHalfSize(const ParticleRenderParams& params, float size, float depth)
{
    const float minimum = params.minSizeSlope * depth + params.minSizeConstant;
    // A negative minimum at this depth collapses the quad to half size 0 rather than lifting the
    // limit; a negative maximum, below, means no upper limit.
    float half = minimum >= 0.0f ? std::fmax(size, minimum) * 0.5f : 0.0f;
    const float maximum = params.maxSizeSlope * depth + params.maxSizeConstant;
    if (maximum >= 0.0f && maximum * 0.5f < half)
        half = maximum * 0.5f;
    return half;
}

// The rotation of a camera-facing quad about its own axes.
Matrix3x3f ParticleSpin(const ParticleSystemParticles& particles, size_t i, bool threeAxis)
{
    Matrix3x3f spin;
    if (threeAxis)
    {
        // The angles go in negated, in keeping with the single-angle branch, where a positive
        // angle turns clockwise: at a quarter turn (1, 0) goes to (0, -1).
        EulerToMatrix(Vector3f(-particles.rotationX[i], -particles.rotationY[i], -particles.rotation[i]), spin);
        return spin;
    }
    const float t = particles.rotation[i];
    const float c = std::cos(t);
    const float s = std::sin(t);
    // (x, y) -> (x cos t + y sin t, -x sin t + y cos t)
    spin.Get(0, 0) = c;
    spin.Get(0, 1) = s;
    spin.Get(1, 0) = -s;
    spin.Get(1, 1) = c;
    return spin;
}

// Writes one particle's four vertices from its corner offsets; normals follow the offsets'
// directions (opposite corners mirrored) plus the constant normal part.
void WriteQuad(const ParticleRenderParams& params, const Vector3f corners[4], const Vector3f& normalA,
               const Vector3f& normalB, uint32_t color, const SheetCorners& now, const SheetCorners& next, float blend,
               ParticleBillboardVertex* out)
{
    // Corners 0 and 2, and 1 and 3, are taken as opposite, so the four corners have to come in
    // order around the quad. Only two directions are needed for that reason.
    const Vector3f normals[4] = {params.normalOffset + normalA * params.normalBlend,
                                 params.normalOffset + normalB * params.normalBlend,
                                 params.normalOffset - normalA * params.normalBlend,
                                 params.normalOffset - normalB * params.normalBlend};
    // Texture order around the quad is top left, top right, bottom right, bottom left; the next
    // frame's coordinates follow the same order so the two can be blended.
    const float u[4] = {now.left, now.right, now.right, now.left};
    const float v[4] = {now.top, now.top, now.bottom, now.bottom};
    const float nu[4] = {next.left, next.right, next.right, next.left};
    const float nv[4] = {next.top, next.top, next.bottom, next.bottom};
    for (int k = 0; k < 4; ++k)
        out[k] = ParticleBillboardVertex{corners[k], normals[k], color, u[k], v[k], nu[k], nv[k], blend, 0.0f};
}

// The per-mode corner rules; each is a small object so the particle loop is specialised for it.
struct CameraFacingCorners
{
    Matrix3x3f frame;
    bool threeAxis;
    // When set, sharedSpin is used for every particle and their own rotations are not read.
    bool sameRotation;
    // Already the product of frame and spin, so it must not be multiplied by the frame again.
    Matrix3x3f sharedSpin;

    // Corner offsets from the particle's centre, in world space. The pivot is added before the
    // turn, so the quad rotates about the particle's position and not about its own middle. Note
    // the signs: a positive p.x moves the quad right, a positive p.y moves it down.
    void Offsets(const ParticleSystemParticles& particles, size_t i, float h, const Vector3f& p, const Vector3f&,
                 Vector3f offsets[4]) const
    {
        const Matrix3x3f turned = sameRotation ? sharedSpin : MultiplyFrames(frame, ParticleSpin(particles, i, threeAxis));
        const Vector3f local[4] = {Vector3f(-h + p.x, h - p.y, p.z), Vector3f(h + p.x, h - p.y, p.z),
                                   Vector3f(h + p.x, -h - p.y, p.z), Vector3f(-h + p.x, -h - p.y, p.z)};
        for (int k = 0; k < 4; ++k)
            offsets[k] = turned.MultiplyVector3(local[k]);
    }
};

struct FlatCorners
{
    Matrix3x3f frame;
    // Both axes go through the frame in Offsets, so they are given in the frame's input space
    // (camera space for the flat modes), not in world space.
    Vector3f right;
    Vector3f up;

    // The quad's corners sit on its diagonals: a square of half-diagonal h turned a quarter more
    // than the particle's rotation. The pivot shifts the extents (x from p.x - h to p.x + h, y
    // from -h - p.y to h - p.y) before the turn; without one these are the plain corners.
    void Offsets(const ParticleSystemParticles& particles, size_t i, float h, const Vector3f& p, const Vector3f&,
                 Vector3f offsets[4]) const
    {
        const float t = particles.rotation[i];
        // Folding the diagonal factor into cos and sin keeps each corner at distance h from the
        // centre. With h = 1, no rotation and no pivot, the first corner is 0.707 right + 0.707
        // up.
        const float c = std::cos(t) * kHalfDiagonal;
        const float n = std::sin(t) * kHalfDiagonal;
        // The pivot's depth part is the same for all four corners and is not affected by the
        // particle's rotation.
        const Vector3f lift = frame.MultiplyVector3(Vector3f(0.0f, 0.0f, p.z));
        auto corner = [&](float x, float y) {
            return frame.MultiplyVector3(right * (x * c - y * n) + up * (x * n + y * c)) + lift;
        };
        offsets[0] = corner(h + p.x, h - p.y);
        offsets[1] = corner(-h + p.x, h - p.y);
        offsets[2] = corner(-h + p.x, -h - p.y);
        offsets[3] = corner(h + p.x, -h - p.y);
    }
};

// Shared loop of the camera-facing and flat modes: Corners supplies only the offsets, while size,
// sheet frame and vertex output are handled here. Both parameters are fixed at compile time, so
// neither the mode nor the pivot is tested per particle.
template <class Corners, bool kPivot>
void WriteCornerQuads(const ParticleRenderParams& params, const ParticleRendererSettings& settings,
                      const ParticleSystemParticles& particles, const ParticleRenderScratch& scratch,
                      const Corners& corners, ParticleBillboardVertex* out)
{
    const size_t count = particles.Count();
    const SheetCorners whole{0.0f, 1.0f, 0.0f, 1.0f};
    for (size_t i = 0; i < count; ++i)
    {
        const Vector3f position = particles.position[i];
        const Vector3f centre = params.simulationToWorld.MultiplyPoint3(position);
        const float depth = params.simulationToCamera.MultiplyPoint3(position).z;
        const float size = scratch.sizes[i];
        const float h = ClampedHalfSize(params, size, depth);
        // The pivot scales with the unclamped size, so it does not shrink or grow when the limits
        // change h.
        const Vector3f p = kPivot ? settings.pivot * size : Vector3f(0.0f, 0.0f, 0.0f);
        Vector3f offsets[4];
        corners.Offsets(particles, i, h, p, centre, offsets);
        SheetCorners now = whole;
        SheetCorners next = whole;
        float blend = 0.0f;
        if (params.HasSheet())
        {
            // The whole part picks the frame and the fraction blends towards the following one:
            // 0.3 over 8 frames is 2.4, so frame 2 blended 0.4 into frame 3. The position must not
            // be negative, as the conversion to unsigned needs a value in range.
            const float f = scratch.sheet[i] * params.frameCount;
            const uint32_t frame = uint32_t(f);
            blend = f - float(frame);
            now = SheetFrame(params, frame);
            next = SheetFrame(params, frame + 1);
        }
        Vector3f vertices[4];
        for (int k = 0; k < 4; ++k)
            vertices[k] = centre + offsets[k];
        WriteQuad(params, vertices, UnitOrNothing(offsets[0]), UnitOrNothing(offsets[1]), scratch.colors[i], now, next,
                  blend, out + 4 * i);
    }
}

// Quads drawn from the particle's centre (the head) back to a tail behind its motion. The stretch
// is worked out in camera space so that the width can be kept across the line of sight, then both
// ends are put together in world space.
template <bool kPivot>
void WriteStretchedQuads(const ParticleRenderParams& params, const ParticleRendererSettings& settings,
                         const ParticleSystemParticles& particles, const ParticleRenderScratch& scratch,
                         const Matrix3x3f& frame, ParticleBillboardVertex* out)
{
    Matrix4x4f worldToCamera;
    // Without an inverse, the zero matrix puts pc at the origin for every particle; across then
    // comes out zero and the quads have no width.
    if (!params.cameraToWorld.InvertAffine(worldToCamera))
        worldToCamera.SetZero();
    const size_t count = particles.Count();
    const SheetCorners whole{0.0f, 1.0f, 0.0f, 1.0f};
    for (size_t i = 0; i < count; ++i)
    {
        const Vector3f position = particles.position[i];
        const Vector3f centre = params.simulationToWorld.MultiplyPoint3(position);
        const float depth = params.simulationToCamera.MultiplyPoint3(position).z;
        const float size = scratch.sizes[i];
        const float h = ClampedHalfSize(params, size, depth);
        const Vector3f v = particles.velocity[i] + particles.animatedVelocity[i];
        // The camera's velocity is subtracted after the transform, so it has to be in camera space
        // already.
        const Vector3f vc =
            params.simulationToCamera.MultiplyVector3(v) - params.cameraVelocity * settings.cameraVelocityScale;
        const Vector3f pc = worldToCamera.MultiplyPoint3(centre);
        const float speedSquared = SqrMagnitude(vc);
        // Stretch length is speed * velocityScale + lengthScale * size. For vc = (3, 4, 0), scales
        // 0.1 and 2 and size 1, the factor is 0.1 + 2 / 5 = 0.5, so d is 2.5 long: 0.5 from speed
        // and 2 from size. Nearly still particles lose the size part, because dividing by their
        // speed would blow up.
        const Vector3f d = speedSquared <= kMinStretchSquared
                               ? vc * settings.velocityScale
                               : vc * (settings.velocityScale + settings.lengthScale * size / std::sqrt(speedSquared));
        const Vector3f t = pc - d;
        const Vector3f tail = params.cameraToWorld.MultiplyPoint3(t);
        // The x and y of the cross product of t and pc: perpendicular on screen to the streak as
        // seen from the eye. With pc = (0, 0, -10) and d = (0, 2, 0), t is (0, -2, -10) and across
        // is (20, 0), so a particle moving up is widened sideways. It is zero when head and tail
        // lie on one line through the eye.
        Vector3f across(pc.z * t.y - pc.y * t.z, pc.x * t.z - pc.z * t.x, 0.0f);
        across = UnitOrNothing(across);
        const Vector3f side = frame.MultiplyVector3(across * h);
        Vector3f shift(0.0f, 0.0f, 0.0f);
        if (kPivot)
        {
            const Vector3f p = settings.pivot * size;
            // Here the pivot follows the streak instead of the particle's rotation: x goes across
            // it, y along the on-screen motion and z along the frame's third axis. Motion straight
            // along the view leaves no y shift.
            const Vector3f along = UnitOrNothing(Vector3f(vc.x, vc.y, 0.0f));
            shift = frame.MultiplyVector3(across * p.x + along * p.y + Vector3f(0.0f, 0.0f, p.z));
        }
        const Vector3f vertices[4] = {centre + side + shift, tail + side + shift, tail - side + shift,
                                      centre - side + shift};
        // Vertices 0 and 1 lie on the +side edge and get this direction; 2 and 3 lie on the
        // opposite edge and get its negative.
        const Vector3f normal = UnitOrNothing(side);
        SheetCorners now = whole;
        SheetCorners next = whole;
        float blend = 0.0f;
        if (params.HasSheet())
        {
            const float f = scratch.sheet[i] * params.frameCount;
            const uint32_t sheetFrame = uint32_t(f);
            blend = f - float(sheetFrame);
            now = SheetFrame(params, sheetFrame);
            next = SheetFrame(params, sheetFrame + 1);
        }
        // Both head corners share one normal, both tail corners the mirrored one.
        const Vector3f normals[4] = {params.normalOffset + normal * params.normalBlend,
                                     params.normalOffset + normal * params.normalBlend,
                                     params.normalOffset - normal * params.normalBlend,
                                     params.normalOffset - normal * params.normalBlend};
        const float u[4] = {now.left, now.right, now.right, now.left};
        const float vv[4] = {now.top, now.top, now.bottom, now.bottom};
        const float nu[4] = {next.left, next.right, next.right, next.left};
        const float nv[4] = {next.top, next.top, next.bottom, next.bottom};
        for (int k = 0; k < 4; ++k)
            out[4 * i + size_t(k)] = ParticleBillboardVertex{vertices[k], normals[k], scratch.colors[i], u[k], vv[k],
                                                             nu[k], nv[k], blend, 0.0f};
    }
}

// Builds what is common to all particles once, then runs the loop of the render mode; modes
// without a case of their own are drawn as camera-facing quads.
template <bool kPivot>
void GenerateForPivot(const ParticleRenderParams& params, const ParticleRendererSettings& settings,
                      const ParticleSystemParticles& particles, const ParticleRenderScratch& scratch,
                      ParticleBillboardVertex* out)
{
    const Matrix3x3f frame = QuadFrame(params, settings);
    switch (settings.RenderMode())
    {
    case kParticleRenderStretched:
        WriteStretchedQuads<kPivot>(params, settings, particles, scratch, frame, out);
        return;
    // Nothing below tells these two modes apart: their difference has to be in the right and up
    // axes of the params.
    case kParticleRenderHorizontal:
    case kParticleRenderVertical:
        WriteCornerQuads<FlatCorners, kPivot>(params, settings, particles, scratch,
                                              FlatCorners{frame, params.rightAxis, params.upAxis}, out);
        return;
    default:
    {
        const bool threeAxis = particles.Has3DRotation();
        CameraFacingCorners corners{frame, threeAxis, params.sameRotation, frame};
        // Particle 0 stands for all of them, so sameRotation may be set only when the rotations
        // really are equal. The count check keeps an empty system from reading it.
        if (params.sameRotation && particles.Count() > 0)
            corners.sharedSpin = MultiplyFrames(frame, ParticleSpin(particles, 0, threeAxis));
        WriteCornerQuads<CameraFacingCorners, kPivot>(params, settings, particles, scratch, corners, out);
        return;
    }
    }
}
}  // namespace

// The caller provides room for four vertices per particle in out, one size and one colour per
// particle in scratch, and one sheet position per particle whenever the params have a sheet.
void GenerateParticleBillboards(const ParticleRenderParams& params, const ParticleRendererSettings& settings,
                                const ParticleSystemParticles& particles, const ParticleRenderScratch& scratch,
                                ParticleBillboardVertex* out)
{
    // Chosen once per call, so quads without a pivot skip the shift entirely.
    if (SqrMagnitude(settings.pivot) > kMinPivotSquared)
        GenerateForPivot<true>(params, settings, particles, scratch, out);
    else
        GenerateForPivot<false>(params, settings, particles, scratch, out);
}

// Buffer objects, vertex attributes and draw calls through the API layer.
#include <cstring>

#include "Runtime/GraphicsDevice/GLES/ApiLayerGLES.h"
#include "Runtime/GraphicsDevice/GLES/EnumTablesGLES.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"

namespace
{
// SetVertexAttribute ORs one entry from each of these tables into a single byte, so a change of
// kind, component count or format shows up in one comparison. Kind takes the two lowest bits,
// component counts 1 to 4 the next two, and the format the bits from 16 up. Normalized (1), four
// components (12) and unsigned bytes (48) give 61.
constexpr uint8_t kAttributeKindKey[3] = {0, 1, 2};
constexpr uint8_t kAttributeDimensionKey[5] = {3, 0, 4, 8, 12};
constexpr uint8_t kAttributeFormatKey[5] = {0, 16, 48, 32, 64};

// The clear calls take their fill value by address, so the zero has to be an object. One 32-bit
// word matches the GL_R32UI pattern they are given.
const uint32_t kZeroWord = 0;
}

void ApiLayerGLES::BindBufferCached(GLenum glTarget, int slot, GLuint buffer)
{
    // With caching off the bind is always issued, but the slot is still recorded below, so the
    // table is right when caching is turned on.
    if (m_CachingEnabled && m_BufferBindings[slot] == buffer)
        return;
    m_BufferBindings[slot] = buffer;
    glBindBuffer(glTarget, buffer);
}

GLenum ApiLayerGLES::BindBuffer(GLuint buffer, int target)
{
    // On devices that do not update buffers through their own target, every update goes through
    // one upload target. The index is replaced before the lookup, so the GL target and the cache
    // slot stay a pair, and callers must pass the returned target to the data call.
    if (!m_Caps->gles.usesOwnTargetForBufferUpdates)
        target = m_Caps->gles.bufferUploadTarget;
    const GLenum glTarget = m_Tables->bufferTargets[target];
    BindBufferCached(glTarget, target, buffer);
    return glTarget;
}

void ApiLayerGLES::UnbindBuffer(int target)
{
    // The redirection is the same as in BindBuffer, so callers pass their original target and the
    // slot the update really used is the one emptied.
    if (!m_Caps->gles.usesOwnTargetForBufferUpdates)
        target = m_Caps->gles.bufferUploadTarget;
    m_BufferBindings[target] = 0;
    glBindBuffer(m_Tables->bufferTargets[target], 0);
}

void ApiLayerGLES::BindElementArrayBuffer(GLuint buffer)
{
    // This bypasses the redirection in BindBuffer: draws read their indices from this exact
    // target, wherever updates are sent.
    BindBufferCached(GL_ELEMENT_ARRAY_BUFFER, kBufferTargetElementArray, buffer);
}

void ApiLayerGLES::BindDrawIndirectBuffer(GLuint buffer)
{
    BindBufferCached(GL_DRAW_INDIRECT_BUFFER, kBufferTargetDrawIndirect, buffer);
}

void ApiLayerGLES::BindBufferPoint(GLenum glTarget, GLuint* cache, int point, GLuint buffer)
{
    // The point is not range-checked. It must be below the size of the array passed in: 64 for
    // uniform, 4 for feedback, 24 for storage and 8 for atomic counter buffers.
    if (m_CachingEnabled && cache[point] == buffer)
        return;
    cache[point] = buffer;
    glBindBufferBase(glTarget, static_cast<GLuint>(point), buffer);
}

void ApiLayerGLES::BindUniformBuffer(int point, GLuint buffer)
{
    BindBufferPoint(GL_UNIFORM_BUFFER, m_UniformBindings, point, buffer);
}

void ApiLayerGLES::BindTransformFeedbackBuffer(int point, GLuint buffer)
{
    BindBufferPoint(GL_TRANSFORM_FEEDBACK_BUFFER, m_FeedbackBindings, point, buffer);
}

void ApiLayerGLES::BindStorageBuffer(int point, GLuint buffer)
{
    BindBufferPoint(GL_SHADER_STORAGE_BUFFER, m_StorageBindings, point, buffer);
}

void ApiLayerGLES::BindAtomicCounterBuffer(int point, GLuint buffer)
{
    BindBufferPoint(GL_ATOMIC_COUNTER_BUFFER, m_AtomicBindings, point, buffer);
}

GLuint ApiLayerGLES::CreateBuffer(int target, GLsizeiptr size, const void* data, GLenum usage)
{
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    // A name of 0 means GL created nothing, so it does not count as live.
    if (buffer != 0)
        ++m_LiveBuffers;
    // The new buffer stays bound to the target used for the upload. Null data allocates the
    // storage and leaves its contents undefined.
    glBufferData(BindBuffer(buffer, target), size, data, usage);
    return buffer;
}

void ApiLayerGLES::UnbindPointsHolding(GLenum glTarget, GLuint* cache, int count, GLuint buffer)
{
    // One buffer can sit at several points at once, so the scan goes on after a match.
    for (int point = 0; point < count; ++point)
    {
        if (cache[point] != buffer)
            continue;
        cache[point] = 0;
        glBindBufferBase(glTarget, static_cast<GLuint>(point), 0);
    }
}

void ApiLayerGLES::DeleteBuffer(GLuint& buffer)
{
    // Neither value names a buffer. As the name becomes kUnset at the end, a second call on the
    // same variable does nothing and the live count drops only once.
    if (buffer == 0 || buffer == kUnset)
        return;
    const GLESCaps& gles = m_Caps->gles;
    // GL would unbind the name itself, but the cache must not keep a name GL may hand out again.
    auto clearSlot = [&](int slot, bool present) {
        // The flag is tested first so that no bind is issued on a target the context does not
        // have.
        if (present && m_BufferBindings[slot] == buffer)
        {
            m_BufferBindings[slot] = 0;
            glBindBuffer(m_Tables->bufferTargets[slot], 0);
        }
    };
    clearSlot(kBufferTargetArray, true);
    clearSlot(kBufferTargetElementArray, true);
    clearSlot(kBufferTargetQuery, gles.hasQueryBufferObject);
    clearSlot(kBufferTargetParameter, gles.hasIndirectParameters);
    clearSlot(kBufferTargetCopyRead, gles.hasCopyBuffer);
    clearSlot(kBufferTargetCopyWrite, gles.hasCopyBuffer);
    clearSlot(kBufferTargetDispatchIndirect, m_Caps->hasComputeShaders);
    clearSlot(kBufferTargetDrawIndirect, gles.hasDrawIndirect);
    // The counts repeat the array sizes in the class and must change with them. No capability test
    // is needed here: the name is not 0 at this point, so a point matches only if the buffer was
    // bound to it earlier.
    UnbindPointsHolding(GL_UNIFORM_BUFFER, m_UniformBindings, 64, buffer);
    UnbindPointsHolding(GL_TRANSFORM_FEEDBACK_BUFFER, m_FeedbackBindings, 4, buffer);
    UnbindPointsHolding(GL_SHADER_STORAGE_BUFFER, m_StorageBindings, 24, buffer);
    UnbindPointsHolding(GL_ATOMIC_COUNTER_BUFFER, m_AtomicBindings, 8, buffer);
    glDeleteBuffers(1, &buffer);
    --m_LiveBuffers;
    buffer = kUnset;
}

void ApiLayerGLES::AfterBufferUpdate(int target)
{
    // The target goes on unconverted because UnbindBuffer applies the upload redirection itself.
    if (m_Caps->gles.needsBufferUnbindAfterUpdate)
        UnbindBuffer(target);
}

void ApiLayerGLES::BufferData(GLuint buffer, int target, GLsizeiptr size, const void* data, GLenum usage)
{
    // The bind is evaluated as an argument, so it is done before the data call runs and supplies
    // the target for it.
    glBufferData(BindBuffer(buffer, target), size, data, usage);
    AfterBufferUpdate(target);
}

void ApiLayerGLES::BufferSubData(GLuint buffer, int target, GLintptr offset, GLsizeiptr size, const void* data)
{
    glBufferSubData(BindBuffer(buffer, target), offset, size, data);
    AfterBufferUpdate(target);
}

void* ApiLayerGLES::MapBuffer(GLuint buffer, int target, GLintptr offset, GLsizeiptr length, GLbitfield access)
{
    // A mapping belongs to the buffer object and not to the target, so the pointer outlives the
    // unbind below and stays valid until UnmapBuffer binds the buffer again. A failed map returns
    // null.
    void* mapped = glMapBufferRange(BindBuffer(buffer, target), offset, length, access);
    AfterBufferUpdate(target);
    return mapped;
}

void ApiLayerGLES::UnmapBuffer(GLuint buffer, int target)
{
    glUnmapBuffer(BindBuffer(buffer, target));
    AfterBufferUpdate(target);
}

void ApiLayerGLES::FlushMappedBuffer(GLuint buffer, int target, GLintptr offset, GLsizeiptr length)
{
    // GL counts this offset from the start of the mapped range, not of the buffer. After mapping
    // at 256, flushing bytes 260 to 263 takes offset 4 and length 4. The range must have been
    // mapped with the explicit-flush access bit.
    glFlushMappedBufferRange(BindBuffer(buffer, target), offset, length);
    AfterBufferUpdate(target);
}

void ApiLayerGLES::CopyBuffer(GLuint source, GLuint destination, GLintptr sourceOffset, GLintptr destinationOffset,
                              GLsizeiptr size)
{
    BindBuffer(destination, kBufferTargetCopyWrite);
    BindBufferCached(GL_COPY_READ_BUFFER, kBufferTargetCopyRead, source);
    // Source and destination may be the same buffer only if the two ranges do not overlap; GL
    // rejects the copy otherwise.
    glCopyBufferSubData(GL_COPY_READ_BUFFER, GL_COPY_WRITE_BUFFER, sourceOffset, destinationOffset, size);
}

void ApiLayerGLES::ClearBuffer(GLuint buffer, int target)
{
    const GLenum glTarget = BindBuffer(buffer, target);
    // GL repeats the zero word over the whole buffer, which is why no size is passed. If the entry
    // point is null, the contents stay as they are.
    if (glClearBufferData != nullptr)
        glClearBufferData(glTarget, GL_R32UI, GL_RED, GL_UNSIGNED_INT, &kZeroWord);
    AfterBufferUpdate(target);
}

void ApiLayerGLES::ClearBufferRange(GLuint buffer, int target, GLintptr offset, GLsizeiptr size)
{
    // Both the capability and the loaded entry point are required. Offset and size must be
    // multiples of 4, the size of one GL_R32UI element.
    if (m_Caps->gles.hasClearBufferObject && glClearBufferSubData != nullptr)
    {
        glClearBufferSubData(BindBuffer(buffer, target), GL_R32UI, offset, size, GL_RED, GL_UNSIGNED_INT, &kZeroWord);
    }
    else if (m_Caps->gles.hasMapBufferRange)
    {
        const GLenum glTarget = BindBuffer(buffer, target);
        // The old contents of the range are about to be overwritten, so invalidating them spares
        // the driver from preserving them or waiting for the GPU.
        void* mapped = glMapBufferRange(glTarget, offset, size, GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_RANGE_BIT);
        if (mapped != nullptr)
        {
            // The size is rounded down to whole 32-bit words, the unit of the other path: 64
            // clears 64 bytes, 10 clears 8.
            std::memset(mapped, 0, static_cast<size_t>(size / 4) * 4);
            glUnmapBuffer(glTarget);
        }
    }
    AfterBufferUpdate(target);
}

GLuint ApiLayerGLES::GenVertexArray()
{
    GLuint vertexArray = 0;
    glGenVertexArrays(1, &vertexArray);
    return vertexArray;
}

void ApiLayerGLES::DeleteVertexArray(GLuint& vertexArray)
{
    // GL drops the binding of a deleted vertex array. kUnset equals no real name, so the cache
    // does not go on claiming the old one is bound.
    if (m_BoundVertexArray == vertexArray)
        m_BoundVertexArray = kUnset;
    glDeleteVertexArrays(1, &vertexArray);
    // The name becomes 0 here, not kUnset as for buffers; GL ignores a delete of 0, so repeating
    // the call is harmless.
    vertexArray = 0;
}

bool ApiLayerGLES::IsVertexArray(GLuint vertexArray)
{
    // GL answers true only once the name has been bound; one fresh from GenVertexArray is not yet
    // a vertex array.
    return glIsVertexArray(vertexArray) == GL_TRUE;
}

void ApiLayerGLES::SetVertexAttribute(int index, GLuint buffer, int kind, int componentCount, int format, GLsizei stride,
                                      uintptr_t pointer)
{
    // The index must be below kMaxVertexAttributes, since it also selects the attribute record.
    const uint32_t bit = 1u << index;
    if (!m_CachingEnabled || (m_EnabledAttributes & bit) == 0)
    {
        glEnableVertexAttribArray(static_cast<GLuint>(index));
        m_EnabledAttributes |= bit;
    }
    const uint8_t key = static_cast<uint8_t>(kAttributeKindKey[kind] | kAttributeDimensionKey[componentCount] |
                                             kAttributeFormatKey[format]);
    VertexAttributeRecord& record = m_Attributes[index];
    if (m_CachingEnabled && record.pointer == pointer && record.stride == stride && record.buffer == buffer && record.key == key)
        return;
    record = VertexAttributeRecord{pointer, stride, buffer, key};
    // GL stores the currently bound array buffer with the attribute when the pointer call is made,
    // so this bind has to come first.
    BindBufferCached(GL_ARRAY_BUFFER, kBufferTargetArray, buffer);
    const GLenum type = m_Tables->vertexComponentTypes[format];
    const void* glPointer = reinterpret_cast<const void*>(pointer);
    // Kind 0 converts integers to floats by value and kind 1 scales them, so an unsigned byte of
    // 255 arrives as 255.0 or 1.0. Kind 2 needs the separate integer call, which leaves the values
    // as integers for the shader.
    if (kind == 0 || kind == 1)
        glVertexAttribPointer(static_cast<GLuint>(index), componentCount, type, kind == 1 ? GL_TRUE : GL_FALSE, stride, glPointer);
    else if (kind == 2)
        glVertexAttribIPointer(static_cast<GLuint>(index), componentCount, type, stride, glPointer);
}

void ApiLayerGLES::DisableVertexAttribute(int index)
{
    const uint32_t bit = 1u << index;
    if (m_CachingEnabled && (m_EnabledAttributes & bit) == 0)
        return;
    // The attribute record is kept, as GL also keeps the pointer of a disabled array. Setting the
    // same values again then costs only the enable.
    m_EnabledAttributes &= ~bit;
    glDisableVertexAttribArray(static_cast<GLuint>(index));
}

GLenum ApiLayerGLES::DrawMode(int topology) const
{
    // With a tessellation program bound GL accepts only patches, so the topology is ignored.
    return m_ProgramUsesPatches ? GL_PATCHES : TranslateGLES::kPrimitiveTopologies[topology];
}

void ApiLayerGLES::DrawArrays(int topology, GLint first, GLsizei count, GLsizei instances)
{
    if (instances > 1 && m_Caps->hasInstancing)
        glDrawArraysInstanced(DrawMode(topology), first, count, instances);
    else
        glDrawArrays(DrawMode(topology), first, count);
}

void ApiLayerGLES::DrawElements(int topology, uintptr_t indexOffset, GLsizei count, GLint baseVertex, GLsizei instances)
{
    const GLenum mode = DrawMode(topology);
    // This is a byte offset into the bound element array buffer. Indices are 16-bit, so starting
    // at index 6 takes offset 12.
    const void* indices = reinterpret_cast<const void*>(indexOffset);
    const bool instanced = instances > 1 && m_Caps->hasInstancing;
    if (baseVertex != 0 && m_Caps->gles.hasBaseVertex)
    {
        if (instanced)
            glDrawElementsInstancedBaseVertex(mode, count, GL_UNSIGNED_SHORT, indices, instances, baseVertex);
        else
            glDrawElementsBaseVertex(mode, count, GL_UNSIGNED_SHORT, indices, baseVertex);
    }
    else if (instanced)
        glDrawElementsInstanced(mode, count, GL_UNSIGNED_SHORT, indices, instances);
    else
        glDrawElements(mode, count, GL_UNSIGNED_SHORT, indices);
}

void ApiLayerGLES::DrawArraysIndirect(int topology, uintptr_t bufferOffset)
{
    // The vertex and instance counts come from the buffer bound with BindDrawIndirectBuffer, at
    // this byte offset.
    glDrawArraysIndirect(TranslateGLES::kPrimitiveTopologies[topology], reinterpret_cast<const void*>(bufferOffset));
}

void ApiLayerGLES::DrawTransformFeedback(int topology, GLsizei count)
{
    // GL captures only points, lines or triangles, so the topology must be 5, 3 or 0. The feedback
    // buffers must be bound before this call.
    glBeginTransformFeedback(TranslateGLES::kPrimitiveTopologies[topology]);
    DrawArrays(topology, 0, count, 1);
    glEndTransformFeedback();
}

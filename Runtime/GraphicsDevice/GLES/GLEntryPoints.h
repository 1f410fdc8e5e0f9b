/*
 * Builds a struct of typed GL function pointers from two macro lists, so that one list entry gives
 * a slot its name, its type and its null start value. Each list takes a macro X and applies it to
 * its entries: the core list passes one name, the extra list a slot name and the function to take
 * the type from. The struct expands both with helper macros that are undefined again afterwards,
 * while the lists stay defined, so an including file can expand the same names with a macro of its
 * own. The types come from the declarations in GLIncludes.h, so a new entry needs one there.
 */
#pragma once

#include "Runtime/GraphicsDevice/GLES/GLIncludes.h"

// The GL functions resolved unconditionally by name, each into the slot of the same name.
#define ORVEX_GL_CORE_ENTRY_POINTS(X) \
    X(glActiveTexture) X(glAttachShader) X(glBindAttribLocation) X(glBindBuffer) X(glBindFramebuffer) \
    X(glBindRenderbuffer) X(glBindTexture) X(glBlendEquation) X(glBlendEquationSeparate) X(glBlendFuncSeparate) \
    X(glBufferData) X(glBufferSubData) X(glCheckFramebufferStatus) X(glClear) X(glClearColor) X(glClearDepthf) \
    X(glClearStencil) X(glColorMask) X(glCompileShader) X(glCompressedTexImage2D) X(glCompressedTexSubImage2D) \
    X(glCopyTexImage2D) X(glCopyTexSubImage2D) X(glCreateProgram) X(glCreateShader) X(glCullFace) \
    X(glDeleteBuffers) X(glDeleteFramebuffers) X(glDeleteProgram) X(glDeleteRenderbuffers) X(glDeleteShader) \
    X(glDeleteTextures) X(glDepthFunc) X(glDepthMask) X(glDisable) X(glDisableVertexAttribArray) X(glDrawArrays) \
    X(glDrawElements) X(glIsEnabled) X(glEnable) X(glEnableVertexAttribArray) X(glFinish) X(glFlush) \
    X(glFramebufferRenderbuffer) X(glFramebufferTexture2D) X(glFrontFace) X(glGenBuffers) X(glGenerateMipmap) \
    X(glGenFramebuffers) X(glGenRenderbuffers) X(glGenTextures) X(glGetActiveAttrib) X(glGetActiveUniform) \
    X(glGetAttribLocation) X(glGetError) X(glGetFramebufferAttachmentParameteriv) X(glGetIntegerv) \
    X(glGetProgramiv) X(glGetProgramInfoLog) X(glValidateProgram) X(glGetShaderiv) X(glGetShaderSource) \
    X(glGetShaderInfoLog) X(glGetShaderPrecisionFormat) X(glGetString) X(glGetTexParameteriv) X(glGetUniformiv) \
    X(glGetUniformLocation) X(glGetVertexAttribfv) X(glGetVertexAttribiv) X(glGetVertexAttribPointerv) \
    X(glLinkProgram) X(glPixelStorei) X(glPolygonOffset) X(glReadPixels) X(glRenderbufferStorage) X(glScissor) \
    X(glShaderSource) X(glStencilFunc) X(glStencilFuncSeparate) X(glStencilMask) X(glStencilOp) \
    X(glStencilOpSeparate) X(glTexImage2D) X(glTexParameterf) X(glTexParameteri) X(glTexParameteriv) \
    X(glTexSubImage2D) X(glUniform1fv) X(glUniform1i) X(glUniform1iv) X(glUniform2fv) X(glUniform2iv) \
    X(glUniform3fv) X(glUniform3iv) X(glUniform4fv) X(glUniform4iv) X(glUniformMatrix3fv) X(glUniformMatrix4fv) \
    X(glUseProgram) X(glVertexAttrib4f) X(glVertexAttribPointer) X(glViewport) X(glGenQueries) X(glDeleteQueries) \
    X(glBeginQuery) X(glEndQuery) X(glGetQueryObjectuiv) X(glBindVertexArray) X(glIsVertexArray) \
    X(glDeleteVertexArrays) X(glGenVertexArrays) X(glBeginTransformFeedback) X(glEndTransformFeedback) \
    X(glTransformFeedbackVaryings) X(glBindTransformFeedback) X(glDeleteTransformFeedbacks) \
    X(glGenTransformFeedbacks) X(glTexImage3D) X(glTexSubImage3D) X(glTexStorage2D) X(glTexStorage3D) \
    X(glBlitFramebuffer) X(glRenderbufferStorageMultisample) X(glGetStringi) X(glGetIntegeri_v) \
    X(glMapBufferRange) X(glUnmapBuffer) X(glFlushMappedBufferRange) X(glInvalidateFramebuffer) \
    X(glDrawArraysInstanced) X(glDrawElementsInstanced) X(glCopyBufferSubData) X(glDrawBuffers) X(glReadBuffer) \
    X(glBindBufferBase) X(glGetActiveUniformsiv) X(glGetUniformBlockIndex) X(glGetActiveUniformBlockiv) \
    X(glGetActiveUniformBlockName) X(glUniformBlockBinding) X(glVertexAttribIPointer) X(glGetProgramBinary) \
    X(glProgramBinary) X(glProgramParameteri) X(glGenSamplers) X(glDeleteSamplers) X(glBindSampler) \
    X(glSamplerParameteri) X(glGetInternalformativ) X(glFenceSync) X(glClientWaitSync) X(glDeleteSync) \
    X(glProgramUniform1fv) X(glProgramUniform1iv) X(glProgramUniform2fv) X(glProgramUniform2iv) \
    X(glProgramUniform3fv) X(glProgramUniform3iv) X(glProgramUniform4fv) X(glProgramUniform4iv) \
    X(glProgramUniformMatrix2fv) X(glProgramUniformMatrix3fv) X(glProgramUniformMatrix4fv) \
    X(glProgramUniformMatrix2x3fv) X(glProgramUniformMatrix3x2fv) X(glProgramUniformMatrix2x4fv) \
    X(glProgramUniformMatrix4x2fv) X(glProgramUniformMatrix3x4fv) X(glProgramUniformMatrix4x3fv) \
    X(glProgramUniform1uiv) X(glProgramUniform2uiv) X(glProgramUniform3uiv) X(glProgramUniform4uiv) \
    X(glBindImageTexture) X(glDispatchCompute) X(glGetProgramInterfaceiv) X(glGetProgramResourceName) \
    X(glGetProgramResourceiv) X(glDrawArraysIndirect) X(glMemoryBarrier) X(glTexStorage2DMultisample) \
    X(glPatchParameteri) X(glPatchParameterfv) X(glQueryCounter) X(glGetQueryObjectui64v) X(glDrawBuffer) \
    X(glPolygonMode) X(glClearDepth) X(glDrawElementsBaseVertex) X(glDrawElementsInstancedBaseVertex) \
    X(glClearBufferData) X(glClearBufferSubData)

// Slots filled only from vendor and extension names; each is typed like the function whose
// address it may hold.
#define ORVEX_GL_EXTRA_ENTRY_POINTS(X) \
    X(glBufferStorage, glBufferStorage) \
    X(glFramebufferTexture2DMultisample, glFramebufferTexture2DMultisampleEXT) \
    X(glResolveMultisampleFramebufferAPPLE, glResolveMultisampleFramebufferAPPLE) \
    X(glDebugMessageControl, glDebugMessageControl) X(glDebugMessageCallback, glDebugMessageCallback) \
    X(glDebugMessageInsert, glDebugMessageInsert) X(glObjectLabel, glObjectLabel) \
    X(glGetObjectLabel, glGetObjectLabel) X(glPushDebugGroup, glPushDebugGroup) \
    X(glPopDebugGroup, glPopDebugGroup) X(glPushGroupMarkerEXT, glPushGroupMarkerEXT) \
    X(glPopGroupMarkerEXT, glPopGroupMarkerEXT) X(glLabelObjectEXT, glLabelObjectEXT) \
    X(glGetObjectLabelEXT, glGetObjectLabelEXT) X(glMapBufferOES, glMapBufferOES) \
    X(glTexPageCommitment, glTexPageCommitmentEXT) X(glBlendBarrier, glBlendBarrier)

// One function pointer per GL entry point the back end calls; null when the name did not
// resolve. Callers consult the capability record before calling a slot that may be null.
struct GLEntryPointsGLES
{
// decltype does not evaluate its operand, so taking the address here yields only the pointer type
// and creates no link dependency on the GL symbol. The leading :: is needed because the member has
// the same name as the function, and the type must come from the global declaration. For example,
// X(glClear) becomes a member glClear of type pointer to void(GLbitfield), starting as null.
#define ORVEX_GL_CORE_SLOT(name) decltype(&::name) name = nullptr;
// The second argument lets a slot carry a name that has no declaration of its own:
// glFramebufferTexture2DMultisample takes its type from the EXT function, and glTexPageCommitment
// likewise. Where the slot name is itself declared, the entry repeats it, as with glBlendBarrier.
// An address stored under another vendor's name must have this same signature, since calls through
// the slot pass their arguments by this type. The EXT, OES and APPLE declarations are visible
// because GL_GLEXT_PROTOTYPES is defined before the extension header is included.
#define ORVEX_GL_EXTRA_SLOT(name, typeOf) decltype(&::typeOf) name = nullptr;
    // Entries need no separator because each expansion ends in its own semicolon. A name may occur
    // only once across both lists, since a second occurrence would declare the same member twice
    // and fail to compile. List order is member order: glActiveTexture comes first, and
    // glBufferStorage follows the last core slot, glClearBufferSubData. Inserting an entry
    // therefore moves the slots after it, and code that shares the struct has to be rebuilt
    // together.
    ORVEX_GL_CORE_ENTRY_POINTS(ORVEX_GL_CORE_SLOT)
    ORVEX_GL_EXTRA_ENTRY_POINTS(ORVEX_GL_EXTRA_SLOT)
#undef ORVEX_GL_CORE_SLOT
#undef ORVEX_GL_EXTRA_SLOT
};

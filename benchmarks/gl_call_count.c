// Counts the GL calls that the game makes, for the bench only: loaded with LD_PRELOAD, it stands in front of every GL
// function that a frame of ours can call and passes each call on. Every 60 frames (a frame sets its viewport once) it
// writes "frames calls" so far as a line to the file that NUVO_GL_COUNT_FILE names.
#define _GNU_SOURCE
#include <GLES3/gl3.h>
#include <dlfcn.h>
#include <stdatomic.h>
#include <stdio.h>
#include <stdlib.h>

// Each wrapper looks up the real function on its first call, keeps it in a static pointer of its
// own, adds one to the shared total and forwards its arguments. glViewport alone also advances the
// frame count and writes both totals out. Neither is ever reset, so the cost of a frame is the
// difference of two lines: "60 1500" followed by "120 2940" means 1440 calls in 60 frames, 24 a
// frame.
static atomic_long calls;
static atomic_long frames;

// RTLD_NEXT searches only the libraries loaded after this one; an ordinary lookup could find the
// wrapper itself, which would then call itself without end. A missing function ends the process
// here, before a null pointer can be called.
static void *Next(const char *name) {
    void *next = dlsym(RTLD_NEXT, name);
    if (!next) {
        fprintf(stderr, "gl_call_count: no %s\n", name);
        abort();
    }
    return next;
}

// Parameters and arguments come in their own parentheses, so that their commas do not split them
// into further macro arguments. The wrapper returns nothing, so only void functions fit.
#define PASS(name, parameters, arguments)                                  \
    void name parameters {                                                 \
        static void (*next) parameters;                                    \
        if (!next) next = (void (*) parameters)Next(#name);                \
        atomic_fetch_add(&calls, 1);                                       \
        next arguments;                                                    \
    }

PASS(glActiveTexture, (GLenum texture), (texture))
PASS(glBindFramebuffer, (GLenum target, GLuint framebuffer), (target, framebuffer))
PASS(glBindTexture, (GLenum target, GLuint texture), (target, texture))
PASS(glBlitFramebuffer,
     (GLint a, GLint b, GLint c, GLint d, GLint e, GLint f, GLint g, GLint h, GLbitfield mask, GLenum filter),
     (a, b, c, d, e, f, g, h, mask, filter))
PASS(glBufferData, (GLenum target, GLsizeiptr size, const void *data, GLenum usage), (target, size, data, usage))
PASS(glClear, (GLbitfield mask), (mask))
PASS(glClearColor, (GLfloat r, GLfloat g, GLfloat b, GLfloat a), (r, g, b, a))
PASS(glColorMask, (GLboolean r, GLboolean g, GLboolean b, GLboolean a), (r, g, b, a))
PASS(glDisable, (GLenum cap), (cap))
PASS(glDrawElements, (GLenum mode, GLsizei count, GLenum type, const void *indices), (mode, count, type, indices))
PASS(glEnable, (GLenum cap), (cap))
PASS(glGenerateMipmap, (GLenum target), (target))
PASS(glPixelStorei, (GLenum name, GLint value), (name, value))
PASS(glScissor, (GLint x, GLint y, GLsizei width, GLsizei height), (x, y, width, height))
PASS(glStencilFunc, (GLenum func, GLint ref, GLuint mask), (func, ref, mask))
PASS(glStencilOp, (GLenum fail, GLenum zfail, GLenum zpass), (fail, zfail, zpass))
PASS(glTexParameteri, (GLenum target, GLenum name, GLint value), (target, name, value))
PASS(glTexSubImage2D,
     (GLenum target, GLint level, GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type,
      const void *pixels),
     (target, level, x, y, width, height, format, type, pixels))
PASS(glUniform1i, (GLint location, GLint v0), (location, v0))
PASS(glUniform2f, (GLint location, GLfloat v0, GLfloat v1), (location, v0, v1))
PASS(glUniform4f, (GLint location, GLfloat v0, GLfloat v1, GLfloat v2, GLfloat v3), (location, v0, v1, v2, v3))
PASS(glUseProgram, (GLuint program), (program))

GLint glGetUniformLocation(GLuint program, const GLchar *name) {
    // Written out by hand because the caller needs the location back, which PASS would drop.
    static GLint (*next)(GLuint, const GLchar *);
    if (!next) next = (GLint(*)(GLuint, const GLchar *))Next("glGetUniformLocation");
    atomic_fetch_add(&calls, 1);
    return next(program, name);
}

void glViewport(GLint x, GLint y, GLsizei width, GLsizei height) {
    static void (*next)(GLint, GLint, GLsizei, GLsizei);
    if (!next) next = (void (*)(GLint, GLint, GLsizei, GLsizei))Next("glViewport");
    atomic_fetch_add(&calls, 1);
    // The addition gives back the old value, so the one added makes the first frame 1 and the
    // first line fall on frame 60, not on the very first call.
    const long frame = atomic_fetch_add(&frames, 1) + 1;
    const char *file = getenv("NUVO_GL_COUNT_FILE");
    if (file && frame % 60 == 0) {
        // Appending keeps the earlier lines, and closing each time puts the line in the file even
        // if the game is killed later. If the file cannot be opened, the line is skipped and the
        // GL call still goes through.
        FILE *out = fopen(file, "a");
        if (out) {
            fprintf(out, "%ld %ld\n", frame, atomic_load(&calls));
            fclose(out);
        }
    }
    next(x, y, width, height);
}

// The linker hands the engine's OpenGL and allocation calls to the __wrap_ functions here
// (-Wl,--wrap, see benchmarks/CMakeLists.txt); each counts and calls the real one. The shipped
// code is compiled and behaves exactly as in the game. operator new is replaced outright.
#include "benchmarks/frame/Counters.h"
#include "engine/platform/video/OpenGL.h"

#include <cstdlib>
#include <new>

extern "C" {
void __real_glBegin(GLenum mode);
void __real_glDrawArrays(GLenum mode, GLint first, GLsizei vertices);
void __real_glBindTexture(GLenum target, GLuint texture);
void __real_glEnable(GLenum cap);
void __real_glDisable(GLenum cap);
void __real_glBlendFunc(GLenum source, GLenum destination);
void* __real_malloc(std::size_t size);
void* __real_calloc(std::size_t count, std::size_t size);
void* __real_realloc(void* block, std::size_t size);

void __wrap_glBegin(GLenum mode) {
    addCount(Counted::drawCall);
    __real_glBegin(mode);
}
void __wrap_glDrawArrays(GLenum mode, GLint first, GLsizei vertices) {
    addCount(Counted::drawCall);
    __real_glDrawArrays(mode, first, vertices);
}
void __wrap_glBindTexture(GLenum target, GLuint texture) {
    addCount(Counted::textureBind);
    __real_glBindTexture(target, texture);
}
void __wrap_glEnable(GLenum cap) {
    addCount(Counted::stateChange);
    __real_glEnable(cap);
}
void __wrap_glDisable(GLenum cap) {
    addCount(Counted::stateChange);
    __real_glDisable(cap);
}
void __wrap_glBlendFunc(GLenum source, GLenum destination) {
    addCount(Counted::stateChange);
    __real_glBlendFunc(source, destination);
}
void* __wrap_malloc(std::size_t size) {
    addCount(Counted::allocation);
    return __real_malloc(size);
}
void* __wrap_calloc(std::size_t n, std::size_t size) {
    addCount(Counted::allocation);
    return __real_calloc(n, size);
}
void* __wrap_realloc(void* block, std::size_t size) {
    addCount(Counted::allocation);
    return __real_realloc(block, size);
}
}

// Every C++ allocation of the program and of the standard library's templates in it.
void* operator new(std::size_t size) {
    addCount(Counted::allocation);
    if (void* block = __real_malloc(size ? size : 1)) return block;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    addCount(Counted::allocation);
    return __real_malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
void operator delete(void* block) noexcept {
    std::free(block);
}
void operator delete[](void* block) noexcept {
    std::free(block);
}
void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    std::free(block);
}

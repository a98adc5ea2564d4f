// Catches, in this process, the calls an audio thread must not make, and reports each one made on
// the thread RealtimeMonitor watches. Linked into programs only (never into a library): its
// definitions take the place of the C library's for everything the process loads, plug-ins too.
//
// Allocation: without a sanitizer the allocator entry points are replaced by forwarders to the C
// library's own allocator; under a sanitizer (which owns the allocator) its allocation hooks are
// used instead. Blocking calls: forwarders to the next definition (a sanitizer's interceptor, or
// the C library).
//
// This file includes no system header that declares the functions it defines, so the
// declarations here are the only ones; the types are their x86-64 Linux equivalents.

#include <cstdarg>
#include <cstddef>
#include <dlfcn.h>

// ThreadSanitizer's runtime does not survive having these calls replaced in front of its own
// interceptors; under it the monitor stays unavailable and the real-time check is skipped.
#if defined(__SANITIZE_THREAD__)
#define VST3VALIDATE_NO_INTERPOSER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define VST3VALIDATE_NO_INTERPOSER 1
#endif
#endif

#ifndef VST3VALIDATE_NO_INTERPOSER

extern "C"
{
    int vst3validate_rt_watching(void);
    void vst3validate_rt_note(const char* name);
    void vst3validate_rt_available(int sanitizerHooks);
}

#if defined(__SANITIZE_ADDRESS__)
#define VST3VALIDATE_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VST3VALIDATE_SANITIZER 1
#endif
#endif

namespace
{

inline void note(const char* name)
{
    if (vst3validate_rt_watching())
        vst3validate_rt_note(name);
}

template <class F> F next(F& cache, const char* name)
{
    if (cache == nullptr)
        cache = reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
    return cache;
}

} // namespace

#ifdef VST3VALIDATE_SANITIZER

extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*mallocHook)(const volatile void*,
                                                                            std::size_t),
                                                         void (*freeHook)(const volatile void*));

namespace
{

void onMalloc(const volatile void*, std::size_t)
{
    note("malloc");
}

void onFree(const volatile void* p)
{
    if (p != nullptr)
        note("free");
}

struct InstallHooks
{
    InstallHooks()
    {
        __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree);
        vst3validate_rt_available(1);
    }
} installHooks;

} // namespace

#else

extern "C"
{
    void* __libc_malloc(std::size_t);
    void* __libc_calloc(std::size_t, std::size_t);
    void* __libc_realloc(void*, std::size_t);
    void* __libc_memalign(std::size_t, std::size_t);
    void __libc_free(void*);

    void* malloc(std::size_t size)
    {
        note("malloc");
        return __libc_malloc(size);
    }

    void* calloc(std::size_t count, std::size_t size)
    {
        note("calloc");
        return __libc_calloc(count, size);
    }

    void* realloc(void* p, std::size_t size)
    {
        note("realloc");
        return __libc_realloc(p, size);
    }

    void free(void* p)
    {
        if (p != nullptr)
            note("free");
        __libc_free(p);
    }

    void* aligned_alloc(std::size_t alignment, std::size_t size)
    {
        note("aligned_alloc");
        return __libc_memalign(alignment, size);
    }

    void* memalign(std::size_t alignment, std::size_t size)
    {
        note("memalign");
        return __libc_memalign(alignment, size);
    }

    int posix_memalign(void** out, std::size_t alignment, std::size_t size)
    {
        note("posix_memalign");
        if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0)
            return 22; // EINVAL
        void* p = __libc_memalign(alignment, size);
        if (p == nullptr)
            return 12; // ENOMEM
        *out = p;
        return 0;
    }
}

namespace
{

struct MarkAvailable
{
    MarkAvailable() { vst3validate_rt_available(0); }
} markAvailable;

} // namespace

#endif

// ---- Blocking calls ---------------------------------------------------------------------------

#define VST3VALIDATE_FORWARD(ret, name, params, args)                                                        \
    extern "C" ret name params                                                                               \
    {                                                                                                        \
        static ret(*real) params = nullptr;                                                                  \
        note(#name);                                                                                         \
        return next(real, #name) args;                                                                       \
    }

VST3VALIDATE_FORWARD(int, pthread_mutex_lock, (void* m), (m))
VST3VALIDATE_FORWARD(int, pthread_cond_wait, (void* c, void* m), (c, m))
VST3VALIDATE_FORWARD(int, pthread_cond_timedwait, (void* c, void* m, const void* t), (c, m, t))
VST3VALIDATE_FORWARD(int, pthread_rwlock_rdlock, (void* l), (l))
VST3VALIDATE_FORWARD(int, pthread_rwlock_wrlock, (void* l), (l))
VST3VALIDATE_FORWARD(int, pthread_join, (unsigned long t, void** r), (t, r))
VST3VALIDATE_FORWARD(int, sem_wait, (void* s), (s))
VST3VALIDATE_FORWARD(int, sem_timedwait, (void* s, const void* t), (s, t))
VST3VALIDATE_FORWARD(int, nanosleep, (const void* t, void* r), (t, r))
VST3VALIDATE_FORWARD(int, clock_nanosleep, (int c, int f, const void* t, void* r), (c, f, t, r))
VST3VALIDATE_FORWARD(int, usleep, (unsigned u), (u))
VST3VALIDATE_FORWARD(unsigned, sleep, (unsigned s), (s))
VST3VALIDATE_FORWARD(long, read, (int fd, void* b, std::size_t n), (fd, b, n))
VST3VALIDATE_FORWARD(long, write, (int fd, const void* b, std::size_t n), (fd, b, n))
VST3VALIDATE_FORWARD(int, close, (int fd), (fd))
VST3VALIDATE_FORWARD(void*, fopen, (const char* p, const char* m), (p, m))
VST3VALIDATE_FORWARD(int, poll, (void* f, unsigned long n, int t), (f, n, t))
VST3VALIDATE_FORWARD(int, select, (int n, void* r, void* w, void* e, void* t), (n, r, w, e, t))
VST3VALIDATE_FORWARD(int, epoll_wait, (int e, void* v, int m, int t), (e, v, m, t))
VST3VALIDATE_FORWARD(void*, mmap, (void* a, std::size_t l, int p, int f, int fd, long o), (a, l, p, f, fd, o))
VST3VALIDATE_FORWARD(int, munmap, (void* a, std::size_t l), (a, l))

#define VST3VALIDATE_FORWARD_OPEN(name, params, fixed, args)                                                 \
    extern "C" int name params                                                                               \
    {                                                                                                        \
        static int(*real) params = nullptr;                                                                  \
        note(#name);                                                                                         \
        va_list list;                                                                                        \
        va_start(list, fixed);                                                                               \
        const unsigned mode = va_arg(list, unsigned);                                                        \
        va_end(list);                                                                                        \
        return next(real, #name) args;                                                                       \
    }

VST3VALIDATE_FORWARD_OPEN(open, (const char* p, int f, ...), f, (p, f, mode))
VST3VALIDATE_FORWARD_OPEN(open64, (const char* p, int f, ...), f, (p, f, mode))
VST3VALIDATE_FORWARD_OPEN(openat, (int d, const char* p, int f, ...), f, (d, p, f, mode))

#endif // VST3VALIDATE_NO_INTERPOSER

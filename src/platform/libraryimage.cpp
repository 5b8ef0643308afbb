#include "platform/libraryimage.h"

#if defined(__GLIBC__)
#include <dlfcn.h>
#include <execinfo.h>
#include <link.h>
#include <pthread.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#endif

namespace Platform {

bool LibraryImage::contains(const void* address) const
{
    const quintptr at = reinterpret_cast<quintptr>(address);
    for (const auto& range : m_ranges) {
        if (at >= range.first && at < range.second)
            return true;
    }
    return false;
}

#if defined(__GLIBC__)

namespace {

// Every thread started in this process is noted with the stack that started it
// (and its start routine) until it ends. A library's own threads are then the
// noted ones with a frame or the routine inside it: QThread::start and
// std::thread both call pthread_create from the code that starts the thread.
struct ThreadRecord
{
    ThreadRecord* previous;
    ThreadRecord* next;
    void* (*routine)(void*);
    void* argument;
    int depth;
    void* frames[32];
};

pthread_mutex_t s_lock = PTHREAD_MUTEX_INITIALIZER;
// Set by the first thread start that came through here: without it the
// program's lookup order gave the C library's own, and nothing is known.
bool s_noting = false;
ThreadRecord s_threads = {&s_threads, &s_threads, nullptr, nullptr, 0, {}};
pthread_key_t s_endKey;
pthread_once_t s_endKeyOnce = PTHREAD_ONCE_INIT;

void forget(ThreadRecord* record)
{
    pthread_mutex_lock(&s_lock);
    record->previous->next = record->next;
    record->next->previous = record->previous;
    pthread_mutex_unlock(&s_lock);
    std::free(record);
}

// A key's destructor runs when the thread ends, however it ends (returned,
// pthread_exit, cancelled), and after its C++ thread-local objects are gone,
// which may still run code of the library that started it.
void threadEnded(void* record)
{
    forget(static_cast<ThreadRecord*>(record));
}

void makeEndKey()
{
    pthread_key_create(&s_endKey, threadEnded);
}

void* startNoted(void* argument)
{
    auto* record = static_cast<ThreadRecord*>(argument);
    pthread_setspecific(s_endKey, record);
    return record->routine(record->argument);
}

typedef int (*CreateFunction)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);

CreateFunction systemCreate()
{
    static const CreateFunction create = reinterpret_cast<CreateFunction>(dlsym(RTLD_NEXT, "pthread_create"));
    return create;
}

int phdrCallback(dl_phdr_info* info, size_t, void* data)
{
    auto* wanted = static_cast<std::pair<quintptr, std::vector<std::pair<quintptr, quintptr>>*>*>(data);
    if (info->dlpi_addr != wanted->first)
        return 0;
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& segment = info->dlpi_phdr[i];
        if (segment.p_type != PT_LOAD)
            continue;
        const quintptr begin = info->dlpi_addr + segment.p_vaddr;
        wanted->second->emplace_back(begin, begin + segment.p_memsz);
    }
    return 1;
}

} // namespace

LibraryImage LibraryImage::containing(const void* address)
{
    LibraryImage image;
    Dl_info info;
    if (!address || dladdr(address, &info) == 0 || !info.dli_fbase)
        return image;
    // The main program has no base of its own to tell it from the others.
    std::pair<quintptr, std::vector<std::pair<quintptr, quintptr>>*> wanted(quintptr(info.dli_fbase),
                                                                            &image.m_ranges);
    // dladdr gives the mapping's start, dl_iterate_phdr the load bias: they are
    // the same for a shared object linked at address 0, as every library is.
    dl_iterate_phdr(phdrCallback, &wanted);
    if (!image.m_ranges.empty())
        image.m_path = QString::fromLocal8Bit(info.dli_fname ? info.dli_fname : "");
    return image;
}

int threadsStartedFrom(const LibraryImage& image)
{
    if (!image.isValid() || !systemCreate())
        return -1;
    int count = 0;
    pthread_mutex_lock(&s_lock);
    if (!s_noting) {
        pthread_mutex_unlock(&s_lock);
        return -1;
    }
    for (ThreadRecord* record = s_threads.next; record != &s_threads; record = record->next) {
        bool fromLibrary = image.contains(reinterpret_cast<const void*>(record->routine));
        for (int i = 0; i < record->depth && !fromLibrary; ++i)
            fromLibrary = image.contains(record->frames[i]);
        count += fromLibrary ? 1 : 0;
    }
    pthread_mutex_unlock(&s_lock);
    return count;
}

#else

LibraryImage LibraryImage::containing(const void*)
{
    return LibraryImage();
}

int threadsStartedFrom(const LibraryImage&)
{
    return -1;
}

#endif

} // namespace Platform

#if defined(__GLIBC__)
// Takes the place of the C library's pthread_create for the whole process: this
// library comes before the C library in the program's lookup order, so every
// thread started by Qt, the C++ library or a driver comes through here.
extern "C" __attribute__((visibility("default"))) int pthread_create(pthread_t* thread, const pthread_attr_t* attributes,
                                                                    void* (*routine)(void*), void* argument)
{
    const Platform::CreateFunction create = Platform::systemCreate();
    if (!create)
        return EAGAIN;
    pthread_once(&Platform::s_endKeyOnce, Platform::makeEndKey);
    auto* record = static_cast<Platform::ThreadRecord*>(std::calloc(1, sizeof(Platform::ThreadRecord)));
    if (!record)
        return create(thread, attributes, routine, argument);
    record->routine = routine;
    record->argument = argument;
    record->depth = backtrace(record->frames, int(sizeof(record->frames) / sizeof(record->frames[0])));
    pthread_mutex_lock(&Platform::s_lock);
    Platform::s_noting = true;
    record->previous = &Platform::s_threads;
    record->next = Platform::s_threads.next;
    Platform::s_threads.next->previous = record;
    Platform::s_threads.next = record;
    pthread_mutex_unlock(&Platform::s_lock);
    const int result = create(thread, attributes, Platform::startNoted, record);
    if (result != 0)
        Platform::forget(record);
    return result;
}
#endif

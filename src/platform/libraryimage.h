#pragma once

#include <QString>

#include <utility>
#include <vector>

// Where a loaded library lies in the process's memory, and whether code of it
// may still run: before a library is unloaded, everything that could jump into
// it afterwards has to be gone. The module asks this of the sensor driver
// library, a library written by others, before it unloads it at a restart.
namespace Platform {

class LibraryImage
{
public:
    LibraryImage() = default;
    // The library holding this address (a function it exports); an invalid
    // image when no loaded library holds it or the platform cannot tell.
    static LibraryImage containing(const void* address);

    bool isValid() const { return !m_ranges.empty(); }
    QString path() const { return m_path; }
    // The address lies in the library's code or data.
    bool contains(const void* address) const;

private:
    QString m_path;
    std::vector<std::pair<quintptr, quintptr>> m_ranges; // [begin, end)
};

// Threads of the process that were started from code of the library (a frame of
// it on the stack that created them, or their start routine in it) and have not
// ended yet; -1 when the platform cannot tell.
int threadsStartedFrom(const LibraryImage& image);

} // namespace Platform

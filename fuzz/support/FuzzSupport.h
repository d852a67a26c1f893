#pragma once
// What the file readers' fuzz targets share: a counting allocator that measures the memory a reader
// takes for an input (peak bytes live above where it started), a scratch file per process so the
// readers are driven from a path as the program drives them, and the figures printed at exit.
//
// Include it in exactly one translation unit per target (each target is one .cpp): it replaces the
// global operator new and delete.
#include <malloc.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace orv::fuzz {

inline std::atomic<std::int64_t> liveBytes{0};
inline std::atomic<std::int64_t> peakBytes{0};

inline void CountNew(void* p) {
    if (!p) return;
    const auto now = liveBytes.fetch_add(static_cast<std::int64_t>(malloc_usable_size(p))) +
                     static_cast<std::int64_t>(malloc_usable_size(p));
    auto peak = peakBytes.load();
    while (now > peak && !peakBytes.compare_exchange_weak(peak, now)) {
    }
}
inline void CountDelete(void* p) {
    if (p) liveBytes.fetch_sub(static_cast<std::int64_t>(malloc_usable_size(p)));
}

// Measures the peak of heap memory (through operator new) above the level at Start.
class MemoryProbe {
public:
    void Start() {
        base_ = liveBytes.load();
        peakBytes.store(base_);
    }
    std::int64_t Peak() const { return peakBytes.load() - base_; }

private:
    std::int64_t base_ = 0;
};

// The largest measured peak, and the largest peak per byte of input among inputs of 4 KB or more, over
// the whole run: printed at exit, so a long run reports what it saw.
struct Figures {
    const char* name = "";
    std::int64_t maxPeak = 0;
    std::size_t maxPeakInput = 0;
    double maxRatio = 0.0;
    std::size_t maxRatioInput = 0;
};
inline Figures figures;

inline void PrintFigures() {
    std::fprintf(stderr, "memory %s: largest peak %lld bytes (input of %zu bytes); largest peak per input byte "
                 "(inputs >= 4 KB) %.2f (input of %zu bytes)\n",
                 figures.name, static_cast<long long>(figures.maxPeak), figures.maxPeakInput, figures.maxRatio,
                 figures.maxRatioInput);
}

// Checks a measured peak against the bound: factor times the input plus a fixed allowance (the
// reader's read-ahead and the fixed-size structures); aborts beyond it.
inline void CheckMemory(std::int64_t peak, std::size_t size, double factor, std::int64_t allowance) {
    if (figures.name[0] && peak > figures.maxPeak) {
        figures.maxPeak = peak;
        figures.maxPeakInput = size;
    }
    if (size >= 4096) {
        const double ratio = static_cast<double>(peak) / static_cast<double>(size);
        if (ratio > figures.maxRatio) {
            figures.maxRatio = ratio;
            figures.maxRatioInput = size;
        }
    }
    if (static_cast<double>(peak) > factor * static_cast<double>(size) + static_cast<double>(allowance)) {
        std::fprintf(stderr, "memory: peak %lld bytes for an input of %zu bytes\n", static_cast<long long>(peak), size);
        std::abort();
    }
}

inline void Begin(const char* name) {
    figures.name = name;
    std::atexit(PrintFigures);
}

// The target's scratch file (one per process, removed at exit), rewritten with each input.
inline const std::string& ScratchPath() {
    static const std::string path = [] {
        char tmpl[] = "/tmp/orv-fuzz-XXXXXX";
        const int fd = ::mkstemp(tmpl);
        if (fd < 0) std::abort();
        ::close(fd);
        static std::string kept = tmpl;
        std::atexit([] { ::unlink(kept.c_str()); });
        return std::string(tmpl);
    }();
    return path;
}

inline const std::string& WriteScratch(const std::uint8_t* data, std::size_t size) {
    const std::string& path = ScratchPath();
    const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC);
    if (fd < 0) std::abort();
    std::size_t done = 0;
    while (done < size) {
        const ssize_t put = ::write(fd, data + done, size - done);
        if (put <= 0) std::abort();
        done += static_cast<std::size_t>(put);
    }
    ::close(fd);
    return path;
}

// Bit-for-bit equality of two values (so -0 and 0 differ).
template <typename T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace orv::fuzz

// The counting allocator.
void* operator new(std::size_t n) {
    void* p = std::malloc(n ? n : 1);
    if (!p) throw std::bad_alloc();
    orv::fuzz::CountNew(p);
    return p;
}
void* operator new[](std::size_t n) { return operator new(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    void* p = std::malloc(n ? n : 1);
    orv::fuzz::CountNew(p);
    return p;
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
void operator delete(void* p) noexcept {
    orv::fuzz::CountDelete(p);
    std::free(p);
}
void operator delete[](void* p) noexcept { operator delete(p); }
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }
void operator delete[](void* p, std::size_t) noexcept { operator delete(p); }

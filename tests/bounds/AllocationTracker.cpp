/*
 * Keeps one running total of the heap bytes held and one highest value of it, shared by the whole
 * process. Allocations reach Add and releases reach Remove, either through the sanitizer's hooks
 * or through replaced operator new and delete, and a PeakScope reads the highest value against the
 * total at its opening. Opening a scope resets that highest value, so only one scope can measure
 * at a time.
 */
#include "AllocationTracker.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace bounds {

namespace {

std::atomic<std::int64_t> current{0};
std::atomic<std::int64_t> peak{0};

void Add(std::int64_t bytes) {
    const std::int64_t now = current.fetch_add(bytes) + bytes;
    std::int64_t seen = peak.load();
    // A failed exchange loads the newer peak into seen, so the loop ends once another thread has
    // stored a value at least as high.
    while (now > seen && !peak.compare_exchange_weak(seen, now)) {
    }
}

void Remove(std::int64_t bytes) {
    current.fetch_sub(bytes);
}

} // namespace

PeakScope::PeakScope() : base_(current.load()) {
    peak.store(base_);
}

PeakScope::~PeakScope() = default;

std::int64_t PeakScope::Peak() const {
    return peak.load() - base_;
}

} // namespace bounds

#if defined(__SANITIZE_ADDRESS__)

// The sanitizer's allocator calls these for every allocation and release in the process.
extern "C" {
int __sanitizer_install_malloc_and_free_hooks(void (*onMalloc)(const volatile void*, std::size_t),
                                              void (*onFree)(const volatile void*));
std::size_t __sanitizer_get_allocated_size(const volatile void* pointer);
}

namespace {

void OnMalloc(const volatile void*, std::size_t size) {
    bounds::Add(static_cast<std::int64_t>(size));
}

void OnFree(const volatile void* pointer) {
    bounds::Remove(static_cast<std::int64_t>(__sanitizer_get_allocated_size(pointer)));
}

// Runs as the program starts up; zero means the hooks were not accepted, and CountsMalloc reports
// it.
const int hooksInstalled = __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree);

} // namespace

bool bounds::CountsMalloc() {
    return hooksInstalled != 0;
}

#else

// Each block carries its size in front, so a release knows how much to take off.
namespace {

// Wide enough for the size and equal to the strictest ordinary alignment, so the pointer handed
// out stays aligned. With a Front of 16, a request for 100 bytes takes 116 and counts as 100.
constexpr std::size_t Front = alignof(std::max_align_t);

void* Allocate(std::size_t size) {
    void* block = std::malloc(size + Front);
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    *static_cast<std::size_t*>(block) = size;
    bounds::Add(static_cast<std::int64_t>(size));
    return static_cast<char*>(block) + Front;
}

void Release(void* pointer) noexcept {
    if (pointer == nullptr) {
        return;
    }
    void* block = static_cast<char*>(pointer) - Front;
    bounds::Remove(static_cast<std::int64_t>(*static_cast<std::size_t*>(block)));
    std::free(block);
}

} // namespace

bool bounds::CountsMalloc() {
    return false;
}

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
void operator delete(void* pointer) noexcept {
    Release(pointer);
}
void operator delete[](void* pointer) noexcept {
    Release(pointer);
}
// The size passed in is not needed: the block's front holds it.
void operator delete(void* pointer, std::size_t) noexcept {
    Release(pointer);
}
void operator delete[](void* pointer, std::size_t) noexcept {
    Release(pointer);
}
void operator delete(void* pointer, const std::nothrow_t&) noexcept {
    Release(pointer);
}
void operator delete[](void* pointer, const std::nothrow_t&) noexcept {
    Release(pointer);
}

#endif

#pragma once

#include <algorithm>
#include <cstdint>
#include <span>

// Bytes that can be read at any offset: an open file, a range of one, or bytes in memory.
// A read that meets the end delivers fewer bytes and is no error.
class ReadableBytes {
public:
    ReadableBytes() = default;
    ReadableBytes(const ReadableBytes&) = default;
    ReadableBytes(ReadableBytes&&) = default;
    ReadableBytes& operator=(const ReadableBytes&) = default;
    ReadableBytes& operator=(ReadableBytes&&) = default;
    virtual ~ReadableBytes() = default;

    [[nodiscard]] virtual std::int64_t Size() const = 0;
    // Copies up to out.size() bytes starting at `offset`; returns how many were copied.
    virtual std::size_t ReadAt(std::int64_t offset, std::span<std::uint8_t> out) = 0;
};

// Bytes held by the caller, which must outlive this view.
class MemoryBytes final : public ReadableBytes {
public:
    explicit MemoryBytes(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    [[nodiscard]] std::int64_t Size() const override {
        return static_cast<std::int64_t>(bytes_.size());
    }
    std::size_t ReadAt(std::int64_t offset, std::span<std::uint8_t> out) override {
        if (offset < 0 || offset >= Size()) {
            return 0;
        }
        const auto from = bytes_.subspan(static_cast<std::size_t>(offset));
        const std::size_t count = std::min(out.size(), from.size());
        std::copy_n(from.begin(), count, out.begin());
        return count;
    }

private:
    std::span<const std::uint8_t> bytes_;
};

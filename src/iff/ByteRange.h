#pragma once

#include "iff/ReadableBytes.h"

#include <algorithm>
#include <cstdint>
#include <span>

// Bytes [offset, offset + length) of other bytes, clipped to them, read as bytes of their own:
// an archive entry read through the archive's one open file instead of a file opened again.
class ByteRange final : public ReadableBytes {
public:
    ByteRange(ReadableBytes& whole, std::int64_t offset, std::int64_t length)
        : whole_(whole), offset_(std::clamp<std::int64_t>(offset, 0, whole.Size())),
          size_(std::clamp<std::int64_t>(length, 0, whole.Size() - offset_)) {}

    [[nodiscard]] std::int64_t Size() const override { return size_; }
    std::size_t ReadAt(std::int64_t offset, std::span<std::uint8_t> out) override {
        if (offset < 0 || offset >= size_) {
            return 0;
        }
        const auto count = static_cast<std::size_t>(
            std::min<std::int64_t>(static_cast<std::int64_t>(out.size()), size_ - offset));
        return whole_.ReadAt(offset_ + offset, out.first(count));
    }

private:
    ReadableBytes& whole_;
    std::int64_t offset_;
    std::int64_t size_;
};

#pragma once

#include <cstdint>
#include <ostream>
#include <streambuf>

namespace bench {

// An output stream that takes every character and keeps none, as /dev/null does: writing to
// it costs the formatting, not the writing. It counts what it was given.
class DiscardingStream : public std::ostream {
public:
    DiscardingStream() : std::ostream(&buffer_) {}

    [[nodiscard]] std::int64_t Taken() const { return buffer_.Taken; }

private:
    class Buffer : public std::streambuf {
    public:
        std::int64_t Taken = 0;

    protected:
        int_type overflow(int_type c) override {
            ++Taken;
            return traits_type::not_eof(c);
        }
        std::streamsize xsputn(const char*, std::streamsize count) override {
            Taken += count;
            return count;
        }
    };
    Buffer buffer_;
};

} // namespace bench

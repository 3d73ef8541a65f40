#pragma once

#include <ostream>
#include <streambuf>

namespace bench {

// An output stream that takes every character and keeps none, as /dev/null does: writing to
// it costs the formatting, not the writing.
class DiscardingStream : public std::ostream {
public:
    DiscardingStream() : std::ostream(&buffer_) {}

private:
    class Buffer : public std::streambuf {
    protected:
        int_type overflow(int_type c) override { return traits_type::not_eof(c); }
        std::streamsize xsputn(const char*, std::streamsize count) override { return count; }
    };
    Buffer buffer_;
};

} // namespace bench

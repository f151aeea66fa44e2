/*
 * Compresses a whole body with a single deflate call into a buffer sized up front, then cuts it to
 * the bytes written; a zlib failure is thrown as std::runtime_error.
 */
#include "sdk/net/Gzip.h"

#include <zlib.h>

#include <stdexcept>

namespace Net {

std::string Gzip(std::string_view data) {
    z_stream stream{};
    constexpr int GZIP_WINDOW = 15 + 16; // the largest window, with a gzip header and trailer
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, GZIP_WINDOW, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("zlib could not start");
    // deflate is called just once, so the buffer must hold the worst case from the start.
    std::string out(deflateBound(&stream, static_cast<uLong>(data.size())) + 32, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    if (result != Z_STREAM_END) throw std::runtime_error("zlib could not compress");
    return out;
}

} // namespace Net

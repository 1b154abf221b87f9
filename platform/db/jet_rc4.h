#pragma once
// RC4 as the Jet 3 file format uses it: a 4-byte key, applied in place. The
// database header is scrambled with a fixed key and an encrypted file's pages
// with the file's key and the page number. Shared by the reader's checked copy
// and the writer in tools/.
#include <cstddef>
#include <cstdint>
#include <utility>

namespace jetformat {

inline void rc4(std::uint32_t key, std::uint8_t* data, std::size_t len)
{
    const std::uint8_t k[4] = {std::uint8_t(key), std::uint8_t(key >> 8), std::uint8_t(key >> 16),
                               std::uint8_t(key >> 24)};
    std::uint8_t s[256];
    for (int i = 0; i < 256; ++i) s[i] = std::uint8_t(i);
    std::uint8_t j = 0;
    for (int i = 0; i < 256; ++i) {
        j = std::uint8_t(j + s[i] + k[i % 4]);
        std::swap(s[i], s[j]);
    }
    std::uint8_t x = 0, y = 0;
    for (std::size_t n = 0; n < len; ++n) {
        x = std::uint8_t(x + 1);
        y = std::uint8_t(y + s[x]);
        std::swap(s[x], s[y]);
        data[n] ^= s[std::uint8_t(s[x] + s[y])];
    }
}

} // namespace jetformat

/*
 * Cuts a mask to its capacity on a character boundary: it steps back from the first byte that
 * would be dropped for as long as that byte continues a character.
 */
#include "numtools/mask_string.h"

namespace numtools {
namespace {

bool IsContinuationByte(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

} // namespace

TMaskString::TMaskString(std::string_view text) {
    std::size_t length = text.size();
    if (length > kCapacity) {
        length = kCapacity;
        while (length > 0 && IsContinuationByte(text[length]))
            --length;
    }
    text_.assign(text.substr(0, length));
}

} // namespace numtools

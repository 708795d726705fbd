/*
 * Reports a broken property on stderr before aborting, and renders arbitrary bytes as text that
 * such a report can show.
 */
#include "property.h"

#include <cstdio>
#include <cstdlib>

namespace fuzz {

void Fail(std::string_view property, std::string_view detail) {
    std::fprintf(stderr, "\n*** property broken: %.*s\n%.*s\n", static_cast<int>(property.size()),
                 property.data(), static_cast<int>(detail.size()), detail.data());
    std::abort();
}

std::string Printable(std::string_view bytes) {
    std::string text = "\"";
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7f && c != '"' && c != '\\') {
            text += c;
        } else {
            // Backslash, x, two hex digits and the terminating null make five: a line feed becomes
            // \x0A.
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            text += escaped;
        }
    }
    return text + "\"";
}

} // namespace fuzz

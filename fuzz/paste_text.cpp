// A pasted text typed through a box's key filter, on any box text, selection, paste and room left in the
// box: it never reads outside the texts, and what it takes is the whole paste cut to the room, printable,
// each character one its filter lets through; a paste with any other character in that part is refused.
#include "core/shared/KeyFilters.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    const int which = data[0] % 5;
    const int selStart = data[1] % 40, selLength = data[2] % 40;
    const std::size_t rooms[] = {std::string_view::npos, 0, 1, 5, 20};
    const std::size_t room = rooms[(data[0] / 5) % 5];
    const std::string_view rest(reinterpret_cast<const char*>(data + 3), size - 3);
    const std::size_t split = rest.find('\0');
    const std::string_view text = rest.substr(0, split);
    const std::string_view pasted = split == std::string_view::npos ? std::string_view() : rest.substr(split + 1);
    const orv::KeyFilter filters[] = {
        [](int k, const orv::KeyTarget&) { return orv::KeyFilterDigits(k); },
        [](int k, const orv::KeyTarget&) { return orv::KeyFilterDecimal(k); },
        &orv::KeyFilterUnsignedNumber,
        &orv::KeyFilterSignedNumber,
        &orv::KeyFilterArchitectural,
    };
    const auto taken = orv::TypeThroughFilter(filters[which], text, selStart, selLength, pasted, room);
    if (!taken) return 0;
    if (taken->size() != std::min(pasted.size(), room)) std::abort();
    for (char c : *taken) {
        if (c < 32 || c >= 127) std::abort();
        if (filters[which](static_cast<unsigned char>(c), orv::KeyTarget::TextBox("", 0)) == 0 && c != '.' &&
            c != '-')
            std::abort();  // a character no state of the box lets through
    }
    return 0;
}

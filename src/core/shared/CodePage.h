#pragma once
// The 8-bit code page of the program's data files (Windows-1252) and the UTF-8 texts the program
// holds in memory. Every file that keeps texts in that code page converts through these two, so the
// files read and write their texts alike.

#include <string>
#include <string_view>

namespace orv {

// Each byte becomes its character. The five bytes the code page leaves undefined (0x81, 0x8D, 0x8F,
// 0x90, 0x9D) become the control characters of the same number, so that every one of the 256 bytes
// reads back to the byte it came from: a text read and written unchanged keeps its bytes.
std::string Cp1252ToUtf8(std::string_view bytes);
// A character the code page lacks (and each byte of a malformed UTF-8 sequence) is written as "?".
std::string Utf8ToCp1252(std::string_view text);
// True when the code page holds every character of the UTF-8 text, so that it reads back as written.
bool HoldsInCp1252(std::string_view text);

}  // namespace orv

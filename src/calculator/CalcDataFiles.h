#pragma once
// The calculator's two data files: "CalcMem.mem" holds the 100 memory registers, "SdfInput.sdf" the
// statistics data list. The caller passes the full path (the files live in the per-user data folder,
// which the window resolves). Nothing here shows a message: a failure comes back with the text to
// show, and whether to show it.
//
// "CalcMem.mem" (little-endian, no header): exactly 100 records, register 0 first; a record is the
// value (IEEE 754 binary64), a 16-bit unsigned byte count L and L bytes of description in the
// Windows-1252 code page, no terminator. The file is 1,000 bytes plus the description bytes.
//
// "SdfInput.sdf": one tagged value (16-bit Automation type codes). A list of n values is the tag
// 8204 (array of tagged values), 16-bit dimension count 1, 32-bit count n, 32-bit lower bound 0, then
// n elements of tag 5 and a binary64 (12 + 10 n bytes). "No data ever entered" is the tag 0 alone;
// "every value deleted in the data window" is the tag 8 (text) followed by a 16-bit length 0.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "calculator/CalcVariables.h"
#include "core/shared/CodePage.h"
#include "core/shared/RecordIO.h"

namespace orv {

inline constexpr const char* kCalcMemoryFileName = "CalcMem.mem";
inline constexpr const char* kCalcDataFileName = "SdfInput.sdf";
inline constexpr const char* kCalcFileMessageTitle = "Warning:";

using MemoryRegisterArray = std::array<MemRegister, 100>;

// The three forms the statistics data take in the file.
enum class StatDataForm { Unset, EmptyText, List };

// How a read or write went. When showMessage is set the window shows message with the critical
// icon, an OK button and the title kCalcFileMessageTitle. A save that fails for a damaged count
// or length (which the format reports as a lack of memory) is silent; a damaged file being loaded is
// always reported, since it is kept aside.
struct CalcFileStatus {
    bool ok = true;
    bool showMessage = false;
    std::string message;  // "Error No. " & number & ":  " & description
    IoError error;
};

// Descriptions are UTF-8 in memory and Windows-1252 in the file (core/shared/CodePage.h): a character
// the code page lacks is written as "?", and every one of the 256 bytes reads back to the byte it came from.

// The longest description the file can hold, in code-page bytes; a longer one is cut.
inline constexpr std::size_t kMaxDescriptionBytes = 65535;

// ---- "CalcMem.mem" ----
void EncodeMemoryFile(const MemoryRegisterArray& registers, std::vector<std::uint8_t>& bytes);
// Fails for a file shorter than its 100 records (a description length beyond the remaining bytes is
// a damaged length: OutOfMemory) or a value that is not finite (BadFormat). Bytes after the 100th
// record are ignored. On failure registers is left as it was.
bool DecodeMemoryFile(std::span<const std::uint8_t> bytes, MemoryRegisterArray& registers, IoError& error);

// Fills the registers from the file, reading only its 100 records. A missing or empty file clears them
// (no data; no file is created). A file that is damaged or cut short keeps the registers read before
// the failure (the rest are empty), is kept as "<name>.damaged" before the first save over it, and
// gives a message that says so. A file that cannot be opened leaves the registers as they were; one
// that is there but not readable is kept as "<name>.damaged" as well. After a failed save in this run
// the file is not read: the registers as they are (the program's) are newer.
CalcFileStatus LoadMemoryFile(MemoryRegisterArray& registers, const std::string& path);
// Replaces the file (through a temporary file beside it: a failed save keeps the previous file; see
// WriteDataFile). A failure's message names the file and says what becomes of the registers: they stay
// as they are for the rest of the run, and the next save tries again. So for SaveDataFile.
CalcFileStatus SaveMemoryFile(const MemoryRegisterArray& registers, const std::string& path);

// ---- "SdfInput.sdf" ----
StatDataForm FormOfStatData(const std::vector<double>& data, bool emptied);
void EncodeDataFile(const std::vector<double>& data, bool emptied, std::vector<std::uint8_t>& bytes);
// Reads one tagged value. Elements of the list may also be 16- or 32-bit integers, 32-bit floats or
// texts (read as their leading number); the count is checked against the bytes before anything is
// allocated. Fails (leaving data and emptied as they were) for anything else, a value that is not
// finite, or a short file.
bool DecodeDataFile(std::span<const std::uint8_t> bytes, std::vector<double>& data, bool& emptied, IoError& error);

// Reads the statistics data (only the bytes the tagged value describes). A missing or empty file is
// "no data ever entered" and creates nothing. A file that cannot be read leaves data and emptied as
// they were; a damaged one, or one that is there but not readable, is kept as "<name>.damaged" before
// the first save over it, and the message says so. After a failed save in this run the file is not
// read: data and emptied as they are (the program's) are newer.
CalcFileStatus LoadDataFile(std::vector<double>& data, bool& emptied, const std::string& path);
CalcFileStatus SaveDataFile(const std::vector<double>& data, bool emptied, const std::string& path);

// The statistics data grow only at the end.
inline void AppendToList(std::vector<double>& list, double value) { list.push_back(value); }

}  // namespace orv

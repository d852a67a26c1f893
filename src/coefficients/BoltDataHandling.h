#pragma once
// The bolt table's file, "BoltInputData.dat": the table's texts exactly as the cells show them,
// row by row, each with its row number in the table.
//
// Layout (little-endian, no padding): 16-bit dimension count (1), 32-bit row count N, 32-bit lower
// bound (0), then N rows; a row is its 16-bit row number followed by the eight texts of columns 1-8,
// each a 16-bit byte count and the bytes. The texts are Windows-1252 in the file and UTF-8 in memory
// (core/shared/CodePage.h); every byte reads back to itself, so a table read and written without an
// edit keeps the file's bytes.
//
// The caller passes the full path: the file lives in the per-user data folder, which the window
// resolves. Nothing here shows a message; a failure comes back with the message text to show.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/shared/RecordIO.h"

namespace orv {

inline constexpr const char* kBoltFileName = "BoltInputData.dat";
inline constexpr const char* kBoltFileMessageTitle = "Warning:";
// Row numbers are 16-bit in the file.
inline constexpr int kMaxBoltRowNumber = 32767;

struct BoltRow {
    int RowNumber = 0;  // 1 for the first row under the header
    std::string VerticalRows;       // column 1, m
    std::string HorizontalRows;     // column 2, n
    std::string VerticalSpacing;    // column 3, sv
    std::string HorizontalSpacing;  // column 4, sh
    std::string Eccentricity;       // column 5, ex
    std::string LoadAngle;          // column 6, degrees
    std::string CoefficientC;       // column 7
    std::string CoefficientCPrime;  // column 8

    bool operator==(const BoltRow&) const = default;
};

// The table last read from or written to the file; outlives the window, empty at start.
extern std::vector<BoltRow> BoltData;

// How a read or write went. When showMessage is set the window shows message with the critical
// icon, an OK button and the title kBoltFileMessageTitle.
struct BoltFileStatus {
    bool ok = true;
    bool showMessage = false;
    std::string message;  // "Error No. " & number & ":  " & description
    IoError error;
};

// Reads the file at path. On success dest becomes the file's rows and noData is false. A missing
// or empty file, a file of zero rows, and every failure leave dest as it was and set noData; every
// failure asks for the message (a file cut inside its rows, or a count its bytes cannot hold, is a
// read past the end). A file that is there but damaged is kept as "<name>.damaged" before the
// first save over it, and the message says so; so is a file that is there but not readable. Rows
// numbered below 1 are passed over. Only the rows are read, and nothing is allocated beyond what the
// file's bytes describe. After a failed save in this run the file is not read: dest (the program's
// rows, BoltData) is newer, and noData tells whether it holds any.
BoltFileStatus ReadBoltFile(std::vector<BoltRow>& dest, const std::string& path, bool& noData);

// Replaces the file at path with the rows (through a temporary file beside it, so a failed write
// leaves the previous file intact). On failure the message to show comes back.
BoltFileStatus WriteBoltFile(const std::vector<BoltRow>& source, const std::string& path);

// Clear Entries: removes the file (a damaged one is kept as "<name>.damaged"); a missing file is no
// failure.
BoltFileStatus RemoveBoltFile(const std::string& path);

// The file's bytes for these rows, and back. Encoding fails for a row number outside 1-32767 or a
// text longer than 65,535 bytes in the code page; decoding fails for anything not in the layout.
bool EncodeBoltFile(const std::vector<BoltRow>& rows, std::vector<std::uint8_t>& bytes, IoError& error);
bool DecodeBoltFile(std::span<const std::uint8_t> bytes, std::vector<BoltRow>& rows, IoError& error);

}  // namespace orv

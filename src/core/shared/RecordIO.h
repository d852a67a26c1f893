#pragma once
// The one little-endian binary record reader and writer behind every data file of the program
// (layout documents, the bolt table, the calculator's registers and data list).
//
// Layout conventions the files share: no padding; 16-bit booleans (-1 true, 0 false); a string is
// a 16-bit unsigned byte count followed by that many bytes, no terminator; an array is preceded by
// a header of 16-bit dimension count (1), 32-bit element count and 32-bit lower bound.
//
// The reader never throws and never reads past its span: every read checks the bytes that remain,
// and an array count is checked against them before the caller allocates anything. The first
// failure sticks (later reads fail too), so a parser may read a whole record and test once.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orv {

// What went wrong with a file, as the message boxes show it: "Error No. " & number & ":  " & text.
enum class IoErrorKind {
    None,
    System,       // the operating system refused (number = errno, description = its text)
    OutOfMemory,  // a count asks for more than the file can hold; readers stay silent about it
    PastEnd,      // the data ended inside a field or record
    BadFormat,    // a value that this layout does not allow
};

struct IoError {
    IoErrorKind kind = IoErrorKind::None;
    int number = 0;
    std::string description;

    bool ok() const { return kind == IoErrorKind::None; }
    // "Error No. 62:  Input past end of file"
    std::string MessageText() const;

    static IoError FromErrno(int err);
    static IoError OutOfMemoryError();
    static IoError PastEndError();
    static IoError BadFormatError();
};

inline constexpr int kErrOutOfMemory = 7;
inline constexpr int kErrPastEnd = 62;
inline constexpr int kErrBadFormat = 321;

class RecordWriter {
public:
    void WriteInt16(std::int16_t v);
    void WriteUInt16(std::uint16_t v);
    void WriteInt32(std::int32_t v);
    void WriteFloat(float v);
    void WriteDouble(double v);
    void WriteBool16(bool v) { WriteInt16(v ? -1 : 0); }
    void WriteBytes(std::span<const std::uint8_t> bytes);
    // Length-prefixed string; false (nothing written) when it is longer than 65,535 bytes.
    bool WriteString(std::string_view s);
    // Header of a one-dimensional array: dimensions 1, count, lower bound.
    void WriteArrayHeader(std::int32_t count, std::int32_t lowerBound = 0);

    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
    std::vector<std::uint8_t> Take() { return std::move(bytes_); }

private:
    std::vector<std::uint8_t> bytes_;
};

class RecordReader {
public:
    explicit RecordReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    bool ReadInt16(std::int16_t& v);
    bool ReadUInt16(std::uint16_t& v);
    bool ReadInt32(std::int32_t& v);
    bool ReadFloat(float& v);
    bool ReadDouble(double& v);
    bool ReadBool16(bool& v);  // any non-zero value reads as true
    bool ReadString(std::string& s);
    bool ReadBytes(std::size_t count, std::vector<std::uint8_t>& out);
    // Reads an array header and checks it: dimensions must be 1 and the count not negative
    // (BadFormat), and count × minElementSize must fit in the bytes that remain (OutOfMemory: the
    // caller would otherwise allocate from a corrupt count). minElementSize is the smallest
    // number of bytes one element can take, at least 1.
    bool ReadArrayHeader(std::int32_t& count, std::int32_t& lowerBound, std::size_t minElementSize);
    // Checks that count elements of at least minElementSize bytes each can still follow.
    bool CheckCount(std::uint64_t count, std::size_t minElementSize);

    // Marks the read as failed with a layout error (for values the caller finds invalid).
    void Fail(IoError error);

    std::size_t Position() const { return pos_; }
    std::size_t Remaining() const { return bytes_.size() - pos_; }
    bool AtEnd() const { return pos_ == bytes_.size(); }
    bool Failed() const { return !error_.ok(); }
    const IoError& Error() const { return error_; }

private:
    bool Take(std::size_t count, const std::uint8_t*& p);

    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
    IoError error_;
};

// Reads the whole file into out; only a regular file (a directory gives EISDIR, a device, pipe or socket
// EINVAL, without reading from it). A missing file is an error of kind System with ENOENT (callers that
// treat a missing file as "no data" test for it with IsMissingFile).
IoError ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& out);
bool IsMissingFile(const IoError& e);

// Replaces the file at path with exactly these bytes: writes a temporary file beside it, flushes it
// and renames it over the target, so a failure at any point leaves the previous file as it was
// (and removes the temporary file).
IoError WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes);

}  // namespace orv

#pragma once
// The one little-endian binary record reader and writer behind every data file of the program
// (layout documents, the bolt table, the calculator's registers and data list).
//
// Layout conventions the files share: no padding; 16-bit booleans (-1 true, 0 false); a string is
// a 16-bit unsigned byte count followed by that many bytes, no terminator; an array is preceded by
// a header of 16-bit dimension count (1), 32-bit element count and 32-bit lower bound.
//
// The reader never throws and never reads past its bytes: every read checks the bytes that remain,
// and an array count is checked against them before the caller allocates anything. Over a file it
// reads as the parser asks, so only what the format describes is ever read. The first failure
// sticks (later reads fail too), so a parser may read a whole record and test once.
//
// The same file holds the program's one saver and the rule for data files that failed to load.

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

// An open regular file that a RecordReader reads from as its parser asks: only the bytes a format
// describes are ever read or held, so a file far longer than its records costs nothing beyond them.
class InputFile {
public:
    InputFile() = default;
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;
    ~InputFile();

    // Opens path for reading. Only a regular file is data: a folder gives EISDIR, a device, pipe or
    // socket EINVAL, without reading from it (a link is followed). A missing file gives ENOENT.
    IoError Open(const std::string& path);
    std::uint64_t Size() const { return size_; }
    // Reads up to count bytes at the current position; 0 at the end, -1 with errno on failure.
    long Read(std::uint8_t* into, std::size_t count);

private:
    int fd_ = -1;
    std::uint64_t size_ = 0;
};

class RecordReader {
public:
    explicit RecordReader(std::span<const std::uint8_t> bytes) : bytes_(bytes), size_(bytes.size()) {}
    // Reads from the file as it goes; the counts are checked against the file's size.
    explicit RecordReader(InputFile& file) : file_(&file), size_(file.Size()) {}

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

    std::uint64_t Position() const { return pos_; }
    std::uint64_t Remaining() const { return size_ - pos_; }
    bool AtEnd() const { return pos_ == size_; }
    bool Failed() const { return !error_.ok(); }
    const IoError& Error() const { return error_; }

private:
    bool Take(std::size_t count, const std::uint8_t*& p);

    bool Refill(std::size_t count);

    std::span<const std::uint8_t> bytes_;
    InputFile* file_ = nullptr;
    std::vector<std::uint8_t> buffer_;  // file mode: bytes read ahead, from file offset pos_ - bufferPos_
    std::size_t bufferPos_ = 0;
    std::uint64_t size_ = 0;
    std::uint64_t pos_ = 0;
    IoError error_;
};

bool IsMissingFile(const IoError& e);

// Writes all the bytes to the open file descriptor (a write cut short by a signal goes on).
IoError WriteAll(int fd, std::span<const std::uint8_t> bytes);

// The one saver behind every file the program writes (documents, the bolt table, the calculator's data
// files). It replaces the file at path with exactly these bytes through a temporary file beside it,
// flushed and renamed over the target, so a failure at any point leaves the previous file as it was and
// removes the temporary file. Further rules:
// - a target that is a symbolic link is saved through to the file it names; the link stays;
// - a target that exists but is not a regular file is refused (a folder EISDIR, a pipe, device or
//   socket EINVAL) and nothing is written;
// - a file the user may not write (no write permission bit, or access() refuses it) is refused with
//   EACCES, or the system's own reason (EROFS on a read-only mount), unless it failed to load (below);
// - the temporary name is cut to the folder's name length limit, so any name the system accepts saves;
// - a write beyond the file-size limit fails as an error (SIGXFSZ is ignored) and leaves no temporary;
// - a data file that failed to load (NoteFailedLoad) is first kept beside as "<name>.damaged", whatever
//   its own permissions (only its folder decides), and the new file is one its owner may read and write.
IoError WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes);

// A data file that failed to load (damaged, cut short, or there but not readable) is never overwritten
// silently. Its loader calls NoteFailedLoad, which remembers the file and gives the message to show: the
// error's text, then where the file will be kept, or, when its folder does not let the program make new
// names in it, that it will not be saved over. The first save over it (or a removal) keeps it as
// "<name>.damaged" (an older one of that name is replaced): a link to it, or a copy, or, for a file the
// user may not read, the file itself renamed. The file saved in its place is one its owner may read and
// write. A later successful load forgets it (NoteLoaded).
std::string NoteFailedLoad(const std::string& path, const IoError& error);
void NoteLoaded(const std::string& path);
bool IsNotedAsDamaged(const std::string& path);
std::string DamagedCopyPath(const std::string& path);

// Opens a data file (the bolt table, the calculator's files) for its loader. A missing file gives ENOENT
// and nothing more. A file that is there but cannot be opened for reading (no read permission) has
// failed to load: it is noted (NoteFailedLoad) and message is the text that says so. For any other
// failure (a folder in its place, which no save replaces) message is the error's own text.
IoError OpenDataFile(InputFile& file, const std::string& path, std::string& message);

// The saver of the data files: WriteFileAtomically, and after a failed save the program's own copy of
// the data is newer than the file until a save succeeds (or the file is removed). A loader does not read
// such a file over what the program holds (IsSaveOutstanding), so a window reopened in the same run
// shows the data as the user left it, and its next save tries again.
IoError WriteDataFile(const std::string& path, std::span<const std::uint8_t> bytes);
bool IsSaveOutstanding(const std::string& path);

// Removes a data file; one that failed to load is kept as "<name>.damaged" instead. A missing file is
// no error.
IoError RemoveDataFile(const std::string& path);

}  // namespace orv

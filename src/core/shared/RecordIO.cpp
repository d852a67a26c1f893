#include "core/shared/RecordIO.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <functional>
#include <mutex>
#include <set>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orv {

std::string IoError::MessageText() const {
    return "Error No. " + std::to_string(number) + ":  " + description;
}

IoError IoError::FromErrno(int err) {
    return {IoErrorKind::System, err, std::generic_category().message(err)};
}
IoError IoError::OutOfMemoryError() { return {IoErrorKind::OutOfMemory, kErrOutOfMemory, "Out of memory"}; }
IoError IoError::PastEndError() { return {IoErrorKind::PastEnd, kErrPastEnd, "Input past end of file"}; }
IoError IoError::BadFormatError() { return {IoErrorKind::BadFormat, kErrBadFormat, "Invalid file format"}; }

// ---- writer --------------------------------------------------------------------------------

namespace {
template <typename U>
void PutLE(std::vector<std::uint8_t>& out, U v) {
    for (std::size_t i = 0; i < sizeof(U); ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
template <typename U>
U GetLE(const std::uint8_t* p) {
    U v = 0;
    for (std::size_t i = 0; i < sizeof(U); ++i) v |= static_cast<U>(static_cast<U>(p[i]) << (8 * i));
    return v;
}
}  // namespace

void RecordWriter::WriteInt16(std::int16_t v) { PutLE(bytes_, static_cast<std::uint16_t>(v)); }
void RecordWriter::WriteUInt16(std::uint16_t v) { PutLE(bytes_, v); }
void RecordWriter::WriteInt32(std::int32_t v) { PutLE(bytes_, static_cast<std::uint32_t>(v)); }
void RecordWriter::WriteFloat(float v) { PutLE(bytes_, std::bit_cast<std::uint32_t>(v)); }
void RecordWriter::WriteDouble(double v) { PutLE(bytes_, std::bit_cast<std::uint64_t>(v)); }

void RecordWriter::WriteBytes(std::span<const std::uint8_t> bytes) {
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
}

bool RecordWriter::WriteString(std::string_view s) {
    if (s.size() > 0xFFFF) return false;
    WriteUInt16(static_cast<std::uint16_t>(s.size()));
    bytes_.insert(bytes_.end(), s.begin(), s.end());
    return true;
}

void RecordWriter::WriteArrayHeader(std::int32_t count, std::int32_t lowerBound) {
    WriteInt16(1);
    WriteInt32(count);
    WriteInt32(lowerBound);
}

// ---- reader --------------------------------------------------------------------------------

void RecordReader::Fail(IoError error) {
    if (error_.ok()) error_ = std::move(error);
}

bool RecordReader::Take(std::size_t count, const std::uint8_t*& p) {
    if (Failed()) return false;
    if (count > Remaining()) {
        Fail(IoError::PastEndError());
        return false;
    }
    if (file_) {
        if (buffer_.size() - bufferPos_ < count && !Refill(count)) return false;
        p = buffer_.data() + bufferPos_;
        bufferPos_ += count;
    } else {
        p = bytes_.data() + pos_;
    }
    pos_ += count;
    return true;
}

// Makes count bytes from the current position available in the buffer: drops what was taken and reads
// ahead a little (never past the size the file had when opened), so the buffer stays small.
bool RecordReader::Refill(std::size_t count) {
    constexpr std::size_t kReadAhead = 64 * 1024;
    buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(bufferPos_));
    bufferPos_ = 0;
    std::size_t have = buffer_.size();
    const std::size_t want =
        static_cast<std::size_t>(std::min<std::uint64_t>(std::max(count, kReadAhead), Remaining()));
    buffer_.resize(want);
    while (have < want) {
        const long got = file_->Read(buffer_.data() + have, want - have);
        if (got < 0) {
            if (errno == EINTR) continue;
            buffer_.resize(have);
            Fail(IoError::FromErrno(errno));
            return false;
        }
        if (got == 0) break;  // the file shrank since it was opened
        have += static_cast<std::size_t>(got);
    }
    buffer_.resize(have);
    if (have < count) {
        Fail(IoError::PastEndError());
        return false;
    }
    return true;
}

bool RecordReader::ReadInt16(std::int16_t& v) {
    const std::uint8_t* p;
    if (!Take(2, p)) return false;
    v = static_cast<std::int16_t>(GetLE<std::uint16_t>(p));
    return true;
}

bool RecordReader::ReadUInt16(std::uint16_t& v) {
    const std::uint8_t* p;
    if (!Take(2, p)) return false;
    v = GetLE<std::uint16_t>(p);
    return true;
}

bool RecordReader::ReadInt32(std::int32_t& v) {
    const std::uint8_t* p;
    if (!Take(4, p)) return false;
    v = static_cast<std::int32_t>(GetLE<std::uint32_t>(p));
    return true;
}

bool RecordReader::ReadFloat(float& v) {
    const std::uint8_t* p;
    if (!Take(4, p)) return false;
    v = std::bit_cast<float>(GetLE<std::uint32_t>(p));
    return true;
}

bool RecordReader::ReadDouble(double& v) {
    const std::uint8_t* p;
    if (!Take(8, p)) return false;
    v = std::bit_cast<double>(GetLE<std::uint64_t>(p));
    return true;
}

bool RecordReader::ReadBool16(bool& v) {
    std::int16_t raw;
    if (!ReadInt16(raw)) return false;
    v = raw != 0;
    return true;
}

bool RecordReader::ReadString(std::string& s) {
    std::uint16_t len;
    if (!ReadUInt16(len)) return false;
    const std::uint8_t* p;
    if (!Take(len, p)) return false;
    s.assign(reinterpret_cast<const char*>(p), len);
    return true;
}

bool RecordReader::ReadBytes(std::size_t count, std::vector<std::uint8_t>& out) {
    const std::uint8_t* p;
    if (!Take(count, p)) return false;
    out.assign(p, p + count);
    return true;
}

bool RecordReader::CheckCount(std::uint64_t count, std::size_t minElementSize) {
    if (Failed()) return false;
    if (minElementSize == 0) minElementSize = 1;
    if (count > Remaining() / minElementSize) {
        Fail(IoError::OutOfMemoryError());
        return false;
    }
    return true;
}

bool RecordReader::ReadArrayHeader(std::int32_t& count, std::int32_t& lowerBound, std::size_t minElementSize) {
    std::int16_t dims;
    std::int32_t n, lb;
    if (!ReadInt16(dims) || !ReadInt32(n) || !ReadInt32(lb)) return false;
    if (dims != 1 || n < 0) {
        Fail(IoError::BadFormatError());
        return false;
    }
    if (!CheckCount(static_cast<std::uint64_t>(n), minElementSize)) return false;
    count = n;
    lowerBound = lb;
    return true;
}

// ---- files ---------------------------------------------------------------------------------

IoError WriteAll(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (put < 0) {
            if (errno == EINTR) continue;
            return IoError::FromErrno(errno);
        }
        done += static_cast<std::size_t>(put);
    }
    return {};
}

bool IsMissingFile(const IoError& e) { return e.kind == IoErrorKind::System && e.number == ENOENT; }

InputFile::~InputFile() {
    if (fd_ >= 0) ::close(fd_);
}

IoError InputFile::Open(const std::string& path) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    size_ = 0;
    // A device such as /dev/zero never ends, and a named pipe would block the open itself without
    // O_NONBLOCK (which changes nothing for a regular file).
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return IoError::FromErrno(errno);
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const int err = errno;
        ::close(fd);
        return IoError::FromErrno(err);
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return IoError::FromErrno(S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
    }
    fd_ = fd;
    size_ = static_cast<std::uint64_t>(st.st_size);
    return {};
}

long InputFile::Read(std::uint8_t* into, std::size_t count) {
    if (fd_ < 0) {
        errno = EBADF;
        return -1;
    }
    return static_cast<long>(::read(fd_, into, count));
}

namespace {

constexpr int kMaxLinkHops = 40;

std::string FolderOf(const std::string& path) {
    const std::size_t cut = path.find_last_of('/');
    if (cut == std::string::npos) return ".";
    if (cut == 0) return "/";
    return path.substr(0, cut);
}

std::string NameOf(const std::string& path) {
    const std::size_t cut = path.find_last_of('/');
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

// The file a save to path writes: the path itself, or, for a symbolic link (a chain of them, a dangling
// one included), the file the last link names.
IoError SaveTarget(const std::string& path, std::string& target) {
    std::string p = path;
    for (int hops = 0;; ++hops) {
        struct stat st {};
        if (::lstat(p.c_str(), &st) != 0) {
            if (errno != ENOENT) return IoError::FromErrno(errno);
            break;  // a new file
        }
        if (!S_ISLNK(st.st_mode)) break;
        if (hops == kMaxLinkHops) return IoError::FromErrno(ELOOP);
        std::string named(PATH_MAX, '\0');
        const ssize_t len = ::readlink(p.c_str(), named.data(), named.size());
        if (len < 0) return IoError::FromErrno(errno);
        named.resize(static_cast<std::size_t>(len));
        p = (!named.empty() && named.front() == '/') ? named : FolderOf(p) + "/" + named;
    }
    target = p;
    return {};
}

// A temporary name beside target: the target's name with ".tmp-XXXXXX", the name cut (at a character
// boundary) so that the whole stays within the folder's limit on a name's length.
std::string TemporaryTemplate(const std::string& target) {
    static constexpr std::string_view kSuffix = ".tmp-XXXXXX";
    const std::string folder = FolderOf(target);
    std::string name = NameOf(target);
    long nameMax = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    if (nameMax <= 0) nameMax = NAME_MAX;
    const std::size_t room =
        static_cast<std::size_t>(nameMax) > kSuffix.size() ? static_cast<std::size_t>(nameMax) - kSuffix.size() : 0;
    if (name.size() > room) {
        std::size_t cut = room;
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;  // inside a UTF-8 character
        name.resize(cut);
    }
    return (target.find('/') == std::string::npos ? std::string() : folder + "/") + name + std::string(kSuffix);
}

// A write beyond the file-size limit must fail as an error (EFBIG), not end the program. Checked at every
// save, so that nothing that reset the signal's action in between can bring the default back.
void IgnoreFileSizeSignal() {
    struct sigaction current {};
    if (::sigaction(SIGXFSZ, nullptr, &current) != 0 || current.sa_handler != SIG_DFL) return;
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGXFSZ, &ignore, nullptr);
}

// Fills a new temporary file beside target with fill, flushes it and renames it over target; on any
// failure the temporary file is removed and target stays as it was.
IoError ReplaceThroughTemporary(const std::string& target, mode_t mode, const std::function<IoError(int)>& fill) {
    IgnoreFileSizeSignal();
    std::string tmpl = TemporaryTemplate(target);
    const int fd = ::mkstemp(tmpl.data());
    if (fd < 0) return IoError::FromErrno(errno);
    auto fail = [&](const IoError& error, bool open) {
        if (open) ::close(fd);
        ::unlink(tmpl.c_str());
        return error;
    };
    if (::fchmod(fd, mode) != 0) return fail(IoError::FromErrno(errno), true);
    if (IoError e = fill(fd); !e.ok()) return fail(e, true);
    if (::fsync(fd) != 0) return fail(IoError::FromErrno(errno), true);
    if (::close(fd) != 0) return fail(IoError::FromErrno(errno), false);
    if (::rename(tmpl.c_str(), target.c_str()) != 0) return fail(IoError::FromErrno(errno), false);
    return {};
}

// ---- data files that failed to load, and data files whose last save failed ----

std::mutex marksMutex;
std::set<std::string>& DamagedFiles() {
    static std::set<std::string> files;
    return files;
}
std::set<std::string>& OutstandingSaves() {
    static std::set<std::string> files;
    return files;
}

// The key a file is remembered under: the file a save would write.
std::string DamagedKey(const std::string& path) {
    std::string target;
    return SaveTarget(path, target).ok() ? target : path;
}

bool TakeMark(std::set<std::string>& files, const std::string& target, bool erase) {
    std::lock_guard lock(marksMutex);
    const auto it = files.find(target);
    if (it == files.end()) return false;
    if (erase) files.erase(it);
    return true;
}

void SetMark(std::set<std::string>& files, const std::string& target) {
    std::lock_guard lock(marksMutex);
    files.insert(target);
}

bool TakeDamagedMark(const std::string& target, bool erase) { return TakeMark(DamagedFiles(), target, erase); }

// Keeps the file at target (a regular file) as "<target>.damaged", replacing an older one: a hard link
// when the file system has them, else a copy, or the file itself renamed when the user may not read it.
IoError KeepDamagedCopy(const std::string& target) {
    const std::string kept = DamagedCopyPath(target);
    std::string tmpl = TemporaryTemplate(kept);
    const int fd = ::mkstemp(tmpl.data());
    if (fd < 0) return IoError::FromErrno(errno);
    ::close(fd);
    ::unlink(tmpl.c_str());
    if (::link(target.c_str(), tmpl.c_str()) == 0) {
        if (::rename(tmpl.c_str(), kept.c_str()) == 0) return {};
        const int err = errno;
        ::unlink(tmpl.c_str());
        return IoError::FromErrno(err);
    }
    InputFile in;
    if (IoError e = in.Open(target); !e.ok()) {
        // A file the user may not read (nor link, which the system then refuses too) is kept by its
        // name alone: a rename needs no permission on the file.
        if (e.number != EACCES && e.number != EPERM) return e;
        if (::rename(target.c_str(), kept.c_str()) != 0) return IoError::FromErrno(errno);
        return {};
    }
    return ReplaceThroughTemporary(kept, 0644, [&in](int out) {
        std::uint8_t buf[65536];
        for (;;) {
            const long got = in.Read(buf, sizeof buf);
            if (got < 0) {
                if (errno == EINTR) continue;
                return IoError::FromErrno(errno);
            }
            if (got == 0) return IoError{};
            if (IoError e = WriteAll(out, {buf, static_cast<std::size_t>(got)}); !e.ok()) return e;
        }
    });
}

}  // namespace

IoError WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes) {
    std::string target;
    if (IoError e = SaveTarget(path, target); !e.ok()) return e;
    struct stat st {};
    mode_t mode = 0644;  // a new file
    const bool exists = ::stat(target.c_str(), &st) == 0;
    if (exists) {
        if (S_ISDIR(st.st_mode)) return IoError::FromErrno(EISDIR);
        if (!S_ISREG(st.st_mode)) return IoError::FromErrno(EINVAL);
        mode = st.st_mode & 07777;  // the replaced file's permissions stay
    } else if (errno != ENOENT) {
        return IoError::FromErrno(errno);
    }
    // A damaged file that is gone since it was loaded has nothing left to keep.
    const bool damaged = TakeDamagedMark(target, !exists) && exists;
    if (exists && !damaged) {
        // Renaming over a file replaces it whatever its permissions: a file the user marked read-only
        // is refused as opening it for writing would be. The mode bits decide even for root, whom
        // access() lets write anything on a writable mount.
        if ((st.st_mode & 0222) == 0) return IoError::FromErrno(EACCES);
        if (::access(target.c_str(), W_OK) != 0) return IoError::FromErrno(errno);
    }
    if (damaged) {
        // A file that failed to load is not written over but kept whole beside, which only its folder
        // has a say in (a mode-000 file included: a rename needs no permission on the file).
        if (IoError e = KeepDamagedCopy(target); !e.ok()) return e;
        // The file saved in its place is one its owner may read and write, or the next run fails the
        // same way.
        mode |= S_IRUSR | S_IWUSR;
    }
    if (IoError e = ReplaceThroughTemporary(target, mode, [bytes](int fd) { return WriteAll(fd, bytes); }); !e.ok())
        return e;
    if (damaged) TakeDamagedMark(target, true);
    return {};
}

std::string DamagedCopyPath(const std::string& path) { return path + ".damaged"; }

std::string NoteFailedLoad(const std::string& path, const IoError& error) {
    const std::string target = DamagedKey(path);
    SetMark(DamagedFiles(), target);
    const std::string head = error.MessageText() + "\n\n" + NameOf(path) + " could not be read whole. ";
    // Keeping it takes new names in its folder (asked for the effective user, root too).
    if (::faccessat(AT_FDCWD, FolderOf(target).c_str(), W_OK | X_OK, AT_EACCESS) != 0)
        return head + "Its folder does not allow it to be kept aside, so it will not be saved over.";
    return head + "It will be kept as " + NameOf(DamagedCopyPath(path)) + " before it is saved over.";
}

void NoteLoaded(const std::string& path) { TakeDamagedMark(DamagedKey(path), true); }

bool IsNotedAsDamaged(const std::string& path) { return TakeDamagedMark(DamagedKey(path), false); }

IoError OpenDataFile(InputFile& file, const std::string& path, std::string& message) {
    message.clear();
    const IoError err = file.Open(path);
    if (err.ok() || IsMissingFile(err)) return err;
    struct stat st {};
    const bool regularFile = ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
    message = regularFile ? NoteFailedLoad(path, err) : err.MessageText();
    return err;
}

IoError WriteDataFile(const std::string& path, std::span<const std::uint8_t> bytes) {
    const IoError err = WriteFileAtomically(path, bytes);
    const std::string key = DamagedKey(path);
    if (err.ok())
        TakeMark(OutstandingSaves(), key, true);
    else
        SetMark(OutstandingSaves(), key);
    return err;
}

bool IsSaveOutstanding(const std::string& path) { return TakeMark(OutstandingSaves(), DamagedKey(path), false); }

IoError RemoveDataFile(const std::string& path) {
    std::string target;
    if (IoError e = SaveTarget(path, target); !e.ok()) return e;
    if (TakeDamagedMark(target, false)) {
        if (::rename(target.c_str(), DamagedCopyPath(target).c_str()) != 0 && errno != ENOENT)
            return IoError::FromErrno(errno);
        TakeDamagedMark(target, true);
    } else if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
        return IoError::FromErrno(errno);
    }
    // The file is gone: there is no older file left for the program's copy to be newer than.
    TakeMark(OutstandingSaves(), target, true);
    return {};
}

}  // namespace orv

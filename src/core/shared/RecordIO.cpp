#include "core/shared/RecordIO.h"

#include <bit>
#include <cerrno>
#include <cstring>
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
    p = bytes_.data() + pos_;
    pos_ += count;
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

// ---- whole files ---------------------------------------------------------------------------

bool IsMissingFile(const IoError& e) { return e.kind == IoErrorKind::System && e.number == ENOENT; }

IoError ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& out) {
    // Only a regular file is data: a device such as /dev/zero never ends, and a named pipe would block the
    // open itself without O_NONBLOCK (which changes nothing for a regular file).
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return IoError::FromErrno(errno);
    std::vector<std::uint8_t> data;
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
    std::uint8_t buf[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buf, sizeof buf);
        if (got < 0) {
            if (errno == EINTR) continue;
            const int err = errno;
            ::close(fd);
            return IoError::FromErrno(err);
        }
        if (got == 0) break;
        data.insert(data.end(), buf, buf + got);
    }
    ::close(fd);
    out = std::move(data);
    return {};
}

IoError WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes) {
    // The temporary file sits in the target's folder so that the rename never crosses file systems.
    std::string tmpl = path + ".tmp-XXXXXX";
    const int fd = ::mkstemp(tmpl.data());
    if (fd < 0) return IoError::FromErrno(errno);
    auto fail = [&](int err) {
        ::close(fd);
        ::unlink(tmpl.c_str());
        return IoError::FromErrno(err);
    };
    // Keep the permissions of the file being replaced; a new file gets the usual 0644.
    struct stat st {};
    const mode_t mode = (::stat(path.c_str(), &st) == 0) ? (st.st_mode & 07777) : 0644;
    if (::fchmod(fd, mode) != 0) return fail(errno);

    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (put < 0) {
            if (errno == EINTR) continue;
            return fail(errno);
        }
        done += static_cast<std::size_t>(put);
    }
    if (::fsync(fd) != 0) return fail(errno);
    if (::close(fd) != 0) {
        const int err = errno;
        ::unlink(tmpl.c_str());
        return IoError::FromErrno(err);
    }
    if (::rename(tmpl.c_str(), path.c_str()) != 0) {
        const int err = errno;
        ::unlink(tmpl.c_str());
        return IoError::FromErrno(err);
    }
    return {};
}

}  // namespace orv

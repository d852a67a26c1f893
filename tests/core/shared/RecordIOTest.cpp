#include "core/shared/RecordIO.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>

namespace {

using Bytes = std::vector<std::uint8_t>;
namespace fs = std::filesystem;

TEST(RecordWriter, WritesLittleEndianFieldsWithoutPadding) {
    orv::RecordWriter w;
    w.WriteInt16(-2);
    w.WriteInt32(0x01020304);
    w.WriteBool16(true);
    w.WriteBool16(false);
    w.WriteString("Ab");
    w.WriteString("");
    w.WriteArrayHeader(3);
    w.WriteFloat(1.0f);
    w.WriteDouble(-2.5);
    const Bytes expected = {
        0xFE, 0xFF,                                      // -2
        0x04, 0x03, 0x02, 0x01,                          // int32
        0xFF, 0xFF, 0x00, 0x00,                          // true, false
        0x02, 0x00, 'A', 'b', 0x00, 0x00,                // "Ab", ""
        0x01, 0x00, 0x03, 0, 0, 0, 0, 0, 0, 0,           // array header
        0x00, 0x00, 0x80, 0x3F,                          // 1.0f
        0, 0, 0, 0, 0, 0, 0x04, 0xC0,                    // -2.5
    };
    EXPECT_EQ(w.Bytes(), expected);
}

TEST(RecordWriter, RefusesStringLongerThanItsLengthField) {
    orv::RecordWriter w;
    EXPECT_TRUE(w.WriteString(std::string(65535, 'x')));
    const auto size = w.Bytes().size();
    EXPECT_FALSE(w.WriteString(std::string(65536, 'x')));
    EXPECT_EQ(w.Bytes().size(), size);
}

TEST(RecordReader, ReadsBackWhatTheWriterWrote) {
    orv::RecordWriter w;
    w.WriteInt16(-32768);
    w.WriteUInt16(65535);
    w.WriteInt32(-7);
    w.WriteFloat(0.1f);
    w.WriteDouble(3.14159265358979);
    w.WriteBool16(true);
    w.WriteString("Line Number 3");
    orv::RecordReader r(w.Bytes());
    std::int16_t a;
    std::uint16_t b;
    std::int32_t c;
    float f;
    double d;
    bool flag;
    std::string s;
    ASSERT_TRUE(r.ReadInt16(a) && r.ReadUInt16(b) && r.ReadInt32(c) && r.ReadFloat(f) && r.ReadDouble(d) &&
                r.ReadBool16(flag) && r.ReadString(s));
    EXPECT_EQ(a, -32768);
    EXPECT_EQ(b, 65535);
    EXPECT_EQ(c, -7);
    EXPECT_EQ(f, 0.1f);
    EXPECT_EQ(d, 3.14159265358979);
    EXPECT_TRUE(flag);
    EXPECT_EQ(s, "Line Number 3");
    EXPECT_TRUE(r.AtEnd());
    EXPECT_FALSE(r.Failed());
}

TEST(RecordReader, ShortDataFailsAndTheFailureSticks) {
    const Bytes cases[] = {{}, {0x01}, {0x05, 0x00, 'a', 'b'}};
    for (const auto& bytes : cases) {
        orv::RecordReader r(bytes);
        std::int32_t v = 99;
        std::string s = "keep";
        if (bytes.size() == 4) {
            EXPECT_FALSE(r.ReadString(s));  // length 5, only 2 bytes follow
            EXPECT_EQ(s, "keep");
        } else {
            EXPECT_FALSE(r.ReadInt32(v));
            EXPECT_EQ(v, 99);
        }
        EXPECT_TRUE(r.Failed());
        EXPECT_EQ(r.Error().kind, orv::IoErrorKind::PastEnd);
        EXPECT_EQ(r.Error().MessageText(), "Error No. 62:  Input past end of file");
        std::int16_t x;
        EXPECT_FALSE(r.ReadInt16(x));  // nothing reads after a failure
    }
}

TEST(RecordReader, ArrayHeaderChecksCountAgainstRemainingBytes) {
    struct Case {
        std::int16_t dims;
        std::int32_t count;
        std::size_t following;  // bytes after the header
        std::size_t minSize;
        orv::IoErrorKind expected;
    };
    const Case cases[] = {
        {1, 2, 36, 18, orv::IoErrorKind::None},
        {1, 0, 0, 18, orv::IoErrorKind::None},
        {1, 3, 36, 18, orv::IoErrorKind::OutOfMemory},
        {1, 0x7FFFFFFF, 18, 18, orv::IoErrorKind::OutOfMemory},
        {1, -1, 36, 18, orv::IoErrorKind::BadFormat},
        {2, 1, 36, 18, orv::IoErrorKind::BadFormat},
    };
    for (const auto& c : cases) {
        orv::RecordWriter w;
        w.WriteInt16(c.dims);
        w.WriteInt32(c.count);
        w.WriteInt32(0);
        w.WriteBytes(Bytes(c.following, 0));
        orv::RecordReader r(w.Bytes());
        std::int32_t n = -5, lb = -5;
        EXPECT_EQ(r.ReadArrayHeader(n, lb, c.minSize), c.expected == orv::IoErrorKind::None) << c.count;
        EXPECT_EQ(r.Error().kind, c.expected) << c.count;
        if (c.expected == orv::IoErrorKind::None) EXPECT_EQ(n, c.count);
        else EXPECT_EQ(n, -5);
    }
}

class RecordFiles : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("orv-recordio-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    static Bytes Slurp(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
    std::size_t EntriesInDir() const {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()));
    }

    fs::path dir_;
};

TEST_F(RecordFiles, WriteReplacesWholeFileAndReadsBack) {
    const auto path = (dir_ / "data.bin").string();
    const Bytes longer(100, 0xAA), shorter = {1, 2, 3};
    ASSERT_TRUE(orv::WriteFileAtomically(path, longer).ok());
    ASSERT_TRUE(orv::WriteFileAtomically(path, shorter).ok());
    EXPECT_EQ(Slurp(path), shorter);  // no tail of the longer file
    Bytes read;
    ASSERT_TRUE(orv::ReadWholeFile(path, read).ok());
    EXPECT_EQ(read, shorter);
    EXPECT_EQ(EntriesInDir(), 1u);  // no temporary file left behind
}

TEST_F(RecordFiles, MissingFileIsReportedAsSuch) {
    Bytes read = {9};
    const auto err = orv::ReadWholeFile((dir_ / "absent.bin").string(), read);
    EXPECT_TRUE(orv::IsMissingFile(err));
    EXPECT_EQ(read, Bytes{9});
    EXPECT_EQ(err.MessageText().rfind("Error No. 2:  ", 0), 0u);
}

TEST_F(RecordFiles, FailedWriteKeepsThePreviousFile) {
    const auto path = (dir_ / "data.bin").string();
    const Bytes previous = {7, 7, 7};
    ASSERT_TRUE(orv::WriteFileAtomically(path, previous).ok());

    // A file-size limit makes the write itself fail part way (the test runs as any user, even root).
    struct rlimit old {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    struct rlimit small = old;
    small.rlim_cur = 16;
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const auto err = orv::WriteFileAtomically(path, Bytes(4096, 0x55));
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(err.ok());
    EXPECT_EQ(err.kind, orv::IoErrorKind::System);
    EXPECT_EQ(Slurp(path), previous);
    EXPECT_EQ(EntriesInDir(), 1u);
}

TEST_F(RecordFiles, WriteIntoMissingFolderFails) {
    const auto err = orv::WriteFileAtomically((dir_ / "no" / "such" / "data.bin").string(), Bytes{1});
    EXPECT_FALSE(err.ok());
    EXPECT_EQ(err.number, ENOENT);
}

// Only a regular file is read: a link to an endless device, a named pipe without a writer (which would block
// the open) and a folder are refused at once, and the caller's bytes stay as they were.
TEST_F(RecordFiles, OnlyRegularFilesAreRead) {
    const auto zeroLink = dir_ / "zero.bin";
    fs::create_symlink("/dev/zero", zeroLink);
    const auto fifo = dir_ / "pipe.bin";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto linkToFile = dir_ / "link.bin";
    ASSERT_TRUE(orv::WriteFileAtomically((dir_ / "data.bin").string(), Bytes{4, 5}).ok());
    fs::create_symlink(dir_ / "data.bin", linkToFile);

    const struct {
        fs::path path;
        int number;
    } refused[] = {{zeroLink, EINVAL}, {fifo, EINVAL}, {"/dev/null", EINVAL}, {dir_, EISDIR}};
    for (const auto& c : refused) {
        Bytes read = {9};
        const auto err = orv::ReadWholeFile(c.path.string(), read);
        EXPECT_EQ(err.kind, orv::IoErrorKind::System) << c.path;
        EXPECT_EQ(err.number, c.number) << c.path;
        EXPECT_EQ(read, Bytes{9}) << c.path;
    }
    Bytes read;
    ASSERT_TRUE(orv::ReadWholeFile(linkToFile.string(), read).ok());  // a link to a regular file is fine
    EXPECT_EQ(read, (Bytes{4, 5}));
}

}  // namespace

#include "coefficients/BoltDataHandling.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/FileFaults.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using orv::BoltRow;

Bytes B(std::string_view s) { return Bytes(s.begin(), s.end()); }

// Hand-made files, byte by byte.
// Row 3 holding only m = 2 and n = 2.
const Bytes kRow3Only = B(std::string_view("\x01\x00"              // one dimension
                                           "\x01\x00\x00\x00"      // one row
                                           "\x00\x00\x00\x00"      // lower bound 0
                                           "\x03\x00"              // row number 3
                                           "\x01\x00" "2"          // m
                                           "\x01\x00" "2"          // n
                                           "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00",
                                           30));

// Rows 1 and 5, with every cell as the table formats it.
const Bytes kTwoRows = B(std::string_view(
    "\x01\x00" "\x02\x00\x00\x00" "\x00\x00\x00\x00"
    "\x01\x00"
    "\x01\x00" "2" "\x01\x00" "2" "\x07\x00" "3.000  " "\x07\x00" "3.000  " "\x07\x00" "6.000  "
    "\x07\x00" "0.000  " "\x07\x00" "1.224  " "\x07\x00" "8.328  "
    "\x05\x00"
    "\x01\x00" "4" "\x01\x00" "1" "\x07\x00" "3.000  " "\x07\x00" "3.000  " "\x07\x00" "6.000  "
    "\x07\x00" "0.000  " "\x07\x00" "1.730  " "\x08\x00" "11.256  ",
    135));

const std::vector<BoltRow> kTwoRowsExpected = {
    {1, "2", "2", "3.000  ", "3.000  ", "6.000  ", "0.000  ", "1.224  ", "8.328  "},
    {5, "4", "1", "3.000  ", "3.000  ", "6.000  ", "0.000  ", "1.730  ", "11.256  "},
};

class BoltFile : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("orv-boltfile-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        path_ = (dir_ / orv::kBoltFileName).string();
    }
    void TearDown() override { fs::remove_all(dir_); }

    void Put(const Bytes& bytes) const {
        std::ofstream out(path_, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    Bytes Slurp() const {
        std::ifstream in(path_, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }

    fs::path dir_;
    std::string path_;
};

TEST_F(BoltFile, ReadsHandMadeFiles) {
    Put(kRow3Only);
    std::vector<BoltRow> rows;
    bool noData = true;
    auto status = orv::ReadBoltFile(rows, path_, noData);
    EXPECT_TRUE(status.ok);
    EXPECT_FALSE(status.showMessage);
    EXPECT_FALSE(noData);
    EXPECT_EQ(rows, (std::vector<BoltRow>{{3, "2", "2", "", "", "", "", "", ""}}));

    Put(kTwoRows);
    status = orv::ReadBoltFile(rows, path_, noData);
    EXPECT_TRUE(status.ok);
    EXPECT_FALSE(noData);
    EXPECT_EQ(rows, kTwoRowsExpected);
}

TEST_F(BoltFile, WritesTheSameBytesAsTheHandMadeFiles) {
    ASSERT_TRUE(orv::WriteBoltFile({{3, "2", "2", "", "", "", "", "", ""}}, path_).ok);
    EXPECT_EQ(Slurp(), kRow3Only);
    ASSERT_TRUE(orv::WriteBoltFile(kTwoRowsExpected, path_).ok);
    EXPECT_EQ(Slurp(), kTwoRows);
    // A shorter table leaves nothing of the longer file behind.
    ASSERT_TRUE(orv::WriteBoltFile({{3, "2", "2", "", "", "", "", "", ""}}, path_).ok);
    EXPECT_EQ(Slurp(), kRow3Only);
}

TEST_F(BoltFile, WriteThenReadRoundTripsByteForByte) {
    const std::vector<BoltRow> rows = {
        {20, "12", "4", "2.12346  ", "1,234.500  ", "0.000  ", "-15.000  ", "N/C", ""},
        {2, " 3 ", "", "", "", "", "15\xC2\xB0", "", "28.048  "},  // any text of the code page, blanks kept
        {32767, "1", "1", "", "", "", "", "", std::string(300, 'x')},
    };
    ASSERT_TRUE(orv::WriteBoltFile(rows, path_).ok);
    const Bytes first = Slurp();
    std::vector<BoltRow> read;
    bool noData = true;
    ASSERT_TRUE(orv::ReadBoltFile(read, path_, noData).ok);
    EXPECT_FALSE(noData);
    EXPECT_EQ(read, rows);
    ASSERT_TRUE(orv::WriteBoltFile(read, path_).ok);
    EXPECT_EQ(Slurp(), first);
}

// A file from elsewhere whose every text holds bytes 0x80-0xFF: they read as their Windows-1252
// characters (the five bytes the code page leaves undefined as the control characters of their number)
// and the rows write back to the very same bytes.
TEST_F(BoltFile, TextsAreWindows1252AndEveryByteWritesBack) {
    std::string file("\x01\x00" "\x02\x00\x00\x00" "\x00\x00\x00\x00", 10);
    for (int row : {1, 9}) {
        file += static_cast<char>(row);
        file += '\0';
        for (int t = 0; t < 8; ++t) {
            // Every text: a number, then sixteen bytes; each row holds every byte 0x80-0xFF.
            std::string text = "15";
            for (int k = 0; k < 16; ++k) text += static_cast<char>(0x80 + (t * 16 + k + (row == 9 ? 96 : 0)) % 128);
            file += static_cast<char>(text.size());
            file += '\0';
            file += text;
        }
    }
    Put(B(file));
    std::vector<BoltRow> rows;
    bool noData = true;
    ASSERT_TRUE(orv::ReadBoltFile(rows, path_, noData).ok);
    ASSERT_EQ(rows.size(), 2u);
    // 0x80 € 0x81 (undefined) 0x82 ‚ ... and 0xB0 °, 0xFF ÿ.
    EXPECT_EQ(rows[0].VerticalRows.substr(0, 10), "15\xE2\x82\xAC\xC2\x81\xE2\x80\x9A");
    EXPECT_EQ(rows[1].LoadAngle.substr(0, 4), "15\xC2\xB0");
    EXPECT_EQ(rows[0].CoefficientCPrime.substr(rows[0].CoefficientCPrime.size() - 2), "\xC3\xBF");
    ASSERT_TRUE(orv::WriteBoltFile(rows, path_).ok);
    EXPECT_EQ(Slurp(), B(file));
}

TEST_F(BoltFile, MissingOrEmptyFileGivesNoDataWithoutMessage) {
    const std::vector<BoltRow> before = kTwoRowsExpected;
    const Bytes zeroRows = B(std::string_view("\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00", 10));
    for (int variant = 0; variant < 3; ++variant) {
        if (variant == 1) Put({});
        if (variant == 2) Put(zeroRows);
        std::vector<BoltRow> rows = before;
        bool noData = false;
        const auto status = orv::ReadBoltFile(rows, path_, noData);
        EXPECT_TRUE(status.ok) << variant;
        EXPECT_FALSE(status.showMessage) << variant;
        EXPECT_TRUE(noData) << variant;
        EXPECT_EQ(rows, before) << variant;
    }
}

TEST_F(BoltFile, RejectedFilesCommitNothing) {
    auto withHeader = [](std::string_view header) {
        Bytes b = B(header);
        b.insert(b.end(), kTwoRows.begin() + 10, kTwoRows.end());
        return b;
    };
    Bytes truncated(kTwoRows.begin(), kTwoRows.end() - 3);
    Bytes stringPastEnd = kRow3Only;
    stringPastEnd[12] = 0x40;  // m claims 64 bytes

    const struct {
        const char* name;
        Bytes bytes;
        bool shown;
        std::string message;
    } cases[] = {
        {"truncated in a row", truncated, true, "Error No. 62:  Input past end of file"},
        {"text past the end", stringPastEnd, true, "Error No. 62:  Input past end of file"},
        {"header cut short", Bytes(kTwoRows.begin(), kTwoRows.begin() + 5), true,
         "Error No. 62:  Input past end of file"},
        {"two dimensions", withHeader(std::string_view("\x02\x00\x02\x00\x00\x00\x00\x00\x00\x00", 10)), true,
         "Error No. 321:  Invalid file format"},
        {"negative count", withHeader(std::string_view("\x01\x00\xFE\xFF\xFF\xFF\x00\x00\x00\x00", 10)), true,
         "Error No. 321:  Invalid file format"},
        // A count the bytes cannot hold means rows past the file's end; nothing is allocated for it.
        {"huge count", withHeader(std::string_view("\x01\x00\xFF\xFF\xFF\x7F\x00\x00\x00\x00", 10)), true,
         "Error No. 62:  Input past end of file"},
        {"count beyond the file", withHeader(std::string_view("\x01\x00\x09\x00\x00\x00\x00\x00\x00\x00", 10)),
         true, "Error No. 62:  Input past end of file"},
    };
    for (const auto& c : cases) {
        Put(c.bytes);
        std::vector<BoltRow> rows = kTwoRowsExpected;
        bool noData = false;
        const auto status = orv::ReadBoltFile(rows, path_, noData);
        EXPECT_FALSE(status.ok) << c.name;
        EXPECT_TRUE(noData) << c.name;
        EXPECT_EQ(status.showMessage, c.shown) << c.name;
        EXPECT_EQ(status.message.rfind(c.message, 0), 0u) << c.name << ": " << status.message;
        EXPECT_NE(status.message.find("BoltInputData.dat.damaged"), std::string::npos) << status.message;
        EXPECT_EQ(rows, kTwoRowsExpected) << c.name;
        EXPECT_EQ(Slurp(), c.bytes) << c.name;  // an unreadable file is left where it is
    }
}

// A file cut anywhere inside its rows is a read past the end, shown to the user, whichever field the
// cut falls in (also where the count alone would already say the rows cannot fit).
TEST_F(BoltFile, EveryCutInsideTheRowsIsReportedAsPastTheEnd) {
    const struct {
        const Bytes* file;
        std::size_t from, to;
    } files[] = {{&kRow3Only, 12, 29}, {&kTwoRows, 45, 45}, {&kTwoRows, 11, 134}};
    for (const auto& f : files)
        for (std::size_t size = f.from; size <= f.to; ++size) {
            const Bytes cut(f.file->begin(), f.file->begin() + static_cast<std::ptrdiff_t>(size));
            Put(cut);
            std::vector<BoltRow> rows = kTwoRowsExpected;
            bool noData = false;
            const auto status = orv::ReadBoltFile(rows, path_, noData);
            EXPECT_FALSE(status.ok) << size;
            EXPECT_TRUE(noData) << size;
            EXPECT_TRUE(status.showMessage) << size;
            EXPECT_EQ(status.message.rfind("Error No. 62:  Input past end of file\n\n", 0), 0u) << size;
            EXPECT_EQ(rows, kTwoRowsExpected) << size;
            EXPECT_EQ(Slurp(), cut) << size;
        }
}

// Row 0 would overwrite the table's header and a negative row lies outside it: such rows are passed
// over and the valid rows of the same file still load, so the next Save cannot lose them.
TEST_F(BoltFile, RowsNumberedBelowOneArePassedOver) {
    Bytes file = kTwoRows;
    for (std::int16_t number : {0, -1, -32768}) {
        file[10] = static_cast<std::uint8_t>(number & 0xFF);
        file[11] = static_cast<std::uint8_t>((number >> 8) & 0xFF);
        Put(file);
        std::vector<BoltRow> rows;
        bool noData = true;
        const auto status = orv::ReadBoltFile(rows, path_, noData);
        EXPECT_TRUE(status.ok) << number;
        EXPECT_FALSE(noData) << number;
        EXPECT_EQ(rows, std::vector<BoltRow>{kTwoRowsExpected[1]}) << number;
    }
    // A file whose only row is numbered 0 holds no data.
    Bytes only = kRow3Only;
    only[10] = 0;
    Put(only);
    std::vector<BoltRow> rows = kTwoRowsExpected;
    bool noData = false;
    EXPECT_TRUE(orv::ReadBoltFile(rows, path_, noData).ok);
    EXPECT_TRUE(noData);
    EXPECT_EQ(rows, kTwoRowsExpected);
}

TEST_F(BoltFile, UnreadablePathShowsSystemMessage) {
    fs::create_directory(path_);  // a folder where the file should be
    std::vector<BoltRow> rows = kTwoRowsExpected;
    bool noData = false;
    const auto status = orv::ReadBoltFile(rows, path_, noData);
    EXPECT_FALSE(status.ok);
    EXPECT_TRUE(status.showMessage);
    EXPECT_EQ(status.message.rfind("Error No. 21:  ", 0), 0u) << status.message;
    EXPECT_TRUE(noData);
    EXPECT_EQ(rows, kTwoRowsExpected);
}

TEST_F(BoltFile, FailedWriteLeavesPreviousFileIntact) {
    Put(kTwoRows);
    // Row numbers are 16-bit in the file: a row beyond it is refused before anything is written.
    for (int number : {0, 32768}) {
        const auto status = orv::WriteBoltFile({{number, "2", "2", "", "", "", "", "", ""}}, path_);
        EXPECT_FALSE(status.ok);
        EXPECT_TRUE(status.showMessage);
        EXPECT_EQ(status.message, "Error No. 6:  Overflow");
        EXPECT_EQ(Slurp(), kTwoRows);
    }

    // The disk refuses the data part way (a file-size limit binds every user, root too).
    struct rlimit old {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    struct rlimit small = old;
    small.rlim_cur = 64;
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    std::vector<BoltRow> many(20, kTwoRowsExpected[0]);
    const auto status = orv::WriteBoltFile(many, path_);
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(status.ok);
    EXPECT_TRUE(status.showMessage);
    EXPECT_EQ(status.message.rfind("Error No. ", 0), 0u);
    EXPECT_EQ(Slurp(), kTwoRows);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

// A damaged table file is kept beside as "BoltInputData.dat.damaged" before the first save over it, or
// instead of being deleted by Clear Entries; a file that loads is not.
TEST_F(BoltFile, ADamagedFileIsKeptBeforeItIsSavedOverOrCleared) {
    const Bytes cut(kTwoRows.begin(), kTwoRows.end() - 3);
    const std::string kept = path_ + ".damaged";
    for (bool clear : {false, true}) {
        Put(cut);
        std::vector<BoltRow> rows;
        bool noData = false;
        ASSERT_FALSE(orv::ReadBoltFile(rows, path_, noData).ok);
        if (clear)
            ASSERT_TRUE(orv::RemoveBoltFile(path_).ok);
        else
            ASSERT_TRUE(orv::WriteBoltFile(kTwoRowsExpected, path_).ok);
        EXPECT_EQ(Slurp(), clear ? Bytes{} : kTwoRows) << clear;
        std::ifstream in(kept, std::ios::binary);
        EXPECT_EQ(Bytes(std::istreambuf_iterator<char>(in), {}), cut) << clear;
        fs::remove(kept);
    }
    Put(kTwoRows);
    std::vector<BoltRow> rows;
    bool noData = false;
    ASSERT_TRUE(orv::ReadBoltFile(rows, path_, noData).ok);
    ASSERT_TRUE(orv::WriteBoltFile(rows, path_).ok);
    ASSERT_TRUE(orv::RemoveBoltFile(path_).ok);
    EXPECT_FALSE(fs::exists(path_));
    EXPECT_FALSE(fs::exists(kept));
}

// Only the rows are read: a table followed by a gigabyte of other bytes loads within a few megabytes.
TEST_F(BoltFile, BytesAfterTheRowsAreNeverRead) {
    if (orv::test::kUnderAddressSanitizer) GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit";
    ASSERT_TRUE(orv::test::WriteSparseFile(path_, kTwoRows, orv::test::kOneGigabyte));
    const orv::test::ChildEnd end = orv::test::RunInChild([&] {
        if (!orv::test::LimitAddressSpace(64ull << 20)) return 2;
        std::vector<BoltRow> rows;
        bool noData = true;
        return orv::ReadBoltFile(rows, path_, noData).ok && rows == kTwoRowsExpected ? 0 : 1;
    });
    ASSERT_TRUE(end.exited) << "ended by signal " << end.signal;
    EXPECT_EQ(end.code, 0);
}

// A table file the user may write but not read has failed to load: the read says so, and the first
// save keeps it as "BoltInputData.dat.damaged" before it writes; the file saved is readable again.
TEST_F(BoltFile, AFileThatCannotBeReadIsKeptBeforeTheSave) {
    Put(kTwoRows);
    ASSERT_TRUE(orv::test::AsOrdinaryUser::GiveFolder(dir_.string()));
    ASSERT_EQ(::chmod(path_.c_str(), 0200), 0);
    {
        orv::test::AsOrdinaryUser user;
        if (!user.ok()) GTEST_SKIP() << orv::test::kNoOrdinaryUser;
        const std::vector<BoltRow> held = {{3, "2", "2", "", "", "", "", "", ""}};
        std::vector<BoltRow> rows = held;
        bool noData = false;
        const auto status = orv::ReadBoltFile(rows, path_, noData);
        EXPECT_FALSE(status.ok);
        EXPECT_TRUE(status.showMessage);
        EXPECT_EQ(status.message.rfind("Error No. 13:  Permission denied", 0), 0u) << status.message;
        EXPECT_NE(status.message.find("BoltInputData.dat.damaged"), std::string::npos) << status.message;
        EXPECT_TRUE(noData);
        EXPECT_EQ(rows, held);
        ASSERT_TRUE(orv::WriteBoltFile(held, path_).ok);
        rows.clear();
        ASSERT_TRUE(orv::ReadBoltFile(rows, path_, noData).ok);
        EXPECT_EQ(rows, held);
    }
    EXPECT_EQ(Slurp(), kRow3Only);
    std::ifstream in(path_ + ".damaged", std::ios::binary);
    EXPECT_EQ(Bytes(std::istreambuf_iterator<char>(in), {}), kTwoRows);
}

// After a failed save (a folder the user may not write) reading the file again in the same run keeps
// the rows the program holds, not the older file's; the next save writes them, and a removal ends it.
TEST_F(BoltFile, AfterAFailedSaveTheRowsHeldAreKept) {
    Put(kRow3Only);
    ASSERT_TRUE(orv::test::AsOrdinaryUser::GiveFolder(dir_.string()));
    orv::test::AsOrdinaryUser user;
    if (!user.ok()) GTEST_SKIP() << orv::test::kNoOrdinaryUser;
    ASSERT_EQ(::chmod(dir_.c_str(), 0555), 0);
    const auto status = orv::WriteBoltFile(kTwoRowsExpected, path_);
    EXPECT_FALSE(status.ok);
    EXPECT_EQ(status.message.rfind("Error No. 13:  ", 0), 0u) << status.message;
    EXPECT_EQ(Slurp(), kRow3Only);

    std::vector<BoltRow> rows = kTwoRowsExpected;
    bool noData = true;
    EXPECT_TRUE(orv::ReadBoltFile(rows, path_, noData).ok);
    EXPECT_FALSE(noData);
    EXPECT_EQ(rows, kTwoRowsExpected);

    ASSERT_EQ(::chmod(dir_.c_str(), 0755), 0);
    ASSERT_TRUE(orv::WriteBoltFile(rows, path_).ok);
    EXPECT_EQ(Slurp(), kTwoRows);
    Put(kRow3Only);  // saved, the file is read as usual again
    ASSERT_TRUE(orv::ReadBoltFile(rows, path_, noData).ok);
    EXPECT_EQ(rows.size(), 1u);

    // Clear Entries after a failed save: the file is gone, and a reopened table finds none.
    ASSERT_EQ(::chmod(dir_.c_str(), 0555), 0);
    EXPECT_FALSE(orv::WriteBoltFile(kTwoRowsExpected, path_).ok);
    ASSERT_EQ(::chmod(dir_.c_str(), 0755), 0);
    ASSERT_TRUE(orv::RemoveBoltFile(path_).ok);
    rows = kTwoRowsExpected;
    ASSERT_TRUE(orv::ReadBoltFile(rows, path_, noData).ok);
    EXPECT_TRUE(noData);
}

// The table's saver refuses a read-only file and a pipe, and saves through a link.
TEST_F(BoltFile, TheSaverFollowsTheSavingRules) {
    Put(kRow3Only);
    ASSERT_EQ(::chmod(path_.c_str(), 0444), 0);
    auto status = orv::WriteBoltFile(kTwoRowsExpected, path_);
    EXPECT_FALSE(status.ok);
    EXPECT_EQ(status.message.rfind("Error No. 13:  ", 0), 0u) << status.message;
    EXPECT_EQ(Slurp(), kRow3Only);
    ASSERT_EQ(::chmod(path_.c_str(), 0644), 0);

    const std::string link = (dir_ / "link.dat").string();
    fs::create_symlink(path_, link);
    ASSERT_TRUE(orv::WriteBoltFile(kTwoRowsExpected, link).ok);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(Slurp(), kTwoRows);

    const std::string pipe = (dir_ / "pipe.dat").string();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    status = orv::WriteBoltFile(kTwoRowsExpected, pipe);
    EXPECT_EQ(status.error.number, EINVAL);
    EXPECT_TRUE(fs::is_fifo(pipe));
}

}  // namespace

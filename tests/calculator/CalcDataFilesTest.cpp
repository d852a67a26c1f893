// The calculator's register file "CalcMem.mem" and statistics file "SdfInput.sdf": hand-made byte
// fixtures, byte-for-byte round trips, and damaged files that load as no data without changing
// the file.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "KeySequence.h"
#include "support/FileFaults.h"
#include "calculator/CalcDataFiles.h"

namespace orv {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

Bytes B(std::initializer_list<int> values) {
    Bytes out;
    for (int v : values) out.push_back(static_cast<std::uint8_t>(v));
    return out;
}

Bytes Concat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Bytes Zeros(std::size_t n) { return Bytes(n, 0); }

// Register 0 = 1.5 "A", the rest empty: 8 + 2 + 1 bytes, then 99 records of 10 zero bytes.
Bytes OneRegisterFile() { return Concat(B({0, 0, 0, 0, 0, 0, 0xF8, 0x3F, 1, 0, 'A'}), Zeros(990)); }

// Register 0 = -2 "Bolt dia é" (é is E9 in the code page), register 99 = 3.25 without description.
Bytes TwoRegisterFile() {
    Bytes b = B({0, 0, 0, 0, 0, 0, 0, 0xC0, 10, 0, 'B', 'o', 'l', 't', ' ', 'd', 'i', 'a', ' ', 0xE9});
    b = Concat(b, Zeros(98 * 10));
    return Concat(b, B({0, 0, 0, 0, 0, 0, 0x0A, 0x40, 0, 0}));
}

// The data 1, 2, 3: tag 8204, one dimension, count 3, lower bound 0, three tagged doubles (42 bytes).
Bytes ThreeValuesFile() {
    return B({0x0C, 0x20, 1, 0, 3, 0, 0, 0, 0, 0, 0, 0,                       //
              5, 0, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F,                             //
              5, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x40,                             //
              5, 0, 0, 0, 0, 0, 0, 0, 0x08, 0x40});
}

// 100 registers, register i = i + 1; registers 0-9 with a 29-character description: 1,290 bytes.
Bytes HundredRegistersFile() {
    Bytes b;
    for (int i = 0; i < 100; ++i) {
        const double v = i + 1;
        const auto* p = reinterpret_cast<const std::uint8_t*>(&v);  // little-endian, as the file is
        b.insert(b.end(), p, p + 8);
        const std::string d = i < 10 ? "Register " + std::to_string(i) + " of the bolt group." : "";
        b.push_back(static_cast<std::uint8_t>(d.size()));
        b.push_back(0);
        b.insert(b.end(), d.begin(), d.end());
    }
    return b;
}

// The data 1, 2, 3, 4: 12 + 10 × 4 = 52 bytes.
Bytes FourValuesFile() {
    Bytes b = ThreeValuesFile();
    b[4] = 4;
    return Concat(b, B({5, 0, 0, 0, 0, 0, 0, 0, 0x10, 0x40}));
}

class CalcFiles : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("orv-calcfiles-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        memPath_ = (dir_ / kCalcMemoryFileName).string();
        dataPath_ = (dir_ / kCalcDataFileName).string();
    }
    void TearDown() override { fs::remove_all(dir_); }

    static void Put(const std::string& path, const Bytes& bytes) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    static Bytes Slurp(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }

    fs::path dir_;
    std::string memPath_;
    std::string dataPath_;
};

TEST_F(CalcFiles, RegisterFixturesReadAndWriteBackByteForByte) {
    for (const Bytes& fixture : {OneRegisterFile(), TwoRegisterFile(), Zeros(1000)}) {
        Put(memPath_, fixture);
        MemoryRegisterArray regs{};
        const CalcFileStatus status = LoadMemoryFile(regs, memPath_);
        ASSERT_TRUE(status.ok) << status.message;
        ASSERT_TRUE(SaveMemoryFile(regs, memPath_).ok);
        EXPECT_EQ(Slurp(memPath_), fixture);
    }
    MemoryRegisterArray regs{};
    Put(memPath_, TwoRegisterFile());
    ASSERT_TRUE(LoadMemoryFile(regs, memPath_).ok);
    EXPECT_EQ(regs[0].Value, -2.0);
    EXPECT_EQ(regs[0].Description, "Bolt dia \xC3\xA9");  // UTF-8 in memory
    EXPECT_EQ(regs[99].Value, 3.25);
    EXPECT_EQ(regs[99].Description, "");
    for (int i = 1; i < 99; ++i) EXPECT_EQ(regs[static_cast<std::size_t>(i)].Value, 0.0);
}

TEST_F(CalcFiles, RegisterFileLayout) {
    MemoryRegisterArray regs{};
    regs[0] = {1.5, "A"};
    Bytes bytes;
    EncodeMemoryFile(regs, bytes);
    EXPECT_EQ(bytes, OneRegisterFile());  // 8 + 2 + 1 bytes, then 99 × (8 + 2)
    // The file holds at most 65,535 description bytes; a longer description is cut there.
    regs[1] = {2.0, std::string(70000, 'x')};
    EncodeMemoryFile(regs, bytes);
    EXPECT_EQ(bytes.size(), 1000u + 1u + 65535u);
    MemoryRegisterArray back{};
    IoError err;
    ASSERT_TRUE(DecodeMemoryFile(bytes, back, err));
    EXPECT_EQ(back[1].Description, std::string(65535, 'x'));
    // Characters the code page lacks are written as "?".
    regs[1] = {0.0, "\xE2\x82\xAC 5 \xE2\x86\x92 \xCE\xB1"};  // "€ 5 → α"
    EncodeMemoryFile(regs, bytes);
    ASSERT_TRUE(DecodeMemoryFile(bytes, back, err));
    EXPECT_EQ(back[1].Description, "\xE2\x82\xAC 5 ? ?");
}

TEST(CalcCodePage, EveryByteSurvivesAReadAndAWrite) {
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    const std::string utf8 = Cp1252ToUtf8(all);
    EXPECT_EQ(Utf8ToCp1252(utf8), all);
    EXPECT_EQ(Cp1252ToUtf8("\x80\x93\x94\xE9"), "\xE2\x82\xAC\xE2\x80\x9C\xE2\x80\x9D\xC3\xA9");  // €“”é
    EXPECT_EQ(Utf8ToCp1252("\xC3"), "?");  // a cut sequence
}

TEST_F(CalcFiles, MissingFileIsNoDataAndCreatesNothing) {
    MemoryRegisterArray regs{};
    regs[3] = {9.0, "kept?"};
    EXPECT_TRUE(LoadMemoryFile(regs, memPath_).ok);
    EXPECT_EQ(regs[3].Value, 0.0);  // no file: no registers
    EXPECT_FALSE(fs::exists(memPath_));

    std::vector<double> data{1.0};
    bool emptied = true;
    EXPECT_TRUE(LoadDataFile(data, emptied, dataPath_).ok);
    EXPECT_TRUE(data.empty());
    EXPECT_FALSE(emptied);
    EXPECT_FALSE(fs::exists(dataPath_));

    Put(memPath_, {});  // an empty file is no data too
    regs[3] = {9.0, ""};
    EXPECT_TRUE(LoadMemoryFile(regs, memPath_).ok);
    EXPECT_EQ(regs[3].Value, 0.0);
}

// A damaged register file keeps the registers read before the failure (the rest are empty), says so
// in its message, and stays as it is until the first save, which keeps it beside as "CalcMem.mem.damaged".
TEST_F(CalcFiles, DamagedRegisterFilesKeepTheRegistersReadBeforeTheFailure) {
    // 100 registers, register i = i + 0.5 with the description "R<i>".
    auto fullFile = [] {
        MemoryRegisterArray regs{};
        for (int i = 0; i < 100; ++i)
            regs[static_cast<std::size_t>(i)] = {i + 0.5, "R" + std::to_string(i)};
        Bytes b;
        EncodeMemoryFile(regs, b);
        return b;
    };
    const Bytes full = fullFile();
    const std::size_t lastRecord = full.size() - (10 + 3);  // "R99"
    Bytes damagedLastLength = full;
    damagedLastLength[lastRecord + 8] = 0xFF;  // a description length beyond the file
    Bytes nanInRecord40 = full;
    std::size_t at40 = 0;
    for (int i = 0; i < 40; ++i) at40 += 10 + std::to_string(i).size() + 1;
    nanInRecord40[at40 + 6] = 0xF8;
    nanInRecord40[at40 + 7] = 0x7F;
    Bytes garbage;
    for (int i = 0; i < 300; ++i) garbage.push_back(static_cast<std::uint8_t>(i * 37 + 11));
    struct Case {
        const char* name;
        Bytes bytes;
        int kept;  // registers read before the failure
        const char* error;
    };
    const Case cases[] = {
        {"last record's description length damaged", damagedLastLength, 99, "Error No. 7:  "},
        // Records 0-9 take 12 bytes, the others 13: record 60 starts at byte 770.
        {"cut inside the value of record 60", Bytes(full.begin(), full.begin() + 774), 60, "Error No. 62:  "},
        {"NaN value in record 40", nanInRecord40, 40, "Error No. 321:  "},
        {"cut at byte 9", Bytes(full.begin(), full.begin() + 9), 0, "Error No. 62:  "},
        {"garbage", garbage, -1, "Error No. "},
    };
    for (const Case& c : cases) {
        Put(memPath_, c.bytes);
        MemoryRegisterArray regs{};
        regs[99] = {42.0, "before"};
        const CalcFileStatus status = LoadMemoryFile(regs, memPath_);
        EXPECT_FALSE(status.ok) << c.name;
        EXPECT_TRUE(status.showMessage) << c.name;
        EXPECT_EQ(status.message.rfind(c.error, 0), 0u) << c.name << ": " << status.message;
        EXPECT_NE(status.message.find("CalcMem.mem.damaged"), std::string::npos) << c.name << ": " << status.message;
        // What was read is exactly the start of the file, record by record; the rest is empty.
        int kept = 0;
        while (kept < 100 && regs[static_cast<std::size_t>(kept)].Description == "R" + std::to_string(kept)) ++kept;
        if (c.kept >= 0) {
            EXPECT_EQ(kept, c.kept) << c.name;
        }
        for (int i = 0; i < kept; ++i) EXPECT_EQ(regs[static_cast<std::size_t>(i)].Value, i + 0.5) << c.name;
        for (int i = kept; i < 100; ++i) {
            EXPECT_EQ(regs[static_cast<std::size_t>(i)].Value, 0.0) << c.name << " " << i;
            EXPECT_EQ(regs[static_cast<std::size_t>(i)].Description, "") << c.name << " " << i;
        }
        EXPECT_EQ(Slurp(memPath_), c.bytes) << c.name;

        // Closing the calculator saves: the damaged file is kept beside, the registers read are saved.
        ASSERT_TRUE(SaveMemoryFile(regs, memPath_).ok) << c.name;
        EXPECT_EQ(Slurp(memPath_ + ".damaged"), c.bytes) << c.name;
        MemoryRegisterArray again{};
        ASSERT_TRUE(LoadMemoryFile(again, memPath_).ok) << c.name;
        for (std::size_t i = 0; i < 100; ++i) {
            EXPECT_EQ(again[i].Value, regs[i].Value) << c.name;
            EXPECT_EQ(again[i].Description, regs[i].Description) << c.name;
        }
        fs::remove(memPath_ + ".damaged");
    }
}

// Only the 100 records are read: a register file followed by a gigabyte of other bytes loads at once and
// within a few megabytes of memory.
TEST_F(CalcFiles, BytesAfterTheRecordsAreNeverRead) {
    if (test::kUnderAddressSanitizer) GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit";
    ASSERT_TRUE(test::WriteSparseFile(memPath_, OneRegisterFile(), test::kOneGigabyte));
    Bytes list = ThreeValuesFile();
    ASSERT_TRUE(test::WriteSparseFile(dataPath_, list, test::kOneGigabyte));
    const test::ChildEnd end = test::RunInChild([&] {
        if (!test::LimitAddressSpace(64ull << 20)) return 2;
        MemoryRegisterArray regs{};
        std::vector<double> data;
        bool emptied = false;
        const bool ok = LoadMemoryFile(regs, memPath_).ok && regs[0].Value == 1.5 &&
                        LoadDataFile(data, emptied, dataPath_).ok && data.size() == 3;
        return ok ? 0 : 1;
    });
    ASSERT_TRUE(end.exited) << "ended by signal " << end.signal;
    EXPECT_EQ(end.code, 0);
}

// Both data files refuse a read-only file, save through a link and keep what the saver's rules say.
TEST_F(CalcFiles, SaversFollowTheSavingRules) {
    Put(memPath_, OneRegisterFile());
    ASSERT_EQ(::chmod(memPath_.c_str(), 0444), 0);
    MemoryRegisterArray regs{};
    regs[0] = {2.0, ""};
    const CalcFileStatus memStatus = SaveMemoryFile(regs, memPath_);
    EXPECT_FALSE(memStatus.ok);
    EXPECT_TRUE(memStatus.showMessage);
    EXPECT_EQ(memStatus.message.rfind("Error No. 13:  ", 0), 0u) << memStatus.message;
    EXPECT_EQ(Slurp(memPath_), OneRegisterFile());

    const std::string real = (dir_ / "elsewhere.sdf").string();
    Put(real, ThreeValuesFile());
    fs::create_symlink(real, dataPath_);
    ASSERT_TRUE(SaveDataFile({}, true, dataPath_).ok);
    EXPECT_TRUE(fs::is_symlink(dataPath_));
    EXPECT_EQ(Slurp(real), B({8, 0, 0, 0}));
    ASSERT_EQ(::chmod(real.c_str(), 0444), 0);
    EXPECT_EQ(SaveDataFile({1.0}, false, dataPath_).message.rfind("Error No. 13:  ", 0), 0u);
    EXPECT_EQ(Slurp(real), B({8, 0, 0, 0}));

    ASSERT_EQ(::mkfifo((dir_ / "pipe.mem").c_str(), 0600), 0);
    EXPECT_EQ(SaveMemoryFile(regs, (dir_ / "pipe.mem").string()).error.number, EINVAL);
    EXPECT_TRUE(fs::is_fifo(dir_ / "pipe.mem"));
}

TEST_F(CalcFiles, DataFileFormsReadAndWriteBackByteForByte) {
    struct Case {
        const char* name;
        Bytes bytes;
        std::vector<double> data;
        bool emptied;
    };
    const Case cases[] = {
        {"three values", ThreeValuesFile(), {1.0, 2.0, 3.0}, false},
        {"never any data", B({0, 0}), {}, false},
        {"every value deleted", B({8, 0, 0, 0}), {}, true},
        {"one negative value", B({0x0C, 0x20, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0, 0xF0, 0xBF}),
         {-1.0},
         false},
    };
    for (const Case& c : cases) {
        Put(dataPath_, c.bytes);
        std::vector<double> data{99.0};
        bool emptied = !c.emptied;
        const CalcFileStatus status = LoadDataFile(data, emptied, dataPath_);
        ASSERT_TRUE(status.ok) << c.name << ": " << status.message;
        EXPECT_EQ(data, c.data) << c.name;
        EXPECT_EQ(emptied, c.emptied) << c.name;
        ASSERT_TRUE(SaveDataFile(data, emptied, dataPath_).ok) << c.name;
        EXPECT_EQ(Slurp(dataPath_), c.bytes) << c.name;
    }
    Bytes bytes;
    EncodeDataFile({1.0, 2.0, 3.0}, false, bytes);
    EXPECT_EQ(bytes.size(), 12u + 10u * 3u);
}

TEST_F(CalcFiles, DataFileElementsOfOtherTypesReadAsNumbers) {
    // A 16-bit integer 7, a 32-bit integer -5, a float 0.5 and the text "2.5".
    const Bytes file = B({0x0C, 0x20, 1, 0, 4, 0, 0, 0, 0, 0, 0, 0,  //
                          2, 0, 7, 0,                                //
                          3, 0, 0xFB, 0xFF, 0xFF, 0xFF,              //
                          4, 0, 0, 0, 0, 0x3F,                       //
                          8, 0, 3, 0, '2', '.', '5'});
    std::vector<double> data;
    bool emptied = true;
    IoError err;
    ASSERT_TRUE(DecodeDataFile(file, data, emptied, err));
    EXPECT_EQ(data, (std::vector<double>{7.0, -5.0, 0.5, 2.5}));
    EXPECT_FALSE(emptied);
}

TEST_F(CalcFiles, DamagedDataFilesLoadNothingAndStayAsTheyAre) {
    struct Case {
        const char* name;
        Bytes bytes;
        bool message;
    };
    const Bytes three = ThreeValuesFile();
    Bytes oversized = three;
    oversized[4] = 0xFF;
    oversized[5] = 0xFF;
    oversized[6] = 0xFF;
    oversized[7] = 0x7F;  // 2,147,483,647 elements in a 42-byte file
    Bytes twoDims = three;
    twoDims[2] = 2;
    Bytes lowerBound1 = three;
    lowerBound1[8] = 1;
    Bytes unknownElement = three;
    unknownElement[12] = 9;
    Bytes infinity = three;
    infinity[20] = 0xF0;
    infinity[21] = 0x7F;
    const Case cases[] = {
        {"one byte", B({0x0C}), true},
        {"cut in the header", Bytes(three.begin(), three.begin() + 7), true},
        {"cut in an element", Bytes(three.begin(), three.begin() + 30), true},
        {"count far beyond the file", oversized, true},
        {"two dimensions", twoDims, true},
        {"lower bound 1", lowerBound1, true},
        {"unknown element type", unknownElement, true},
        {"infinite value", infinity, true},
        {"unknown tag", B({0x11, 0x47, 1, 2, 3}), true},
        {"text longer than the file", B({8, 0, 0xFF, 0xFF, 'a'}), true},
    };
    for (const Case& c : cases) {
        Put(dataPath_, c.bytes);
        std::vector<double> data{4.0, 5.0};
        bool emptied = false;
        const CalcFileStatus status = LoadDataFile(data, emptied, dataPath_);
        EXPECT_FALSE(status.ok) << c.name;
        EXPECT_EQ(status.showMessage, c.message) << c.name << ": " << status.message;
        EXPECT_NE(status.message.find("SdfInput.sdf.damaged"), std::string::npos) << c.name << ": " << status.message;
        EXPECT_EQ(data, (std::vector<double>{4.0, 5.0})) << c.name;
        EXPECT_FALSE(emptied) << c.name;
        EXPECT_EQ(Slurp(dataPath_), c.bytes) << c.name;
        // The first save over it keeps it beside.
        ASSERT_TRUE(SaveDataFile(data, emptied, dataPath_).ok) << c.name;
        EXPECT_EQ(Slurp(dataPath_ + ".damaged"), c.bytes) << c.name;
        fs::remove(dataPath_ + ".damaged");
    }
}

TEST_F(CalcFiles, TheCalculatorWorksOnLoadedDataAndSavesWhatItHolds) {
    Put(dataPath_, ThreeValuesFile());
    CalcVariables vars;
    ASSERT_TRUE(LoadDataFile(vars.StatData, vars.StatDataEmptied, dataPath_).ok);
    CalcEngine engine(vars);
    test::RunKeys(engine, "AC Cnt");
    EXPECT_EQ(test::Shown(engine), "3.");
    test::RunKeys(engine, "AC 4 Data Sx");
    EXPECT_EQ(test::Shown(engine), "10.");
    ASSERT_TRUE(SaveDataFile(vars.StatData, vars.StatDataEmptied, dataPath_).ok);
    Bytes expected = ThreeValuesFile();
    expected[4] = 4;  // the count
    expected = Concat(expected, B({5, 0, 0, 0, 0, 0, 0, 0, 0x10, 0x40}));
    EXPECT_EQ(Slurp(dataPath_), expected);  // 12 + 10 × 4 bytes

    vars.MemoryRegisters[5] = {12.5, "Weld"};
    ASSERT_TRUE(SaveMemoryFile(vars.MemoryRegisters, memPath_).ok);
    EXPECT_EQ(fs::file_size(memPath_), 1000u + 4u);
    CalcVariables fresh;
    ASSERT_TRUE(LoadMemoryFile(fresh.MemoryRegisters, memPath_).ok);
    EXPECT_EQ(fresh.MemoryRegisters[5].Value, 12.5);
    EXPECT_EQ(fresh.MemoryRegisters[5].Description, "Weld");
}

// A data file the user may write but not read has failed to load: the load says so, and the first save
// keeps it as "<name>.damaged" before it writes, never putting empty registers or data in its place. The
// file saved is one the user can read again. A folder in a data file's place is refused and stays.
TEST_F(CalcFiles, AFileThatCannotBeReadIsKeptBeforeTheSave) {
    ASSERT_EQ(HundredRegistersFile().size(), 1290u);
    ASSERT_EQ(FourValuesFile().size(), 52u);
    enum class Owner { User, Other };
    struct Case {
        const char* name;
        Owner owner;  // the user's own file (mode 200), or another user's the user may write (mode 602)
    };
    const Case cases[] = {{"own file, mode 200", Owner::User}, {"another user's file, mode 602", Owner::Other}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.owner == Owner::Other && ::geteuid() != 0) continue;  // only root can make the other's file
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        Put(memPath_, HundredRegistersFile());
        Put(dataPath_, FourValuesFile());
        if (c.owner == Owner::User) {
            ASSERT_TRUE(test::AsOrdinaryUser::GiveFolder(dir_.string()));
        }
        for (const std::string& path : {memPath_, dataPath_})
            ASSERT_EQ(::chmod(path.c_str(), c.owner == Owner::User ? 0200 : 0602), 0);
        if (c.owner == Owner::Other) {
            ASSERT_EQ(::chown(dir_.c_str(), test::AsOrdinaryUser::kNobody, 0), 0);
        }
        {
            test::AsOrdinaryUser user;
            if (!user.ok()) GTEST_SKIP() << test::kNoOrdinaryUser;
            MemoryRegisterArray regs{};
            regs[7] = {7.5, "held"};
            CalcFileStatus status = LoadMemoryFile(regs, memPath_);
            EXPECT_FALSE(status.ok);
            EXPECT_TRUE(status.showMessage);
            EXPECT_EQ(status.message.rfind("Error No. 13:  Permission denied", 0), 0u) << status.message;
            EXPECT_NE(status.message.find("CalcMem.mem.damaged"), std::string::npos) << status.message;
            EXPECT_EQ(regs[7].Value, 7.5);
            std::vector<double> data{5.0};
            bool emptied = false;
            status = LoadDataFile(data, emptied, dataPath_);
            EXPECT_FALSE(status.ok);
            EXPECT_EQ(status.message.rfind("Error No. 13:  Permission denied", 0), 0u) << status.message;
            EXPECT_NE(status.message.find("SdfInput.sdf.damaged"), std::string::npos) << status.message;
            EXPECT_EQ(data, std::vector<double>{5.0});

            ASSERT_TRUE(SaveMemoryFile(regs, memPath_).ok);
            ASSERT_TRUE(SaveDataFile(data, emptied, dataPath_).ok);
            MemoryRegisterArray again{};
            ASSERT_TRUE(LoadMemoryFile(again, memPath_).ok);
            EXPECT_EQ(again[7].Value, 7.5);
            EXPECT_EQ(again[7].Description, "held");
            std::vector<double> dataAgain;
            ASSERT_TRUE(LoadDataFile(dataAgain, emptied, dataPath_).ok);
            EXPECT_EQ(dataAgain, std::vector<double>{5.0});
        }
        EXPECT_EQ(Slurp(memPath_ + ".damaged"), HundredRegistersFile());
        EXPECT_EQ(Slurp(dataPath_ + ".damaged"), FourValuesFile());
    }

    // A folder where a data file should be: the load names the failure, the save is refused, the folder
    // and what it holds stay.
    fs::remove_all(dir_);
    fs::create_directories(fs::path(memPath_) / "inside");
    MemoryRegisterArray regs{};
    regs[0] = {1.0, ""};
    CalcFileStatus status = LoadMemoryFile(regs, memPath_);
    EXPECT_FALSE(status.ok);
    EXPECT_EQ(status.message.rfind("Error No. 21:  ", 0), 0u) << status.message;
    EXPECT_EQ(status.message.find(".damaged"), std::string::npos) << status.message;
    status = SaveMemoryFile(regs, memPath_);
    EXPECT_FALSE(status.ok);
    EXPECT_EQ(status.message.rfind("Error No. 21:  ", 0), 0u) << status.message;
    EXPECT_TRUE(fs::is_directory(fs::path(memPath_) / "inside"));
    EXPECT_FALSE(fs::exists(memPath_ + ".damaged"));
}

// After a failed save (a folder the user may not write) the calculator keeps what it holds: loading
// again in the same run does not bring back the older files, and the next save writes the data.
TEST_F(CalcFiles, AfterAFailedSaveTheCalculatorKeepsWhatItHolds) {
    Put(memPath_, OneRegisterFile());
    Put(dataPath_, ThreeValuesFile());
    ASSERT_TRUE(test::AsOrdinaryUser::GiveFolder(dir_.string()));
    test::AsOrdinaryUser user;
    if (!user.ok()) GTEST_SKIP() << test::kNoOrdinaryUser;
    CalcVariables vars;
    ASSERT_TRUE(LoadMemoryFile(vars.MemoryRegisters, memPath_).ok);
    ASSERT_TRUE(LoadDataFile(vars.StatData, vars.StatDataEmptied, dataPath_).ok);
    vars.MemoryRegisters[0] = {9.0, "new"};
    vars.StatData.push_back(4.0);

    ASSERT_EQ(::chmod(dir_.c_str(), 0555), 0);
    // Each message names its file and says what becomes of the data.
    const CalcFileStatus saves[] = {SaveMemoryFile(vars.MemoryRegisters, memPath_),
                                    SaveDataFile(vars.StatData, vars.StatDataEmptied, dataPath_)};
    const std::string told[] = {memPath_ + " was not saved. The memory registers stay as you left them",
                                dataPath_ + " was not saved. The statistics data stay as you left them"};
    for (int i = 0; i < 2; ++i) {
        const CalcFileStatus& status = saves[i];
        EXPECT_FALSE(status.ok);
        EXPECT_TRUE(status.showMessage);
        EXPECT_EQ(status.message.rfind("Error No. 13:  Permission denied\n\n" + told[i], 0), 0u) << status.message;
        EXPECT_NE(status.message.find("until the program ends (the calculator opened again shows them), and the "
                                      "next Close tries again."),
                  std::string::npos)
            << status.message;
    }
    EXPECT_EQ(Slurp(memPath_), OneRegisterFile());
    EXPECT_EQ(Slurp(dataPath_), ThreeValuesFile());

    // The calculator opens again: the data stay as the user left them, with no message.
    EXPECT_TRUE(LoadMemoryFile(vars.MemoryRegisters, memPath_).ok);
    EXPECT_TRUE(LoadDataFile(vars.StatData, vars.StatDataEmptied, dataPath_).ok);
    EXPECT_EQ(vars.MemoryRegisters[0].Value, 9.0);
    EXPECT_EQ(vars.MemoryRegisters[0].Description, "new");
    EXPECT_EQ(vars.StatData, (std::vector<double>{1, 2, 3, 4}));

    // The next close writes them.
    ASSERT_EQ(::chmod(dir_.c_str(), 0755), 0);
    ASSERT_TRUE(SaveMemoryFile(vars.MemoryRegisters, memPath_).ok);
    ASSERT_TRUE(SaveDataFile(vars.StatData, vars.StatDataEmptied, dataPath_).ok);
    EXPECT_EQ(Slurp(dataPath_), FourValuesFile());
    // Saved, the files are read as usual again.
    Put(dataPath_, ThreeValuesFile());
    ASSERT_TRUE(LoadDataFile(vars.StatData, vars.StatDataEmptied, dataPath_).ok);
    EXPECT_EQ(vars.StatData, (std::vector<double>{1, 2, 3}));
}

TEST_F(CalcFiles, FailedSaveKeepsThePreviousFileAndSaysWhy) {
    Put(memPath_, OneRegisterFile());
    MemoryRegisterArray regs{};
    regs[0] = {8.0, "new"};
    // A folder where the file should be: the save fails and the message names the failure.
    const std::string blocked = (dir_ / "blocked").string();
    fs::create_directories(fs::path(blocked) / "x");
    const CalcFileStatus status = SaveMemoryFile(regs, blocked);
    EXPECT_FALSE(status.ok);
    EXPECT_TRUE(status.showMessage);
    EXPECT_EQ(status.message.rfind("Error No. ", 0), 0u);
    EXPECT_NE(status.message.find(":  "), std::string::npos);
    EXPECT_TRUE(fs::is_directory(blocked));
    EXPECT_EQ(Slurp(memPath_), OneRegisterFile());
    const CalcFileStatus dataStatus = SaveDataFile({1.0}, false, (dir_ / "no such folder" / "f.sdf").string());
    EXPECT_FALSE(dataStatus.ok);
    EXPECT_TRUE(dataStatus.showMessage);
}

}  // namespace
}  // namespace orv

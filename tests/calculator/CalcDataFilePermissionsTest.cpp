// The calculator's data files under permission faults met together: a file the user may write but
// not read in a folder the user may not write, a file no one may read or write, and a damaged file
// whose first save fails. No file's contents are ever lost, and what the program holds is kept.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include "support/FileFaults.h"
#include "calculator/CalcDataFiles.h"

namespace orv {
namespace {
namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

Bytes Registers() {
    MemoryRegisterArray r{};
    for (int i = 0; i < 100; ++i) r[static_cast<std::size_t>(i)] = {i + 1.0, i < 10 ? "desc" + std::to_string(i) : ""};
    Bytes b;
    EncodeMemoryFile(r, b);
    return b;
}
void Put(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}
Bytes Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

struct Dir {
    Dir(const char* name) {
        dir = fs::temp_directory_path() / ("orv-calcperm-" + std::to_string(::getpid()) + name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        mem = (dir / kCalcMemoryFileName).string();
        data = (dir / kCalcDataFileName).string();
    }
    ~Dir() {
        ::chmod(dir.c_str(), 0755);
        fs::remove_all(dir);
    }
    fs::path dir;
    std::string mem, data;
};

// The file cannot be read and the folder cannot be written: every save fails and says why, the file
// stays as it was (no ".damaged" can be made), reopening in the same run keeps the program's data, and
// the first save once the folder is writable keeps the old file beside.
TEST(CalcFilePermissions, UnreadableFileInAReadOnlyFolder) {
    Dir d("ro");
    const Bytes original = Registers();
    Put(d.mem, original);
    Bytes dataBytes;
    EncodeDataFile({1, 2, 3, 4}, false, dataBytes);
    Put(d.data, dataBytes);
    ASSERT_TRUE(test::AsOrdinaryUser::GiveFolder(d.dir.string()));
    ASSERT_EQ(::chmod(d.mem.c_str(), 0200), 0);
    ASSERT_EQ(::chmod(d.data.c_str(), 0200), 0);
    {
        test::AsOrdinaryUser user;
        if (!user.ok()) GTEST_SKIP() << test::kNoOrdinaryUser;
        MemoryRegisterArray regs{};
        CalcFileStatus s = LoadMemoryFile(regs, d.mem);
        EXPECT_FALSE(s.ok);
        EXPECT_EQ(s.message.rfind("Error No. 13:  Permission denied", 0), 0u) << s.message;
        EXPECT_NE(s.message.find("CalcMem.mem.damaged"), std::string::npos) << s.message;
        std::vector<double> data;
        bool emptied = false;
        s = LoadDataFile(data, emptied, d.data);
        EXPECT_FALSE(s.ok);
        regs[3] = {42.0, "mine"};
        data = {9.0};
        ASSERT_EQ(::chmod(d.dir.c_str(), 0555), 0);
        for (int i = 0; i < 2; ++i) {
            s = SaveMemoryFile(regs, d.mem);
            EXPECT_FALSE(s.ok);
            EXPECT_TRUE(s.showMessage);
            EXPECT_EQ(s.message.rfind("Error No. 13:  ", 0), 0u) << i << s.message;
            s = SaveDataFile(data, emptied, d.data);
            EXPECT_FALSE(s.ok);
            EXPECT_TRUE(s.showMessage);
        }
        // Reopened in the same run: what the program holds.
        MemoryRegisterArray reopened = regs;
        s = LoadMemoryFile(reopened, d.mem);
        EXPECT_TRUE(s.ok) << s.message;
        EXPECT_FALSE(s.showMessage);
        EXPECT_EQ(reopened[3].Value, 42.0);
        EXPECT_FALSE(fs::exists(d.mem + ".damaged"));
        EXPECT_FALSE(fs::exists(d.data + ".damaged"));
        ASSERT_EQ(::chmod(d.dir.c_str(), 0755), 0);
        EXPECT_TRUE(SaveMemoryFile(regs, d.mem).ok);
        EXPECT_TRUE(SaveDataFile(data, emptied, d.data).ok);
        MemoryRegisterArray back{};
        EXPECT_TRUE(LoadMemoryFile(back, d.mem).ok);
        EXPECT_EQ(back[3].Value, 42.0);
        EXPECT_EQ(back[3].Description, "mine");
    }
    EXPECT_EQ(Slurp(d.mem + ".damaged"), original);
    EXPECT_EQ(Slurp(d.data + ".damaged"), dataBytes);
}

// Mode 000: the save is refused with a message and nothing is written; once the user may write it
// again, the save keeps it beside first.
TEST(CalcFilePermissions, FileNoOneMayReadOrWrite) {
    Dir d("none");
    const Bytes original = Registers();
    Put(d.mem, original);
    ASSERT_TRUE(test::AsOrdinaryUser::GiveFolder(d.dir.string()));
    ASSERT_EQ(::chmod(d.mem.c_str(), 0000), 0);
    {
        test::AsOrdinaryUser user;
        if (!user.ok()) GTEST_SKIP() << test::kNoOrdinaryUser;
        MemoryRegisterArray regs{};
        CalcFileStatus s = LoadMemoryFile(regs, d.mem);
        EXPECT_FALSE(s.ok);
        EXPECT_EQ(s.message.rfind("Error No. 13:  Permission denied", 0), 0u) << s.message;
        regs[3] = {42.0, "mine"};
        s = SaveMemoryFile(regs, d.mem);
        EXPECT_FALSE(s.ok);
        EXPECT_TRUE(s.showMessage);
        EXPECT_EQ(s.message.rfind("Error No. 13:  ", 0), 0u) << s.message;
        EXPECT_FALSE(fs::exists(d.mem + ".damaged"));
        MemoryRegisterArray reopened = regs;
        EXPECT_TRUE(LoadMemoryFile(reopened, d.mem).ok);
        EXPECT_EQ(reopened[3].Value, 42.0);
        // The user gives the file write permission back: the next save keeps the old one aside.
        ASSERT_EQ(::chmod(d.mem.c_str(), 0200), 0);
        EXPECT_TRUE(SaveMemoryFile(regs, d.mem).ok);
    }
    EXPECT_EQ(Slurp(d.mem + ".damaged"), original);
    // The file saved in its place is one its owner may read: the next run loads it.
    struct stat st{};
    ASSERT_EQ(::stat(d.mem.c_str(), &st), 0);
    EXPECT_NE(st.st_mode & S_IRUSR, 0u);
    EXPECT_EQ(st.st_size, 1000 + 4);
}

// A damaged (short) file whose first save fails (the folder read-only) is still kept at the next one.
TEST(CalcFilePermissions, DamagedFileSurvivesAFailedSave) {
    Dir d("dmg");
    Bytes cut = Registers();
    cut.resize(500);
    Put(d.mem, cut);
    ASSERT_TRUE(test::AsOrdinaryUser::GiveFolder(d.dir.string()));
    {
        test::AsOrdinaryUser user;
        if (!user.ok()) GTEST_SKIP() << test::kNoOrdinaryUser;
        MemoryRegisterArray regs{};
        EXPECT_FALSE(LoadMemoryFile(regs, d.mem).ok);
        ASSERT_EQ(::chmod(d.dir.c_str(), 0555), 0);
        EXPECT_FALSE(SaveMemoryFile(regs, d.mem).ok);
        ASSERT_EQ(::chmod(d.dir.c_str(), 0755), 0);
        EXPECT_TRUE(SaveMemoryFile(regs, d.mem).ok);
    }
    EXPECT_EQ(Slurp(d.mem + ".damaged"), cut);
}

}  // namespace
}  // namespace orv

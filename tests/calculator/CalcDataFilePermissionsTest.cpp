// The calculator's data files under permission faults met together: a file the user may write but
// not read in a folder the user may not write, a file no one may read or write (in a folder the user
// may write, and in one the user may not), and a damaged file whose first save fails. No file's
// contents are ever lost, and what the program holds is kept.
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

// Mode 000 in a folder the user may write: the opening says the file will be kept, and the save keeps
// it as "<name>.damaged" (by its name: it cannot be read) and writes what the program holds, in a file
// its owner may read and write, so the next run loads it and saves over it again.
TEST(CalcFilePermissions, FileNoOneMayReadOrWriteIsKeptAndSaved) {
    Dir d("none");
    const Bytes original = Registers();
    Put(d.mem, original);
    Bytes dataBytes;
    EncodeDataFile({1, 2, 3, 4}, false, dataBytes);
    Put(d.data, dataBytes);
    ASSERT_TRUE(test::AsOrdinaryUser::GiveFolder(d.dir.string()));
    ASSERT_EQ(::chmod(d.mem.c_str(), 0000), 0);
    ASSERT_EQ(::chmod(d.data.c_str(), 0000), 0);
    {
        test::AsOrdinaryUser user;
        if (!user.ok()) GTEST_SKIP() << test::kNoOrdinaryUser;
        MemoryRegisterArray regs{};
        CalcFileStatus s = LoadMemoryFile(regs, d.mem);
        EXPECT_FALSE(s.ok);
        EXPECT_TRUE(s.showMessage);
        EXPECT_EQ(s.message, "Error No. 13:  Permission denied\n\nCalcMem.mem could not be read whole. It will be "
                             "kept as CalcMem.mem.damaged before it is saved over.");
        std::vector<double> data;
        bool emptied = false;
        s = LoadDataFile(data, emptied, d.data);
        EXPECT_NE(s.message.find("It will be kept as SdfInput.sdf.damaged"), std::string::npos) << s.message;
        regs[3] = {42.0, "mine"};
        data = {9.0};
        s = SaveMemoryFile(regs, d.mem);
        EXPECT_TRUE(s.ok) << s.message;
        s = SaveDataFile(data, emptied, d.data);
        EXPECT_TRUE(s.ok) << s.message;

        // The next run: both files load and save again.
        MemoryRegisterArray back{};
        EXPECT_TRUE(LoadMemoryFile(back, d.mem).ok);
        EXPECT_EQ(back[3].Value, 42.0);
        EXPECT_EQ(back[3].Description, "mine");
        std::vector<double> dataBack;
        EXPECT_TRUE(LoadDataFile(dataBack, emptied, d.data).ok);
        EXPECT_EQ(dataBack, std::vector<double>{9.0});
        EXPECT_TRUE(SaveMemoryFile(back, d.mem).ok);
        EXPECT_TRUE(SaveDataFile(dataBack, emptied, d.data).ok);
    }
    EXPECT_EQ(Slurp(d.mem + ".damaged"), original);
    EXPECT_EQ(Slurp(d.data + ".damaged"), dataBytes);
    for (const std::string& path : {d.mem, d.data}) {
        struct stat st{};
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0600, 0600u) << path;
    }
}

// Mode 000 in a folder the user may not write: nothing can keep the file aside, so the opening does not
// promise it but says the file will not be saved over; the save is refused with a message and the file
// stays as it was. Once the folder allows it, the save keeps the file beside first.
TEST(CalcFilePermissions, FileNoOneMayReadOrWriteInAReadOnlyFolderIsNotSavedOver) {
    Dir d("none-ro");
    const Bytes original = Registers();
    Put(d.mem, original);
    ASSERT_TRUE(test::AsOrdinaryUser::GiveFolder(d.dir.string()));
    ASSERT_EQ(::chmod(d.mem.c_str(), 0000), 0);
    ASSERT_EQ(::chmod(d.dir.c_str(), 0555), 0);
    {
        test::AsOrdinaryUser user;
        if (!user.ok()) GTEST_SKIP() << test::kNoOrdinaryUser;
        MemoryRegisterArray regs{};
        CalcFileStatus s = LoadMemoryFile(regs, d.mem);
        EXPECT_FALSE(s.ok);
        EXPECT_EQ(s.message, "Error No. 13:  Permission denied\n\nCalcMem.mem could not be read whole. Its folder "
                             "does not allow it to be kept aside, so it will not be saved over.");
        regs[3] = {42.0, "mine"};
        s = SaveMemoryFile(regs, d.mem);
        EXPECT_FALSE(s.ok);
        EXPECT_TRUE(s.showMessage);
        EXPECT_EQ(s.message.rfind("Error No. 13:  ", 0), 0u) << s.message;
        EXPECT_FALSE(fs::exists(d.mem + ".damaged"));
        MemoryRegisterArray reopened = regs;
        EXPECT_TRUE(LoadMemoryFile(reopened, d.mem).ok);  // the program's registers are newer
        EXPECT_EQ(reopened[3].Value, 42.0);
        ASSERT_EQ(::chmod(d.dir.c_str(), 0755), 0);
        EXPECT_TRUE(SaveMemoryFile(regs, d.mem).ok);
    }
    EXPECT_EQ(Slurp(d.mem + ".damaged"), original);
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

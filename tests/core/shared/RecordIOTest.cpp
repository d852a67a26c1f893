#include "core/shared/RecordIO.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include "support/FileFaults.h"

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

// Everything in the file, read through a RecordReader over it.
orv::IoError ReadFile(const fs::path& path, Bytes& out) {
    orv::InputFile file;
    if (orv::IoError e = file.Open(path.string()); !e.ok()) return e;
    orv::RecordReader r(file);
    Bytes all;
    if (!r.ReadBytes(static_cast<std::size_t>(r.Remaining()), all)) return r.Error();
    out = std::move(all);
    return {};
}

TEST_F(RecordFiles, WriteReplacesWholeFileAndReadsBack) {
    const auto path = (dir_ / "data.bin").string();
    const Bytes longer(100, 0xAA), shorter = {1, 2, 3};
    ASSERT_TRUE(orv::WriteFileAtomically(path, longer).ok());
    ASSERT_TRUE(orv::WriteFileAtomically(path, shorter).ok());
    EXPECT_EQ(Slurp(path), shorter);  // no tail of the longer file
    Bytes read;
    ASSERT_TRUE(ReadFile(path, read).ok());
    EXPECT_EQ(read, shorter);
    EXPECT_EQ(EntriesInDir(), 1u);  // no temporary file left behind
}

// A reader over a file reads the same fields as one over the bytes, strings and counts that cross its
// read-ahead included, and fails the same way at a cut.
TEST_F(RecordFiles, ReadingFromAFileMatchesReadingTheBytes) {
    orv::RecordWriter w;
    for (int i = 0; i < 40; ++i) {
        w.WriteInt32(i);
        w.WriteString(std::string(static_cast<std::size_t>(3000 * i % 65536), static_cast<char>('a' + i % 26)));
        w.WriteDouble(i * 0.5);
    }
    const Bytes bytes = w.Bytes();
    ASSERT_GT(bytes.size(), 3u * 65536u);
    for (std::size_t cut : {bytes.size(), bytes.size() - 1, std::size_t{65537}, std::size_t{5}}) {
        const Bytes part(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut));
        const auto path = dir_ / "fields.bin";
        ASSERT_TRUE(orv::WriteFileAtomically(path.string(), part).ok());
        orv::InputFile file;
        ASSERT_TRUE(file.Open(path.string()).ok());
        orv::RecordReader fromFile(file);
        orv::RecordReader fromBytes(part);
        for (int i = 0; i < 40; ++i) {
            std::int32_t a = -1, b = -1;
            std::string sa, sb;
            double da = -1, db = -1;
            fromFile.ReadInt32(a);
            fromBytes.ReadInt32(b);
            fromFile.ReadString(sa);
            fromBytes.ReadString(sb);
            fromFile.ReadDouble(da);
            fromBytes.ReadDouble(db);
            ASSERT_EQ(a, b) << cut << " " << i;
            ASSERT_EQ(sa, sb) << cut << " " << i;
            ASSERT_EQ(da, db) << cut << " " << i;
        }
        EXPECT_EQ(fromFile.Failed(), cut != bytes.size()) << cut;
        EXPECT_EQ(fromFile.Error().number, fromBytes.Error().number) << cut;
        EXPECT_EQ(fromFile.Position(), fromBytes.Position()) << cut;
    }
}

TEST_F(RecordFiles, MissingFileIsReportedAsSuch) {
    orv::InputFile file;
    const auto err = file.Open((dir_ / "absent.bin").string());
    EXPECT_TRUE(orv::IsMissingFile(err));
    EXPECT_EQ(err.MessageText().rfind("Error No. 2:  ", 0), 0u);
}

// The file-size limit: the write fails as an error (the signal that would end the program is ignored by
// the saver itself), the previous file stays and no temporary is left. Run in a child, which has the
// limit and the signal's default action as a fresh program would.
TEST_F(RecordFiles, AWriteBeyondTheFileSizeLimitFailsAndLeavesNoTemporary) {
    const auto path = (dir_ / "doc.wld").string();
    const Bytes previous = {7, 7, 7};
    ASSERT_TRUE(orv::WriteFileAtomically(path, previous).ok());
    const orv::test::ChildEnd end = orv::test::RunInChild([&] {
        std::signal(SIGXFSZ, SIG_DFL);
        struct rlimit small {};
        ::getrlimit(RLIMIT_FSIZE, &small);
        small.rlim_cur = 16;
        if (::setrlimit(RLIMIT_FSIZE, &small) != 0) return 2;
        const auto err = orv::WriteFileAtomically(path, Bytes(4096, 0x55));
        return err.kind == orv::IoErrorKind::System && err.number == EFBIG ? 0 : 1;
    });
    ASSERT_TRUE(end.exited) << "ended by signal " << end.signal;
    EXPECT_EQ(end.code, 0);
    EXPECT_EQ(Slurp(path), previous);
    EXPECT_EQ(EntriesInDir(), 1u);
}

TEST_F(RecordFiles, WriteIntoMissingFolderFails) {
    const auto err = orv::WriteFileAtomically((dir_ / "no" / "such" / "data.bin").string(), Bytes{1});
    EXPECT_FALSE(err.ok());
    EXPECT_EQ(err.number, ENOENT);
}

// Only a regular file is read: a link to an endless device, a named pipe without a writer (which would block
// the open) and a folder are refused at once.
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
        orv::InputFile file;
        const auto err = file.Open(c.path.string());
        EXPECT_EQ(err.kind, orv::IoErrorKind::System) << c.path;
        EXPECT_EQ(err.number, c.number) << c.path;
    }
    Bytes read;
    ASSERT_TRUE(ReadFile(linkToFile, read).ok());  // a link to a regular file is fine
    EXPECT_EQ(read, (Bytes{4, 5}));
}

// A reader over a 1 GB file takes in only what it reads: under an address-space limit far below the file's
// size, reading its first record works.
TEST_F(RecordFiles, AReaderTakesInOnlyWhatItReads) {
    if (orv::test::kUnderAddressSanitizer) GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit";
    const auto path = (dir_ / "huge.bin").string();
    ASSERT_TRUE(orv::test::WriteSparseFile(path, {1, 2, 3, 4}, orv::test::kOneGigabyte));
    const orv::test::ChildEnd end = orv::test::RunInChild([&] {
        if (!orv::test::LimitAddressSpace(64ull << 20)) return 2;
        orv::InputFile file;
        if (!file.Open(path).ok()) return 3;
        orv::RecordReader r(file);
        std::int32_t v = 0;
        return r.ReadInt32(v) && v == 0x04030201 && r.Remaining() == orv::test::kOneGigabyte - 4 ? 0 : 1;
    });
    ASSERT_TRUE(end.exited) << "ended by signal " << end.signal;
    EXPECT_EQ(end.code, 0);
}

// ---- the saver's rules, on real links, pipes, devices, modes and names ----

TEST_F(RecordFiles, ALinkIsSavedThroughAndStaysALink) {
    const auto real = dir_ / "real.wld";
    ASSERT_TRUE(orv::WriteFileAtomically(real.string(), Bytes{1}).ok());
    fs::create_directories(dir_ / "sub");
    const struct {
        const char* name;
        fs::path link;
        fs::path linkTarget;  // as stored in the link
        fs::path file;        // the file it ends at
    } cases[] = {
        {"absolute link", dir_ / "abs.wld", real, real},
        {"relative link from another folder", dir_ / "sub" / "rel.wld", "../real.wld", real},
        {"link to a link", dir_ / "chain.wld", dir_ / "abs.wld", real},
        {"dangling link", dir_ / "dangling.wld", "new.wld", dir_ / "new.wld"},
    };
    Bytes content = {10};
    for (const auto& c : cases) {
        fs::create_symlink(c.linkTarget, c.link);
        content.push_back(static_cast<std::uint8_t>(content.size()));
        const auto err = orv::WriteFileAtomically(c.link.string(), content);
        ASSERT_TRUE(err.ok()) << c.name << ": " << err.MessageText();
        EXPECT_TRUE(fs::is_symlink(c.link)) << c.name;
        EXPECT_EQ(fs::read_symlink(c.link), c.linkTarget) << c.name;
        EXPECT_EQ(Slurp(c.file), content) << c.name;
    }
    // No temporary file anywhere.
    for (const auto& e : fs::recursive_directory_iterator(dir_))
        EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << e.path();
}

// A target that exists and is not a regular file is refused, stays what it was, and gets no temporary
// beside it. A device node needs root to be made.
TEST_F(RecordFiles, ATargetThatIsNoRegularFileIsRefused) {
    const auto fifo = dir_ / "pipe.wld";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto folder = dir_ / "folder.wld";
    fs::create_directories(folder);
    const auto linkToFifo = dir_ / "link-to-pipe.wld";
    fs::create_symlink(fifo, linkToFifo);
    struct Case {
        fs::path path;
        int number;
        fs::file_type type;
    };
    std::vector<Case> cases = {{fifo, EINVAL, fs::file_type::fifo},
                               {folder, EISDIR, fs::file_type::directory},
                               {linkToFifo, EINVAL, fs::file_type::fifo}};
    const auto device = dir_ / "null.wld";
    const bool haveDevice = ::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
    if (haveDevice) cases.push_back({device, EINVAL, fs::file_type::character});
    for (const Case& c : cases) {
        const auto err = orv::WriteFileAtomically(c.path.string(), Bytes{1, 2, 3});
        EXPECT_EQ(err.kind, orv::IoErrorKind::System) << c.path;
        EXPECT_EQ(err.number, c.number) << c.path;
        EXPECT_EQ(err.MessageText().rfind("Error No. ", 0), 0u) << c.path;
        EXPECT_EQ(fs::status(c.path).type(), c.type) << c.path;
    }
    EXPECT_EQ(EntriesInDir(), cases.size());
    if (!haveDevice) GTEST_SKIP() << "a device node cannot be made here (mknod needs root); the other targets passed";
}

// Mode 444 is refused by the saver itself, so every saver refuses it, even for root (whom access() lets
// write anything); a file with a write bit is replaced and keeps its mode.
TEST_F(RecordFiles, AReadOnlyFileIsRefusedAndAWritableOneKeepsItsMode) {
    const auto readOnly = dir_ / "ro.mem";
    ASSERT_TRUE(orv::WriteFileAtomically(readOnly.string(), Bytes{1}).ok());
    ASSERT_EQ(::chmod(readOnly.c_str(), 0444), 0);
    const auto err = orv::WriteFileAtomically(readOnly.string(), Bytes{2});
    EXPECT_EQ(err.number, EACCES);
    EXPECT_EQ(Slurp(readOnly), Bytes{1});

    const auto ownerOnly = dir_ / "rw.mem";
    ASSERT_TRUE(orv::WriteFileAtomically(ownerOnly.string(), Bytes{1}).ok());
    ASSERT_EQ(::chmod(ownerOnly.c_str(), 0640), 0);
    ASSERT_TRUE(orv::WriteFileAtomically(ownerOnly.string(), Bytes{3}).ok());
    EXPECT_EQ(Slurp(ownerOnly), Bytes{3});
    struct stat st {};
    ASSERT_EQ(::stat(ownerOnly.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(EntriesInDir(), 2u);
}

// Any name the system accepts can be saved, however long: the temporary name is cut to fit.
TEST_F(RecordFiles, NamesUpToTheSystemLimitSave) {
    const long nameMax = ::pathconf(dir_.c_str(), _PC_NAME_MAX);
    ASSERT_GT(nameMax, 20);
    const std::string accented = "\xC3\xA9";  // a two-byte character, so a cut could split it
    for (std::size_t length : {std::size_t{250}, static_cast<std::size_t>(nameMax)}) {
        std::string name;
        while (name.size() + 2 <= length - 4) name += accented;
        name += std::string(length - 4 - name.size(), 'x') + ".wld";
        ASSERT_EQ(name.size(), length);
        const auto path = dir_ / name;
        const auto err = orv::WriteFileAtomically(path.string(), Bytes{5, 6});
        ASSERT_TRUE(err.ok()) << length << ": " << err.MessageText();
        EXPECT_EQ(Slurp(path), (Bytes{5, 6}));
        ASSERT_TRUE(orv::WriteFileAtomically(path.string(), Bytes{7}).ok());  // replacing it too
        EXPECT_EQ(Slurp(path), Bytes{7});
        fs::remove(path);
    }
    EXPECT_EQ(EntriesInDir(), 0u);
}

// A read-only mount reports the system's own reason, for a new file and an existing one alike. Making one
// needs a private mount namespace (root, and a system that allows it).
TEST_F(RecordFiles, AReadOnlyMountIsReportedAsSuch) {
    const auto mountPoint = dir_ / "ro";
    fs::create_directories(mountPoint);
    const orv::test::ChildEnd end = orv::test::RunInChild([&] {
        if (::unshare(CLONE_NEWNS) != 0) return 77;
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return 77;
        if (::mount("orv", mountPoint.c_str(), "tmpfs", 0, nullptr) != 0) return 77;
        {
            std::ofstream(mountPoint / "old.wld") << "old";
        }
        if (::mount(nullptr, mountPoint.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0) return 77;
        const auto onNew = orv::WriteFileAtomically((mountPoint / "new.wld").string(), Bytes{1});
        const auto onOld = orv::WriteFileAtomically((mountPoint / "old.wld").string(), Bytes{1});
        std::ifstream in(mountPoint / "old.wld");
        std::string kept;
        in >> kept;
        return onNew.number == EROFS && onOld.number == EROFS && kept == "old" ? 0 : 1;
    });
    ASSERT_TRUE(end.exited) << "ended by signal " << end.signal;
    if (end.code == 77) GTEST_SKIP() << "a read-only mount cannot be made here (needs root and mount namespaces)";
    EXPECT_EQ(end.code, 0);
}

// ---- data files that failed to load ----

TEST_F(RecordFiles, ADamagedDataFileIsKeptBeforeTheFirstSaveOverIt) {
    const auto path = (dir_ / "CalcMem.mem").string();
    const auto kept = path + ".damaged";
    std::ofstream(kept) << "older damaged copy";
    ASSERT_TRUE(orv::WriteFileAtomically(path, Bytes{9, 9}).ok());
    const std::string message = orv::NoteFailedLoad(path, orv::IoError::PastEndError());
    EXPECT_EQ(message.rfind("Error No. 62:  Input past end of file", 0), 0u) << message;
    EXPECT_NE(message.find("CalcMem.mem.damaged"), std::string::npos) << message;

    ASSERT_TRUE(orv::WriteFileAtomically(path, Bytes{1}).ok());
    EXPECT_EQ(Slurp(kept), (Bytes{9, 9}));  // the older copy is replaced by the file as it was
    EXPECT_EQ(Slurp(path), Bytes{1});
    ASSERT_TRUE(orv::WriteFileAtomically(path, Bytes{2}).ok());
    EXPECT_EQ(Slurp(kept), (Bytes{9, 9}));  // only the first save keeps it
    EXPECT_EQ(EntriesInDir(), 2u);

    // A load that succeeds forgets an earlier failure; a removal of a damaged file keeps it instead.
    orv::NoteFailedLoad(path, orv::IoError::BadFormatError());
    orv::NoteLoaded(path);
    ASSERT_TRUE(orv::WriteFileAtomically(path, Bytes{3}).ok());
    EXPECT_EQ(Slurp(kept), (Bytes{9, 9}));
    orv::NoteFailedLoad(path, orv::IoError::BadFormatError());
    ASSERT_TRUE(orv::RemoveDataFile(path).ok());
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(Slurp(kept), Bytes{3});
    EXPECT_TRUE(orv::RemoveDataFile(path).ok());  // nothing left to remove is no failure

    // A damaged file removed by someone else since: the save simply writes the new file.
    ASSERT_TRUE(orv::WriteFileAtomically(path, Bytes{4}).ok());
    orv::NoteFailedLoad(path, orv::IoError::BadFormatError());
    fs::remove(path);
    ASSERT_TRUE(orv::WriteFileAtomically(path, Bytes{5}).ok());
    EXPECT_EQ(Slurp(path), Bytes{5});
    EXPECT_EQ(Slurp(kept), Bytes{3});
    EXPECT_FALSE(orv::IsNotedAsDamaged(path));
}

// A damaged file is kept beside, not written over, so its own permissions do not refuse the save: one the
// user marked read-only is kept whole and the new file is one its owner may read and write. A save
// refused by the folder keeps the damaged file where it is and still to be kept, and the load message
// promises nothing the folder does not allow.
TEST_F(RecordFiles, ADamagedFileIsKeptWhateverItsModeAndARefusedSaveKeepsItMarked) {
    const auto path = (dir_ / "SdfInput.sdf").string();
    ASSERT_TRUE(orv::WriteFileAtomically(path, Bytes{4}).ok());
    orv::NoteFailedLoad(path, orv::IoError::BadFormatError());
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    ASSERT_TRUE(orv::WriteFileAtomically(path, Bytes{5}).ok());
    EXPECT_EQ(Slurp(path + ".damaged"), Bytes{4});
    EXPECT_EQ(Slurp(path), Bytes{5});
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
    EXPECT_FALSE(orv::IsNotedAsDamaged(path));
    // A sound file marked read-only is still refused.
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    EXPECT_EQ(orv::WriteFileAtomically(path, Bytes{6}).number, EACCES);
    EXPECT_EQ(Slurp(path), Bytes{5});
    ASSERT_EQ(::chmod(path.c_str(), 0644), 0);

    fs::remove(path + ".damaged");
    ASSERT_TRUE(orv::test::AsOrdinaryUser::GiveFolder(dir_.string()));
    {
        orv::test::AsOrdinaryUser user;
        if (!user.ok()) GTEST_SKIP() << orv::test::kNoOrdinaryUser;
        ASSERT_EQ(::chmod(dir_.c_str(), 0555), 0);
        const std::string message = orv::NoteFailedLoad(path, orv::IoError::BadFormatError());
        EXPECT_EQ(message.find(".damaged"), std::string::npos) << message;
        EXPECT_NE(message.find("SdfInput.sdf could not be read whole. Its folder does not allow it to be kept "
                               "aside, so it will not be saved over."),
                  std::string::npos)
            << message;
        EXPECT_EQ(orv::WriteFileAtomically(path, Bytes{7}).number, EACCES);
        EXPECT_FALSE(fs::exists(path + ".damaged"));
        EXPECT_TRUE(orv::IsNotedAsDamaged(path));
        ASSERT_EQ(::chmod(dir_.c_str(), 0755), 0);
        ASSERT_TRUE(orv::WriteFileAtomically(path, Bytes{7}).ok());
    }
    EXPECT_EQ(Slurp(path + ".damaged"), Bytes{5});
    EXPECT_EQ(Slurp(path), Bytes{7});
    EXPECT_FALSE(orv::IsNotedAsDamaged(path));
}

}  // namespace

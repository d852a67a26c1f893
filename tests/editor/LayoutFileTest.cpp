/*
 * Tests the layout document format and its file handling. Fixtures are built byte by byte with the
 * little-endian helpers below, independently of the writer, and then either decoded in memory with
 * DecodeWeldDoc or written into a TempFolder and opened with LoadWeldFile. A decoded document goes
 * through ApplyWeldDoc into a LayoutState, and EncodeWeldDoc must give back the same bytes.
 * Corrupt or out-of-range files must be refused with the drawing compared unchanged by
 * ExpectSameDrawing. The tests also cover saving through links and over old files, name handling
 * and the change test against snapshots.
 */
#include "editor/LayoutFile.h"

#include "core/layout/Coordinates.h"
#include "core/layout/Geometry.h"
#include "core/shared/Numeric.h"
#include "core/shared/RecordIO.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "support/FileFaults.h"

using namespace orv;
using namespace orv::editor;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Little-endian pieces for writing fixtures by hand, independent of the writer under test.
void I16(Bytes& b, int v) {
    // Low byte first, then high; for example 13 gives 0d 00 and 0xFFFF or -1 give ff ff.
    b.push_back(static_cast<std::uint8_t>(v & 0xFF));
    b.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}
// Takes a 64-bit value so that -1, 0x7FFFFFFF and the unsigned bit pattern from F32 all fit; only
// the low four bytes are written, so -1 becomes ff ff ff ff.
void I32(Bytes& b, std::int64_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF));
}
void F32(Bytes& b, float f) {
    // Copies the float's bits into an integer and writes them little-endian; 3.0f is 0x40400000,
    // which appears as 00 00 40 40 in the fixture.
    std::uint32_t u;
    std::memcpy(&u, &f, 4);
    I32(b, u);
}
void F64(Bytes& b, double d) {
    // Same for a double: 1.0 is 0x3FF0000000000000 and is written as 00 00 00 00 00 00 f0 3f.
    std::uint64_t u;
    std::memcpy(&u, &d, 8);
    for (int i = 0; i < 8; ++i) b.push_back(static_cast<std::uint8_t>((u >> (8 * i)) & 0xFF));
}
void Hex(Bytes& b, const char* hex) {
    // Spaces are skipped and each pair of hex digits becomes one byte, so digits must come in
    // adjacent pairs.
    for (const char* p = hex; *p;) {
        if (*p == ' ') {
            ++p;
            continue;
        }
        b.push_back(static_cast<std::uint8_t>(std::stoi(std::string(p, 2), nullptr, 16)));
        p += 2;
    }
}

// One line "Line Number 1" from (1,4) to (3,4), one horizontal dimension under it, the load on the
// right at 30 degrees and 1.5 ft: 197 bytes, written out byte by byte.
Bytes OneLineFixture() {
    // Layout: four doubles (32 bytes); a list header of 2-byte dims, 4-byte count and 4-byte lower
    // bound (10 bytes); then the line. Each point is two floats plus a 2-byte flag (10 bytes). The
    // line is 30 + 6 + 13 + 8 = 57 bytes, ending at 99. The dimension list is 10 + 56 bytes,
    // ending at 165. The load takes the last 32 bytes, for a total of 197. True flags are ff ff,
    // and a line's EndPt is stored before its StartPt.
    Bytes b;
    Hex(b, "00 00 00 00 00 00 f0 3f");  // UnitScale 1
    Hex(b, "00 00 00 00 00 00 f0 3f");  // ZoomFactor 1
    Hex(b, "00 00 00 00 00 00 14 c0");  // OriginY -5
    Hex(b, "00 00 00 00 00 00 00 00");  // OriginX 0
    Hex(b, "01 00 01 00 00 00 00 00 00 00");  // Lines: dims 1, count 1, lower bound 0
    Hex(b, "00 00 40 40 00 00 80 40 00 00");  // EndPt (3,4)
    Hex(b, "00 00 80 3f 00 00 80 40 00 00");  // StartPt (1,4)
    Hex(b, "00 00 00 40 00 00 80 40 00 00");  // MidPt (2,4)
    Hex(b, "ff ff 00 00 0d 00");              // Exists, Selected, LineID length 13
    for (char c : std::string("Line Number 1")) b.push_back(static_cast<std::uint8_t>(c));
    Hex(b, "00 00 00 00 00 00 00 40");        // Length 2
    Hex(b, "01 00 01 00 00 00 00 00 00 00");  // Dimensions header
    Hex(b, "00 00 80 3f 00 00 80 40 00 00");  // P1 (1,4)
    Hex(b, "00 00 40 40 00 00 80 40 00 00");  // P2 (3,4)
    Hex(b, "00 00 00 40 00 00 80 40 00 00");  // MidPt (2,4)
    Hex(b, "00 00 00 40 00 00 60 40 00 00");  // Position (2,3.5)
    Hex(b, "01 00 ff ff");                    // Orientation 1, Ready
    Hex(b, "00 00 00 00 00 00 00 40");        // Value 2
    Hex(b, "ff ff 00 00");                    // Exists, reserved
    Hex(b, "01 00");                          // LineCounter 1
    Hex(b, "01 00");                          // Side 1
    Hex(b, "00 00 c0 40 00 00 80 40 00 00");  // Position (6,4)
    Hex(b, "00 00 00 00 00 00 3e 40");        // Angle 30
    Hex(b, "00 00 00 00 00 00 f8 3f");        // Eccentricity 1.5
    Hex(b, "ff ff");                          // Placed
    return b;
}

// MidPt and Length are derived from the ends, so built lines match decoded ones field by field;
// for example (0.5,0.5)-(1.5,2.5) has Length sqrt(1 + 4) ≈ 2.236.
WeldLine Line(float x1, float y1, float x2, float y2, const std::string& id = "Line Number 1") {
    WeldLine l;
    l.StartPt = {x1, y1, kFalse};
    l.EndPt = {x2, y2, kFalse};
    l.MidPt = {(x1 + x2) / 2, (y1 + y2) / 2, kFalse};
    l.Exists = kTrue;
    l.LineID = id;
    l.Length = std::hypot(x2 - x1, y2 - y1);
    return l;
}

// A drawing unlike the fixture, to see that a refused file leaves it alone.
LayoutState SomeDrawing() {
    // Every field differs from the fixture (zoom 2, origin -4, two lines, counter 8, load side 0),
    // so a refused load that wrote any field would show in ExpectSameDrawing.
    LayoutState s;
    s.UnitScale = 1.0f;
    s.ZoomFactor = 2.0f;
    s.OriginX = 0.25f;
    s.OriginY = -4.0f;
    s.Lines = {Line(0.5f, 0.5f, 1.5f, 2.5f, "Line Number 7"), Line(2, 2, 3, 2, "Line Number 8")};
    s.Dimensions.assign(1, Dimension{});
    s.LineCounter = 8;
    s.WeldLoad.Side = 0;
    s.WeldLoad.Angle = 45;
    s.WeldLoad.Eccentricity = 0.75;
    s.WeldLoad.Placed = kTrue;
    return s;
}

// Exact equality on every stored field: a round trip must not change even one bit of a float.
void ExpectSameDrawing(const LayoutState& a, const LayoutState& b) {
    EXPECT_EQ(a.Lines, b.Lines);
    EXPECT_EQ(a.Dimensions, b.Dimensions);
    EXPECT_EQ(a.WeldLoad, b.WeldLoad);
    EXPECT_EQ(a.LineCounter, b.LineCounter);
    EXPECT_EQ(a.UnitScale, b.UnitScale);
    EXPECT_EQ(a.ZoomFactor, b.ZoomFactor);
    EXPECT_EQ(a.OriginX, b.OriginX);
    EXPECT_EQ(a.OriginY, b.OriginY);
}

class TempFolder {
public:
    // mkdtemp replaces the XXXXXX in the buffer in place and creates the folder; the name is
    // copied into path_ before the local buffer goes away.
    TempFolder() {
        char tmpl[] = "/tmp/orv-layoutfile-XXXXXX";
        path_ = ::mkdtemp(tmpl);
    }
    ~TempFolder() {
        // The error_code overload keeps the destructor from throwing when removal fails.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

Bytes ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses keep the declaration from parsing as a function; a file that cannot be
    // opened yields no bytes.
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
void WriteBytes(const std::string& path, const Bytes& b) {
    // trunc makes the written bytes the file's whole content, even over a longer file.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

}  // namespace

TEST(LayoutFile, HandMadeFixtureReadsFieldByFieldAndWritesBackByteForByte) {
    const Bytes fixture = OneLineFixture();
    ASSERT_EQ(fixture.size(), 197u);
    WeldDoc doc;
    IoError error;
    // Decoding must succeed, and the message is printed if it does not.
    ASSERT_TRUE(DecodeWeldDoc(fixture, doc, error)) << error.MessageText();
    EXPECT_EQ(doc.UnitScale, 1.0);
    EXPECT_EQ(doc.OriginY, -5.0);
    EXPECT_EQ(doc.OriginX, 0.0);
    ASSERT_EQ(doc.Lines.size(), 1u);
    EXPECT_EQ(doc.Lines[0].StartPt, (BoardPoint{1, 4, kFalse}));
    EXPECT_EQ(doc.Lines[0].EndPt, (BoardPoint{3, 4, kFalse}));
    EXPECT_EQ(doc.Lines[0].LineID, "Line Number 1");
    EXPECT_EQ(doc.Lines[0].Exists, kTrue);
    EXPECT_EQ(doc.Lines[0].Length, 2.0);
    ASSERT_EQ(doc.Dimensions.size(), 1u);
    EXPECT_EQ(doc.Dimensions[0].Position, (BoardPoint{2, 3.5f, kFalse}));
    EXPECT_EQ(doc.Dimensions[0].Orientation, 1);
    EXPECT_EQ(doc.Dimensions[0].Value, 2.0);
    EXPECT_EQ(doc.LineCounter, 1);
    EXPECT_EQ(doc.Load.Side, 1);
    EXPECT_EQ(doc.Load.Position, (BoardPoint{6, 4, kFalse}));
    EXPECT_EQ(doc.Load.Angle, 30.0);
    EXPECT_EQ(doc.Load.Eccentricity, 1.5);
    EXPECT_EQ(doc.Load.Placed, kTrue);

    LayoutState layout;
    // ApplyWeldDoc narrows the document's doubles to the layout's floats; -5.0 survives exactly as
    // -5.0f.
    ApplyWeldDoc(doc, layout);
    EXPECT_EQ(layout.OriginY, -5.0f);
    Bytes again;
    // Re-encoding must reproduce all 197 bytes, including the ff ff flags and the EndPt-first
    // order.
    ASSERT_TRUE(EncodeWeldDoc(layout, again, error));
    EXPECT_EQ(again, fixture);
}

TEST(LayoutFile, EmptyDrawingIs184BytesWithOneBlankElementPerList) {
    // A default LayoutState still encodes UnitScale and ZoomFactor as 1, and each list holds one
    // all-zero element: 32 + 10 + 44 + 10 + 56 + 2 + 30 = 184 bytes.
    LayoutState blank;
    blank.OriginY = -5.0f;
    Bytes bytes;
    IoError error;
    ASSERT_TRUE(EncodeWeldDoc(blank, bytes, error));
    ASSERT_EQ(bytes.size(), 184u);
    Bytes expected;
    F64(expected, 1.0);
    F64(expected, 1.0);
    F64(expected, -5.0);
    F64(expected, 0.0);
    // The comma operator chains the three header writes: dims 1, count 1, lower bound 0.
    I16(expected, 1), I32(expected, 1), I32(expected, 0);
    // Three 10-byte points, two 2-byte flags and a LineID length of 0, followed by no characters.
    expected.insert(expected.end(), 30 + 6, 0);  // three points, Exists, Selected, LineID length 0
    F64(expected, 0.0);
    I16(expected, 1), I32(expected, 1), I32(expected, 0);
    // One blank 56-byte dimension, the 2-byte LineCounter and the 30-byte load.
    expected.insert(expected.end(), 56 + 2 + 30, 0);
    EXPECT_EQ(bytes, expected);
}

TEST(LayoutFile, SaveAndLoadRoundTripTheWholeDrawing) {
    TempFolder dir;
    const std::string path = dir.File("plate.wld");
    LayoutState saved = SomeDrawing();
    saved.Lines[0].Selected = kTrue;
    ASSERT_TRUE(SaveWeldFile(saved, path).ok());
    LayoutState loaded;
    ASSERT_TRUE(LoadWeldFile(loaded, path).ok());
    ExpectSameDrawing(loaded, saved);
    // Each LineID is its length followed by its bytes.
    const Bytes bytes = ReadBytes(path);
    ASSERT_GT(bytes.size(), 80u);
    // The first line starts at 42, and its LineID length sits 34 bytes in, after three points and
    // two flags; the 13 characters of "Line Number 7" follow at 78 through 90.
    EXPECT_EQ(bytes[42 + 34], 13);
    EXPECT_EQ(std::string(bytes.begin() + 42 + 36, bytes.begin() + 42 + 49), "Line Number 7");
}

TEST(LayoutFile, SavingOverALongerFileLeavesNoTrailingBytes) {
    TempFolder dir;
    const std::string path = dir.File("plate.wld");
    // 4000 bytes of 0xAB: any byte beyond the new 184 that survives the save would show in the
    // size.
    WriteBytes(path, Bytes(4000, 0xAB));
    LayoutState blank;
    ASSERT_TRUE(SaveWeldFile(blank, path).ok());
    EXPECT_EQ(ReadBytes(path).size(), 184u);
}

TEST(LayoutFile, AFailedSaveLeavesTheOldFileByteIdentical) {
    TempFolder dir;
    const std::string path = dir.File("plate.wld");
    const Bytes old = OneLineFixture();
    WriteBytes(path, old);
    // With the file read-only, the save is expected to fail with EACCES, with a message beginning
    // "Error No. ", and the old bytes must remain.
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    const IoError error = SaveWeldFile(SomeDrawing(), path);
    EXPECT_FALSE(error.ok());
    EXPECT_EQ(error.number, EACCES);
    EXPECT_EQ(error.MessageText().rfind("Error No. ", 0), 0u) << error.MessageText();
    EXPECT_EQ(ReadBytes(path), old);
    // A folder that does not exist.
    EXPECT_FALSE(SaveWeldFile(SomeDrawing(), dir.File("missing/plate.wld")).ok());
    // No temporary file is left behind.
    int entries = 0;
    // Only plate.wld may remain in the folder; any leftover temporary file would raise the count.
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.File(""))) ++entries;
    EXPECT_EQ(entries, 1);
}

// Every corrupted file is refused and leaves the drawing exactly as it was.
TEST(LayoutFile, CorruptFilesAreRefusedAndChangeNothing) {
    const Bytes good = OneLineFixture();
    // Offsets in the fixture.
    constexpr std::size_t kLinesCount = 34, kLinesLower = 38, kLinesDims = 32, kIdLength = 42 + 34;
    constexpr std::size_t kDimsCount = 0x63 + 2, kZoom = 8, kSide = 0xA7, kStartX = 42 + 10;
    constexpr std::size_t kEccentricity = 0xBB, kDimValue = 153;
    // with overwrites bytes at an offset and keeps the file's size, while cut keeps only a prefix.
    auto with = [&](std::size_t at, const Bytes& patch) {
        Bytes b = good;
        std::copy(patch.begin(), patch.end(), b.begin() + static_cast<std::ptrdiff_t>(at));
        return b;
    };
    auto i16 = [](int v) { Bytes b; I16(b, v); return b; };
    auto i32 = [](std::int64_t v) { Bytes b; I32(b, v); return b; };
    auto f64 = [](double v) { Bytes b; F64(b, v); return b; };
    auto f32 = [](float v) { Bytes b; F32(b, v); return b; };
    auto cut = [&](std::size_t n) { return Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n)); };
    struct Case {
        const char* name;
        Bytes bytes;
    };
    // The cases cover truncation at each section, header counts and bounds out of range, and zero
    // or non-finite values. They also cover finite values that break once narrowed or transformed;
    // for example, 1e-300 is a positive double but narrows to 0 as a float zoom.
    const Case cases[] = {
        {"empty file", {}},
        {"cut in the transform", cut(20)},
        {"cut after the transform", cut(32)},
        {"cut in the lines header", cut(40)},
        {"cut in a line", cut(42)},
        {"cut in a LineID", cut(85)},
        {"cut in the dimensions", cut(150)},
        {"cut in the load", cut(183)},
        {"cut one byte short", cut(196)},
        {"line count 0", with(kLinesCount, i32(0))},
        {"line count 0x7FFFFFFF", with(kLinesCount, i32(0x7FFFFFFF))},
        {"line count negative", with(kLinesCount, i32(-1))},
        {"line count 2 with bytes for one", with(kLinesCount, i32(2))},
        {"dimension count 0", with(kDimsCount, i32(0))},
        {"dimension count 0x7FFFFFFF", with(kDimsCount, i32(0x7FFFFFFF))},
        {"lines with two dimensions", with(kLinesDims, i16(2))},
        {"lower bound 1", with(kLinesLower, i32(1))},
        {"LineID length past the end", with(kIdLength, i16(0xFFFF))},
        {"ZoomFactor NaN", with(kZoom, f64(std::numeric_limits<double>::quiet_NaN()))},
        {"ZoomFactor 0", with(kZoom, f64(0.0))},
        {"ZoomFactor negative", with(kZoom, f64(-1.0))},
        {"ZoomFactor beyond a 32-bit float", with(kZoom, f64(1e300))},
        {"ZoomFactor that narrows to 0", with(kZoom, f64(1e-300))},
        {"UnitScale infinite", with(0, f64(std::numeric_limits<double>::infinity()))},
        {"a point NaN", with(kStartX, f32(std::numeric_limits<float>::quiet_NaN()))},
        {"a point infinite", with(kStartX, f32(std::numeric_limits<float>::infinity()))},
        {"load side 7", with(kSide, i16(7))},
        {"load angle NaN", with(0xB3, f64(std::numeric_limits<double>::quiet_NaN()))},
        // Finite board coordinates that the stored zoom or origin puts beyond the drawing's range.
        {"ZoomFactor 1E-37: world coordinates beyond 32 bits", with(kZoom, f64(1e-37))},
        {"ZoomFactor 1E-31: world coordinates beyond the range", with(kZoom, f64(1e-31))},
        {"OriginX -3E38", with(24, f64(-3e38))},
        // Values no drawing holds.
        {"a point at 3E38", with(kStartX, f32(3e38f))},
        {"eccentricity 1E300 ft", with(kEccentricity, f64(1e300))},
        {"eccentricity -1E29 ft", with(kEccentricity, f64(-1e29))},
        {"dimension value 1E300", with(kDimValue, f64(1e300))},
    };
    TempFolder dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WeldDoc doc;
        IoError error;
        // A refusal must also leave doc.Lines empty, so no partly read list is kept.
        EXPECT_FALSE(DecodeWeldDoc(c.bytes, doc, error));
        EXPECT_FALSE(error.ok());
        EXPECT_TRUE(doc.Lines.empty());

        const std::string path = dir.File("bad.wld");
        WriteBytes(path, c.bytes);
        // LoadWeldFile must change no field of a drawing unlike the file when it refuses the file.
        LayoutState layout = SomeDrawing();
        const LayoutState before = layout;
        EXPECT_FALSE(LoadWeldFile(layout, path).ok());
        ExpectSameDrawing(layout, before);
        // An unreadable file is never deleted.
        EXPECT_EQ(ReadBytes(path), c.bytes);
    }
}

TEST(LayoutFile, TrailingBytesAreIgnoredAndFlagsReadAsTrue) {
    Bytes b = OneLineFixture();
    // Exists is at 42 + 30 = 0x48; the value 1 instead of ff ff must still read as kTrue.
    b[0x48] = 0x01;  // Exists written as 1 by some other program
    b[0x49] = 0x00;
    // Five bytes after the 197-byte record must not disturb decoding, and the load at the record's
    // end still reads 1.5.
    b.insert(b.end(), {1, 2, 3, 4, 5});
    WeldDoc doc;
    IoError error;
    ASSERT_TRUE(DecodeWeldDoc(b, doc, error)) << error.MessageText();
    EXPECT_EQ(doc.Lines[0].Exists, kTrue);
    EXPECT_EQ(doc.Load.Eccentricity, 1.5);
}

// The drawing's range is 1E30 inches: values up to it load, so that what follows (zooming, drawing,
// the segments handed to the solver) stays finite, and the document writes back the same.
TEST(LayoutFile, ValuesAtTheEdgeOfTheRangeLoad) {
    Bytes b = OneLineFixture();
    auto put = [&b](std::size_t at, const Bytes& v) { std::copy(v.begin(), v.end(), b.begin() + static_cast<std::ptrdiff_t>(at)); };
    Bytes ecc, point, value;
    // -8.3e28 ft times 12 is -9.96e29 in, just inside the 1e30 range; the point 9.9e29 and the
    // dimension value 1e30 sit at the same edge.
    F64(ecc, -8.3e28);  // feet: 9.96E29 inches
    F32(point, 9.9e29f);
    F64(value, 1e30);
    put(0xBB, ecc);
    put(42 + 10, point);
    put(153, value);
    WeldDoc doc;
    IoError error;
    ASSERT_TRUE(DecodeWeldDoc(b, doc, error)) << error.MessageText();
    EXPECT_EQ(doc.Load.Eccentricity, -8.3e28);
    EXPECT_EQ(doc.Lines[0].StartPt.X, 9.9e29f);
    LayoutState layout;
    ApplyWeldDoc(doc, layout);
    Bytes again;
    ASSERT_TRUE(EncodeWeldDoc(layout, again, error));
    // Re-encoding must give back exactly the patched bytes.
    EXPECT_EQ(again, b);
}

// What the editor can make it can reopen: lines moved to the edge of the drawing's range (9E29 in each
// way, under a zoomed and shifted view) and the largest eccentricity the box takes save and load back.
TEST(LayoutFile, ADrawingAtTheEdgeOfTheRangeSavesAndReopens) {
    LayoutState saved = SomeDrawing();
    // Converts world inches to board coordinates through SomeDrawing's zoom and origin, so that
    // lines can be placed at ±9e29 world inches.
    auto board = [&saved](double wx, double wy) {
        return BoardPoint{WorldToScreenX(saved, wx), WorldToScreenY(saved, wy), kFalse};
    };
    const BoardPoint a = board(-9e29, 9e29), b = board(9e29, -9e29);
    saved.Lines = {Line(a.X, a.Y, b.X, b.Y, "Line Number 1"), Line(0, 0, 1, 0, "Line Number 2")};
    saved.Lines[1].Selected = kTrue;
    // The selected second line moves by the vector from world (0,0) to (-9e29,-9e29); its start,
    // checked below, ends up near world -9e29.
    MoveSelectedLines(saved, board(0, 0), board(-9e29, -9e29), saved.Lines);
    // One step further is refused, so the drawing can never be made to hold more.
    EXPECT_THROW(MoveSelectedLines(saved, board(0, 0), board(-2e29, 0), saved.Lines), NumericError);
    // The largest eccentricity in feet, at the limit, negated.
    saved.WeldLoad.Eccentricity = -kMaxWorldInches / 12.0;
    TempFolder dir;
    const std::string path = dir.File("edge.wld");
    ASSERT_TRUE(SaveWeldFile(saved, path).ok());
    LayoutState loaded;
    ASSERT_TRUE(LoadWeldFile(loaded, path).ok());
    ExpectSameDrawing(loaded, saved);
    // The tolerance is 1e23 because a float holds about seven digits: 1.2e-7 times 9e29 is about
    // 1e23.
    EXPECT_NEAR(ScreenToWorldX(loaded, loaded.Lines[1].StartPt.X), -9e29, 1e23);
}

// Only the record is read: a document followed by a gigabyte of other bytes opens within a few megabytes.
TEST(LayoutFile, BytesAfterTheRecordAreNeverRead) {
    // The 64 MiB address-space limit below cannot hold under AddressSanitizer.
    if (test::kUnderAddressSanitizer) GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit";
    TempFolder dir;
    const std::string path = dir.File("plate.wld");
    ASSERT_TRUE(test::WriteSparseFile(path, OneLineFixture(), test::kOneGigabyte));
    // Runs in a child process so that the address-space limit binds only there. Exit code 2 means
    // the limit could not be set, 1 a failed load or wrong LineID, and 0 success.
    const test::ChildEnd end = test::RunInChild([&] {
        if (!test::LimitAddressSpace(64ull << 20)) return 2;
        LayoutState layout;
        return LoadWeldFile(layout, path).ok() && layout.Lines[0].LineID == "Line Number 1" ? 0 : 1;
    });
    ASSERT_TRUE(end.exited) << "ended by signal " << end.signal;
    EXPECT_EQ(end.code, 0);
}

// The document saver is the shared one: it saves through a link and refuses a pipe.
TEST(LayoutFile, SavesThroughALinkAndRefusesAPipe) {
    TempFolder dir;
    const std::string real = dir.File("real.wld"), link = dir.File("link.wld"), pipe = dir.File("pipe.wld");
    WriteBytes(real, Bytes(10, 1));
    // Saving through the link must leave the link in place and write to its target, which is then
    // loaded directly.
    std::filesystem::create_symlink(real, link);
    ASSERT_TRUE(SaveWeldFile(SomeDrawing(), link).ok());
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    LayoutState loaded;
    ASSERT_TRUE(LoadWeldFile(loaded, real).ok());
    ExpectSameDrawing(loaded, SomeDrawing());
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // A FIFO is refused with EINVAL and stays a FIFO.
    EXPECT_EQ(SaveWeldFile(SomeDrawing(), pipe).number, EINVAL);
    EXPECT_TRUE(std::filesystem::is_fifo(pipe));
}

TEST(LayoutFile, MissingFileIsAnErrorAndChangesNothing) {
    TempFolder dir;
    LayoutState layout = SomeDrawing();
    const LayoutState before = layout;
    EXPECT_FALSE(LoadWeldFile(layout, dir.File("nothing.wld")).ok());
    ExpectSameDrawing(layout, before);
}

TEST(LayoutFile, NamesAndTitles) {
    // The title is the part after the last slash or backslash, or the whole string if there is
    // none.
    EXPECT_EQ(FileTitle("C:\\Work\\Plate.wld"), "Plate.wld");
    EXPECT_EQ(FileTitle("/home/user/work/plate.wld"), "plate.wld");
    EXPECT_EQ(FileTitle("Plate.wld"), "Plate.wld");
    // Only a bare UnNamed.wld counts as untitled, in any case; a folder in front, a different
    // extension or an empty string does not.
    for (const char* untitled : {"UnNamed.wld", "unnamed.WLD", "UNNAMED.WLD"}) EXPECT_TRUE(IsUntitledName(untitled));
    for (const char* titled : {"/home/u/UnNamed.wld", "UnNamed.wl", ""}) EXPECT_FALSE(IsUntitledName(titled));
    // .wld is appended only when the last component has no extension: an existing .wld in any case
    // and a .txt are kept, and the dot in the folder v1.2 does not count.
    EXPECT_EQ(WithDocumentExtension("/tmp/plate"), "/tmp/plate.wld");
    EXPECT_EQ(WithDocumentExtension("/tmp/plate.wld"), "/tmp/plate.wld");
    EXPECT_EQ(WithDocumentExtension("/tmp/plate.WLD"), "/tmp/plate.WLD");
    EXPECT_EQ(WithDocumentExtension("/tmp/v1.2/plate"), "/tmp/v1.2/plate.wld");
    EXPECT_EQ(WithDocumentExtension("/tmp/plate.txt"), "/tmp/plate.txt");
}

TEST(LayoutFile, ChangeTestSeesMovedPointsLoadAndCounterButNotSelection) {
    LayoutState s = SomeDrawing();
    s.Lines.push_back(Line(4, 4, 5, 4, "Line Number 9"));
    Dimension d;
    d.P1 = {1, 1, kFalse};
    d.P2 = {1, 2, kFalse};
    d.Exists = kTrue;
    s.Dimensions = {d};
    // TakeSnapshots records the state, and DrawingModified compares against that record; it takes
    // only the state, so the record travels with each copy made below.
    TakeSnapshots(s);
    EXPECT_FALSE(DrawingModified(s));

    struct Case {
        const char* name;
        std::function<void(LayoutState&)> change;
        bool modified;
    };
    // Moved geometry, a new line, load, counter and a broken zoom count as changes; selection,
    // LineID, Length and a dimension's Value alone do not.
    const Case cases[] = {
        {"one line of several moved", [](LayoutState& x) { x.Lines[1].EndPt.X += 0.5f; }, true},
        {"a midpoint moved", [](LayoutState& x) { x.Lines[0].MidPt.Y += 0.1f; }, true},
        {"second point of a dimension moved in Y", [](LayoutState& x) { x.Dimensions[0].P2.Y += 0.25f; }, true},
        {"dimension orientation", [](LayoutState& x) { x.Dimensions[0].Orientation = 2; }, true},
        {"a line added", [](LayoutState& x) { x.Lines.push_back(Line(0, 0, 1, 1)); }, true},
        {"load eccentricity", [](LayoutState& x) { x.WeldLoad.Eccentricity = 2.0; }, true},
        {"load side", [](LayoutState& x) { x.WeldLoad.Side = 1; }, true},
        {"line counter", [](LayoutState& x) { x.LineCounter += 1; }, true},
        {"selection only", [](LayoutState& x) { x.Lines[0].Selected = kTrue; }, false},
        {"LineID and Length only", [](LayoutState& x) { x.Lines[0].LineID = "x"; x.Lines[0].Length = 99; }, false},
        {"dimension value only", [](LayoutState& x) { x.Dimensions[0].Value = 5; }, false},
        {"a broken transform", [](LayoutState& x) { x.ZoomFactor = 0.0f; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case changes its own copy of s, so every case is judged against the same snapshot.
        LayoutState changed = s;
        c.change(changed);
        EXPECT_EQ(DrawingModified(changed), c.modified);
    }
}

TEST(LayoutFile, ListsOfDifferentLengthsAlwaysDiffer) {
    LayoutState view;
    const std::vector<WeldLine> one = {Line(1, 1, 2, 1)};
    const std::vector<WeldLine> two = {Line(1, 1, 2, 1), Line(1, 1, 2, 1)};
    // Lists of different lengths differ even when the shorter one equals the longer one's start;
    // identical lists do not.
    EXPECT_TRUE(LinesDiffer(view, one, two));
    EXPECT_FALSE(LinesDiffer(view, one, one));
    EXPECT_TRUE(DimensionsDiffer(view, std::vector<Dimension>(1), std::vector<Dimension>(2)));
}

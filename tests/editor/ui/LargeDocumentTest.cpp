// A document of the largest size the format holds: the window opens it, snaps to its crossings and
// zooms it in bounded memory and time. 32,767 lines as a grid of crossing lines have 268 million
// crossings; a program that listed them would need gigabytes.
#include "editor/LayoutFile.h"
#include "support/EditorWindowTest.h"

#include <QPushButton>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <string>

using orv::BoardPoint;
using orv::WeldLine;
using orv::test::MakeLine;

namespace {

// The peak resident memory of this process in kilobytes since the last ResetPeak.
long PeakKb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Starts the peak over at the present use (Linux 4.0 and later). False where that is not possible:
// the peak then covers the whole process, which the bound must still hold.
bool ResetPeak() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.flush();
    return static_cast<bool>(clear);
}

class LargeDocumentTest : public orv::test::EditorWindowTest {};

}  // namespace

TEST_F(LargeDocumentTest, TheLargestGridOpensSnapsAndZoomsInBoundedMemory) {
    // 16,384 vertical and 16,383 horizontal lines over the board, 0.0004 and 0.0003 apart.
    QTemporaryDir dir;
    const std::string path = dir.filePath("grid.wld").toStdString();
    {
        orv::LayoutState doc;
        doc.Lines.clear();
        for (int i = 0; i < orv::kMaxListElements; ++i) {
            const float v = static_cast<float>(i / 2);
            WeldLine l = i % 2 ? MakeLine(0.2f, 0.1f + v * 0.0003f, 6.8f, 0.1f + v * 0.0003f)
                               : MakeLine(0.1f + v * 0.0004f, 0.1f, 0.1f + v * 0.0004f, 5.0f);
            l.LineID = "Line Number " + std::to_string(i + 1);
            doc.Lines.push_back(l);
        }
        doc.LineCounter = orv::kMaxListElements;
        ASSERT_TRUE(orv::editor::SaveWeldFile(doc, path).ok());
    }

    const bool fromNow = ResetPeak();
    const long before = PeakKb();
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(frm->OpenAndShowData(QString::fromStdString(path)));
    const double openSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_EQ(layout.Lines.size(), static_cast<std::size_t>(orv::kMaxListElements));

    // The Intersection snap finds a crossing near the pointer: where a vertical line of the document
    // meets a horizontal one.
    const std::optional<BoardPoint> crossing = IntersectionSnapAt(2.1, 2.5);
    ASSERT_TRUE(crossing);
    EXPECT_LE(std::hypot(crossing->X - 2.1, crossing->Y - 2.5), 0.1 + 1 / 96.0);
    const auto vertical = static_cast<std::size_t>(std::lround((crossing->X - 0.1) / 0.0004)) * 2;
    const auto horizontal = static_cast<std::size_t>(std::lround((crossing->Y - 0.1) / 0.0003)) * 2 + 1;
    EXPECT_EQ(crossing->X, layout.Lines.at(vertical).StartPt.X);
    EXPECT_EQ(crossing->Y, layout.Lines.at(horizontal).StartPt.Y);
    frm->Controls().ZoomExtentButton->click();
    EXPECT_TRUE(IntersectionSnapAt(3, 3));
    const double totalSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    const long grownMb = (PeakKb() - (fromNow ? before : 0)) / 1024;
    RecordProperty("open_ms", static_cast<int>(openSeconds * 1000));
    RecordProperty("peak_growth_mb", static_cast<int>(grownMb));
    // The lines, their copy for the change test and the index take a few tens of megabytes.
    EXPECT_LT(grownMb, fromNow ? 150 : 400) << "open " << openSeconds << " s";
    // Seconds on a slow machine, where a list of the crossings took minutes.
    EXPECT_LT(totalSeconds, 10.0);
}

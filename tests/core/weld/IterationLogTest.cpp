/*
 * Tests the iteration log through a fake clock and a text view that behaves like a caret-based
 * text box. The fixture calls RunStarted in SetUp, so every test begins a run at clock time 1000
 * and moves the clock by hand. The tests check entry layout, scaling of the shown center, clearing
 * of the box every ten seconds with a counted note, the elapsed-time caption, and the two free
 * formatting helpers.
 */
#include "core/weld/IterationLog.h"

#include <gtest/gtest.h>

namespace {

struct FakeClock : orv::LogClock {
    // Elapsed time is measured from the value `now` holds when RunStarted is called, so only
    // differences matter.
    long long now = 1000;
    long long NowSeconds() override { return now; }
};

// A text box with a caret, as the window's log box behaves.
struct TextView : orv::LogView {
    std::string text, caption;
    std::size_t caret = 0;
    std::string Text() const override { return text; }
    void SetText(const std::string& t) override {
        text = t;
        // SetText puts the caret back at 0, so text inserted afterwards lands at the front unless
        // the caret is first moved to the end.
        caret = 0;
    }
    void MoveCaretToEnd() override { caret = text.size(); }
    void InsertAtCaret(const std::string& t) override {
        text.insert(caret, t);
        caret += t.size();
    }
    void SetElapsedCaption(const std::string& c) override { caption = c; }
};

struct IterationLogTest : ::testing::Test {
    FakeClock clock;
    TextView view;
    orv::IterationLog log{clock, view};
    void SetUp() override { log.RunStarted(); }
};

TEST_F(IterationLogTest, FirstEntryOfAnEmptyBoxHasNoLeadingBlankLine) {
    log.ShowIteration(0.0, 1.5, -0.25, 1.0, true);
    EXPECT_EQ(view.text,
              "Iterating Instantaneous Center:\r\n"
              " : xRo  =  1.500000000\r\n"
              " : yRo  = -0.250000000");
    EXPECT_EQ(view.caption, "Iteration Elapsed Time  \xC2\xBB   00h:00m:00s ");
}

TEST_F(IterationLogTest, ScaleDividesTheShownCenterAndEntriesAreSeparatedByAnEmptyLine) {
    log.ShowIteration(0.0, 1.5, -0.25, 1.0, true);
    // A scale of 2 divides the shown center: 1.5 / 2 = 0.75 and -0.25 / 2 = -0.125.
    log.ShowIteration(0.0, 1.5, -0.25, 2.0, true);
    EXPECT_EQ(view.text,
              "Iterating Instantaneous Center:\r\n : xRo  =  1.500000000\r\n : yRo  = -0.250000000\r\n\r\n"
              "Iterating Instantaneous Center:\r\n : xRo  =  0.750000000\r\n : yRo  = -0.125000000");
}

TEST_F(IterationLogTest, WithoutCoordinatesTheCalculationIsSkipped) {
    // Existing blank text is kept but counts as empty, so the entry gets no separating empty line.
    view.text = "   ";  // blanks only still count as empty
    log.ShowIteration(0.0, 0.0, 0.0, 1.0, false);
    EXPECT_EQ(view.text,
              "   Iterating Instantaneous Center:\r\n"
              " : xRo  = [Calculation skipped]\r\n"
              " : yRo  = [Calculation skipped]");
}

TEST_F(IterationLogTest, ClearsEveryTenSecondsAndCountsTheClearings) {
    const std::string note1 =
        "**Previous Iteration DELETED...[1]\r\n[Iteration Display is cleared every\r\n10 sec to maintain "
        "iteration speed]";
    const long long start = clock.now;
    // Over seconds 0 to 25, the box is replaced by note [1] plus the new entry at t = 10. It still
    // starts with [1] at t = 19 and switches to [2] at t = 20, giving two clearings in all.
    for (int t = 0; t <= 25; ++t) {
        clock.now = start + t;
        log.ShowIteration(0.0, 2.0, 3.0, 1.0, true);
        if (t == 10) {
            EXPECT_EQ(view.text, note1 +
                                     "\r\n\r\nIterating Instantaneous Center:\r\n : xRo  =  2.000000000\r\n"
                                     " : yRo  =  3.000000000");
        }
        if (t == 19) {
            EXPECT_EQ(view.text.rfind("**Previous Iteration DELETED...[1]", 0), 0u);
        }
        if (t == 20) {
            EXPECT_EQ(view.text.rfind("**Previous Iteration DELETED...[2]\r\n", 0), 0u);
        }
    }
    EXPECT_EQ(log.ClearCount, 2);
    EXPECT_EQ(log.ElapsedSeconds, 25.0);
    EXPECT_EQ(view.caption, "Iteration Elapsed Time  \xC2\xBB   00h:00m:25s ");

    // A new run starts its clock and count afresh.
    log.RunStarted();
    // After the new RunStarted, nine seconds show as 09s and the clearing count is back to 0.
    clock.now += 9;
    log.ShowIteration(0.0, 2.0, 3.0, 1.0, true);
    EXPECT_EQ(log.ClearCount, 0);
    EXPECT_EQ(view.caption, "Iteration Elapsed Time  \xC2\xBB   00h:00m:09s ");
}

TEST(FormatElapsed, HoursMinutesSeconds) {
    const struct {
        double seconds;
        const char* text;
    } cases[] = {
        {0, "00h:00m:00s "},       {59, "00h:00m:59s "},        {60, "00h:01m:00s "},
        {3725, "01h:02m:05s "},    {360000, "100h:00m:00s "},   {86399, "23h:59m:59s "},
    };
    // Hours do not wrap at 24: 360000 s gives 100h.
    for (const auto& c : cases) EXPECT_EQ(orv::FormatElapsed(c.seconds), c.text) << c.seconds;
}

TEST(FormatLogCoordinate, SignColumnAndNineDecimals) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0.0, " 0.000000000"},       {-0.0, " 0.000000000"},        {1.5, " 1.500000000"},
        {-0.25, "-0.250000000"},     {123.4567890126, " 123.456789013"}, {-2e-10, "-0.000000000"},
    };
    // -0.0 takes the blank sign column, but -2e-10 keeps its minus sign even though it rounds to
    // zero.
    for (const auto& c : cases) EXPECT_EQ(orv::FormatLogCoordinate(c.value), c.text) << c.value;
}

}  // namespace

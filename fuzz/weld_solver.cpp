// The weld solver on arbitrary groups and loads: a few segments, the eccentricity, the load's angle, the
// electrode strength, the weld size, the log's scale and the strip length, decoded from the bytes. Every run
// must end with a finite strength (0 when it failed), a finite center, and a log without an infinity or NaN;
// a run stopped part way and resumed must end too. Each run is bounded: at most 20,000 strips and 300
// iterations (the program allows 2,000,000 and 10,000; the bounds differ only in size).
//
// Bytes: [segments % 5 + 5 * strip length index] [stop after this many iterations % 32, 0: never], then the
// segments' ends x1 y1 x2 y2 each, then e, angle, FEXX, w, scale. A value is one byte v - 64 for v < 128, a
// 32-bit little-endian integer / 1024 after a byte 128-254, or a raw little-endian double after 255. Values
// past the end of the data take the defaults 0, 0, 70, 0.25, 1.
#include "core/weld/IterationLog.h"
#include "core/weld/WeldSolver.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool More() const { return pos_ < size_; }
    std::uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
    double Value(double fallback) {
        if (!More()) return fallback;
        const std::uint8_t kind = Byte();
        if (kind < 128) return static_cast<double>(kind) - 64.0;
        if (kind < 255) {
            std::uint32_t u = 0;
            for (int i = 0; i < 4; ++i) u |= static_cast<std::uint32_t>(Byte()) << (8 * i);
            return static_cast<double>(static_cast<std::int32_t>(u)) / 1024.0;
        }
        std::uint64_t u = 0;
        for (int i = 0; i < 8; ++i) u |= static_cast<std::uint64_t>(Byte()) << (8 * i);
        double v;
        std::memcpy(&v, &u, sizeof v);
        return v;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_, pos_ = 0;
};

struct StringView : orv::LogView {
    std::string text, caption;
    std::string Text() const override { return text; }
    void SetText(const std::string& t) override { text = t; }
    void MoveCaretToEnd() override {}
    void InsertAtCaret(const std::string& t) override {
        text += t;
        if (text.size() > 100000) text.erase(0, text.size() - 1000);  // keep the fuzzer's memory flat
    }
    void SetElapsedCaption(const std::string& c) override { caption = c; }
};

struct FixedClock : orv::LogClock {
    long long NowSeconds() override { return 0; }
};

// Checks every reported center before the log formats it.
struct CheckedLog : orv::IterationSink {
    orv::IterationSink& log;
    explicit CheckedLog(orv::IterationSink& l) : log(l) {}
    void RunStarted() override { log.RunStarted(); }
    void ShowIteration(double angleDeg, double x, double y, double scale, bool showCoords) override {
        if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(x / scale) || !std::isfinite(y / scale))
            std::abort();
        log.ShowIteration(angleDeg, x, y, scale, showCoords);
    }
};

bool ShowsNonFinite(const std::string& s) {
    for (const char* bad : {"inf", "nan", "Inf", "NaN"})
        if (s.find(bad) != std::string::npos) return true;
    return false;
}

void CheckResult(const orv::SolveResult& r) {
    if (!std::isfinite(r.P) || r.P < 0.0 || !std::isfinite(r.X) || !std::isfinite(r.Y)) std::abort();
    if (r.Outcome == orv::SolveOutcome::Failed && r.P != 0.0) std::abort();
    if (r.TooLarge && r.Outcome != orv::SolveOutcome::Failed) std::abort();
    if (r.Iterations < 0 || r.Iterations > 300) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Bytes in(data, size);
    const std::uint8_t head = in.Byte();
    const int count = head % 5;
    static const int stripLengths[] = {4, 8, 16, 32, 64};
    const int stripsPerInch = stripLengths[(head / 5) % 5];
    const int stopAfter = in.Byte() % 32;
    std::vector<orv::WeldSegment> segments;
    for (int i = 0; i < count; ++i) {
        orv::WeldSegment s;
        s.P1.X = in.Value(0.0);
        s.P1.Y = in.Value(0.0);
        s.P2.X = in.Value(0.0);
        s.P2.Y = in.Value(0.0);
        segments.push_back(s);
    }
    const double e = in.Value(0.0), angle = in.Value(0.0), fexx = in.Value(70.0), w = in.Value(0.25);
    const double scale = in.Value(1.0);

    FixedClock clock;
    StringView view;
    orv::IterationLog log(clock, view);
    CheckedLog checked(log);
    orv::WeldSolverState state;
    state.StopFlag = false;
    state.DisplayTarget = 0;
    state.StripsPerInch = stripsPerInch;
    state.MaxStrips = 20000;
    state.MaxIterations = 300;
    long yields = 0;
    orv::SolverHooks hooks{&checked, [&] {
                               if (stopAfter > 0 && ++yields == stopAfter) state.StopFlag = true;
                           }};
    const orv::SolveResult first = orv::SolveICR(segments, e, angle, fexx, w, scale, state, hooks);
    CheckResult(first);
    if (first.Outcome == orv::SolveOutcome::Stopped) {
        state.StopFlag = false;
        state.ResumeFlag = true;
        hooks.Yield = nullptr;
        CheckResult(orv::SolveICR(segments, e, angle, fexx, w, scale, state, hooks));
    }
    if (ShowsNonFinite(view.text) || ShowsNonFinite(view.caption)) std::abort();
    return 0;
}

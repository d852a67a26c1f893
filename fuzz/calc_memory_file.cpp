// The calculator's register file "CalcMem.mem" on arbitrary bytes, from a path as the calculator loads it:
// - the registers read are exactly the file's records up to the first that cannot be read whole or holds
//   a value that is not finite (an independent walk over the bytes says which), the rest are empty; a
//   failure is reported with a message, and the decoder over the bytes leaves its registers as they were;
// - accepted registers write back bit for bit: written and read again, the same values (bits) and
//   descriptions, and the same bytes when written again; a file in the writer's form is its own bytes;
// - the reader takes memory within a small multiple of the file, whatever follows the 100 records;
// - what the calculator does next stays finite: each register recalled to the display shows a number.
#include "calculator/CalcDataFiles.h"
#include "calculator/CalcEngine.h"
#include "core/shared/NumberText.h"
#include "support/FuzzSupport.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// The records the file holds whole, walked here without the reader under test.
struct Walk {
    std::size_t records = 0;
    std::size_t bytes = 0;  // where the records read end
};
Walk WalkRecords(const std::uint8_t* data, std::size_t size) {
    Walk w;
    while (w.records < 100) {
        if (size - w.bytes < 10) break;
        double v;
        std::memcpy(&v, data + w.bytes, 8);
        const std::size_t length = data[w.bytes + 8] | data[w.bytes + 9] << 8;
        if (size - w.bytes - 10 < length || !std::isfinite(v)) break;
        w.bytes += 10 + length;
        ++w.records;
    }
    return w;
}

// The register list answering with one register, as the dialog's choice does.
class Chooser : public orv::CalcMemoryDialog {
public:
    int choice = 0;
    void Show(orv::CalcVariables& vars) override { vars.MemChoice = choice; }
};

bool ShowsANumber(const std::string& text) {
    return !text.empty() && text.find("NaN") == std::string::npos && text.find("Infinity") == std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    orv::fuzz::Begin("calc_memory_file");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& path = orv::fuzz::WriteScratch(data, size);
    orv::MemoryRegisterArray regs{};
    regs[50] = {7.0, "sentinel"};
    orv::fuzz::MemoryProbe probe;
    probe.Start();
    const orv::CalcFileStatus status = orv::LoadMemoryFile(regs, path);
    // Descriptions grow at most threefold from the code page to UTF-8; the 100 registers are fixed.
    orv::fuzz::CheckMemory(probe.Peak(), size, 8.0, 256 * 1024);

    const Walk walk = WalkRecords(data, size);
    const bool whole = size == 0 || walk.records == 100;
    if (status.ok != whole) std::abort();
    if (!status.ok && (!status.showMessage || status.message.rfind("Error No. ", 0) != 0)) std::abort();
    // Kept: the records read, bit for bit; the rest empty.
    std::size_t at = 0;
    for (std::size_t i = 0; i < 100; ++i) {
        const orv::MemRegister& reg = regs[i];
        if (i < walk.records) {
            double v;
            std::memcpy(&v, data + at, 8);
            const std::size_t length = data[at + 8] | data[at + 9] << 8;
            const std::string description =
                orv::Cp1252ToUtf8(std::string_view(reinterpret_cast<const char*>(data + at + 10), length));
            if (!orv::fuzz::SameBits(reg.Value, v) || reg.Description != description) std::abort();
            at += 10 + length;
        } else if (!orv::fuzz::SameBits(reg.Value, 0.0) || !reg.Description.empty()) {
            std::abort();
        }
    }

    // The decoder over the bytes agrees, and leaves its registers alone when it refuses.
    orv::MemoryRegisterArray decoded{};
    decoded[50] = {7.0, "sentinel"};
    orv::IoError error;
    const bool ok = orv::DecodeMemoryFile({data, size}, decoded, error);
    if (size > 0 && ok != status.ok) std::abort();
    if (!ok && (decoded[50].Value != 7.0 || decoded[50].Description != "sentinel")) std::abort();

    // Written, read and written again: the same bits and bytes.
    std::vector<std::uint8_t> bytes;
    orv::EncodeMemoryFile(regs, bytes);
    orv::MemoryRegisterArray again{};
    if (!orv::DecodeMemoryFile(bytes, again, error)) std::abort();
    for (std::size_t i = 0; i < 100; ++i)
        if (!orv::fuzz::SameBits(again[i].Value, regs[i].Value) || again[i].Description != regs[i].Description)
            std::abort();
    std::vector<std::uint8_t> twice;
    orv::EncodeMemoryFile(again, twice);
    if (twice != bytes) std::abort();
    // An accepted file writes back as its own 100 records, byte for byte (every code-page byte survives).
    if (status.ok && size > 0 && (walk.bytes != bytes.size() || !std::equal(bytes.begin(), bytes.end(), data)))
        std::abort();

    // Each register recalled to the display (Kout) shows a number, or the calculator's own error for
    // one beyond its display's range.
    orv::CalcVariables vars;
    vars.MemoryRegisters = regs;
    orv::CalcEngine engine(vars);
    Chooser chooser;
    engine.SetMemoryDialog(&chooser);
    // (Registers after those read are empty: one of them stands for all.)
    for (std::size_t i = 0; i <= std::min<std::size_t>(walk.records, 99); ++i) {
        if (!ShowsANumber(orv::NumberText(regs[i].Value))) std::abort();
        chooser.choice = static_cast<int>(i);
        engine.ProcessKey("AC");
        engine.ProcessKey("ko");
        const std::string& shown = engine.Display().DisplayBox;
        if (shown.find("NaN") != std::string::npos || shown == "Infinity" || shown == "-Infinity" || shown.empty())
            std::abort();
    }
    return 0;
}

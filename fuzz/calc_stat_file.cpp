// The calculator's statistics file "SdfInput.sdf" on arbitrary bytes, from a path as the calculator
// loads it:
// - a refused file leaves the data as they were and is reported with a message;
// - accepted data write back bit for bit: written and read again the same values (bits), and written
//   again the same bytes; a file in the writer's form (tagged doubles) is its own bytes;
// - the reader takes memory within a small multiple of the file, whatever follows the value;
// - what the calculator does next stays finite: the data window's text of each value is a number, and
//   every statistic shows a number or the calculator's own error, never NaN.
#include "calculator/CalcDataFiles.h"
#include "calculator/CalcEngine.h"
#include "core/shared/NumberText.h"
#include "support/FuzzSupport.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

bool ShowsANumber(const std::string& text) {
    return !text.empty() && text.find("NaN") == std::string::npos && text != "Infinity" && text != "-Infinity";
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    orv::fuzz::Begin("calc_stat_file");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& path = orv::fuzz::WriteScratch(data, size);
    std::vector<double> values{3.0};
    bool emptied = true;
    orv::fuzz::MemoryProbe probe;
    probe.Start();
    const orv::CalcFileStatus status = orv::LoadDataFile(values, emptied, path);
    // An element takes at least 4 bytes in the file and one double in memory.
    orv::fuzz::CheckMemory(probe.Peak(), size, 2.0, 256 * 1024);

    std::vector<double> decoded{3.0};
    bool decodedEmptied = true;
    orv::IoError error;
    const bool ok = orv::DecodeDataFile({data, size}, decoded, decodedEmptied, error);
    if (!status.ok) {
        if (ok || values != std::vector<double>{3.0} || !emptied || !status.showMessage ||
            status.message.rfind("Error No. ", 0) != 0)
            std::abort();
        if (decoded != std::vector<double>{3.0} || !decodedEmptied) std::abort();
        return 0;
    }
    if (size > 0 && (!ok || decoded.size() != values.size() || decodedEmptied != emptied)) std::abort();
    for (double v : values)
        if (!std::isfinite(v)) std::abort();

    // Written, read and written again: the same bits and bytes.
    std::vector<std::uint8_t> bytes;
    orv::EncodeDataFile(values, emptied, bytes);
    std::vector<double> again;
    bool againEmptied = false;
    if (!orv::DecodeDataFile(bytes, again, againEmptied, error) || again.size() != values.size() ||
        againEmptied != (values.empty() && emptied))
        std::abort();
    for (std::size_t i = 0; i < values.size(); ++i)
        if (!orv::fuzz::SameBits(again[i], values[i])) std::abort();
    std::vector<std::uint8_t> twice;
    orv::EncodeDataFile(again, againEmptied, twice);
    if (twice != bytes) std::abort();
    // A list of tagged doubles (the writer's form) writes back as the file's own bytes.
    if (size >= 12 && data[0] == 0x0C && data[1] == 0x20) {
        bool allDoubles = size >= bytes.size();
        for (std::size_t k = 12; allDoubles && k + 10 <= bytes.size(); k += 10)
            allDoubles = data[k] == 5 && data[k + 1] == 0;
        if (allDoubles && !std::equal(bytes.begin(), bytes.end(), data)) std::abort();
    }

    // The data window shows each value; every statistic shows a number or the calculator's own error.
    for (double v : values)
        if (!ShowsANumber(orv::NumberText(v))) std::abort();
    orv::CalcVariables vars;
    vars.StatData = values;
    vars.StatDataEmptied = emptied;
    orv::CalcEngine engine(vars);
    for (const char* key : {"dtn", "dts", "sqr1", "sqr2", "ave", "strd0", "strd1"}) {
        engine.ProcessKey("AC");
        engine.ProcessKey(key);
        if (!ShowsANumber(engine.Display().DisplayBox)) std::abort();
    }
    return 0;
}

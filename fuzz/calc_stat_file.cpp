// The calculator's statistics file decoder on arbitrary bytes: no crash, no allocation beyond what
// the bytes can describe, nothing changed when it refuses, and an accepted file writes back to one
// that reads as the same data.
#include "calculator/CalcDataFiles.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<double> values{3.0};
    bool emptied = true;
    orv::IoError error;
    if (!orv::DecodeDataFile({data, size}, values, emptied, error)) {
        if (values != std::vector<double>{3.0} || !emptied) std::abort();
        return 0;
    }
    for (double v : values)
        if (!std::isfinite(v)) std::abort();
    std::vector<std::uint8_t> bytes;
    orv::EncodeDataFile(values, emptied, bytes);
    std::vector<double> again;
    bool againEmptied = false;
    if (!orv::DecodeDataFile(bytes, again, againEmptied, error)) std::abort();
    if (again != values || againEmptied != (values.empty() && emptied)) std::abort();
    return 0;
}

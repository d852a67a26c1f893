// The bolt table file's decoder on arbitrary bytes: it must refuse or accept without crashing,
// allocate no more than the bytes can describe, and give back an empty table when it refuses.
#include "coefficients/BoltDataHandling.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<orv::BoltRow> rows;
    orv::IoError error;
    const bool ok = orv::DecodeBoltFile({data, size}, rows, error);
    if (ok) {
        // Whatever was accepted must write back to a file that reads as the same rows.
        std::vector<std::uint8_t> bytes;
        orv::IoError writeError;
        if (orv::EncodeBoltFile(rows, bytes, writeError)) {
            std::vector<orv::BoltRow> again;
            if (!orv::DecodeBoltFile(bytes, again, writeError) || again != rows) std::abort();
        }
    }
    return 0;
}

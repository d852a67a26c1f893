// The bolt table file's reader on arbitrary bytes, from a path as the window reads it:
// - a refused file leaves the table exactly as it was (and asks for its message);
// - accepted rows write back bit for bit: written and read again they are the same rows, and written
//   again the same bytes; a file in the writer's own form reads back to its own bytes;
// - the reader takes memory within a small multiple of the file;
// - what the window does next stays sound: every row lands on a row number the table can hold, and
//   each text reads as a finite leading number or none.
#include "coefficients/BoltDataHandling.h"
#include "core/shared/NumberText.h"
#include "support/FuzzSupport.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

const std::vector<orv::BoltRow> kSentinel = {{7, "3", "2", "3.000  ", "3.000  ", "6.000  ", "0.000  ", "", ""}};

std::vector<std::uint8_t> Encode(const std::vector<orv::BoltRow>& rows) {
    std::vector<std::uint8_t> bytes;
    orv::IoError error;
    if (!orv::EncodeBoltFile(rows, bytes, error)) std::abort();
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    orv::fuzz::Begin("bolt_file");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& path = orv::fuzz::WriteScratch(data, size);
    std::vector<orv::BoltRow> rows = kSentinel;
    bool noData = false;
    orv::fuzz::MemoryProbe probe;
    probe.Start();
    const orv::BoltFileStatus status = orv::ReadBoltFile(rows, path, noData);
    // A row takes at least 18 bytes in the file and one BoltRow (eight texts) in memory.
    orv::fuzz::CheckMemory(probe.Peak(), size, 1.0 + sizeof(orv::BoltRow) / 18.0, 256 * 1024);

    std::vector<orv::BoltRow> decoded;
    orv::IoError error;
    const bool ok = orv::DecodeBoltFile({data, size}, decoded, error);
    if (!status.ok || noData) {
        // Refused, empty or without rows: the table stays as it was.
        if (rows != kSentinel) std::abort();
        if (!status.ok && (ok || !status.showMessage || status.message.rfind("Error No. ", 0) != 0)) std::abort();
        if (status.ok && ok && !decoded.empty()) std::abort();
        return 0;
    }
    if (!ok || decoded != rows) std::abort();
    for (const orv::BoltRow& row : rows) {
        if (row.RowNumber < 1 || row.RowNumber > orv::kMaxBoltRowNumber) std::abort();
        for (const std::string* text : {&row.VerticalRows, &row.HorizontalRows, &row.VerticalSpacing,
                                        &row.HorizontalSpacing, &row.Eccentricity, &row.LoadAngle})
            if (!std::isfinite(orv::ReadLeadingNumber(*text).value)) std::abort();
    }

    // Written, read and written again: the same rows and the same bytes.
    const std::vector<std::uint8_t> bytes = Encode(rows);
    std::vector<orv::BoltRow> again;
    if (!orv::DecodeBoltFile(bytes, again, error) || again != rows || Encode(again) != bytes) std::abort();
    // A file in the writer's form (no passed-over rows, lower bound 0, nothing after the rows) is its bytes.
    if (size == bytes.size() && !std::equal(bytes.begin(), bytes.end(), data)) {
        const bool lowerBoundZero = size >= 10 && data[6] == 0 && data[7] == 0 && data[8] == 0 && data[9] == 0;
        if (lowerBoundZero && rows.size() == static_cast<std::size_t>(data[2] | data[3] << 8 | data[4] << 16))
            std::abort();
    }
    return 0;
}

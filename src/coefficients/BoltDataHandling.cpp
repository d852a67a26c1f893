#include "coefficients/BoltDataHandling.h"

#include <array>

#include "core/shared/CodePage.h"

namespace orv {

std::vector<BoltRow> BoltData;

namespace {

// The smallest row: its number and eight empty texts.
constexpr std::size_t kMinRowBytes = 2 + 8 * 2;

std::array<std::string*, 8> Texts(BoltRow& r) {
    return {&r.VerticalRows, &r.HorizontalRows, &r.VerticalSpacing, &r.HorizontalSpacing,
            &r.Eccentricity, &r.LoadAngle,      &r.CoefficientC,    &r.CoefficientCPrime};
}

std::array<const std::string*, 8> Texts(const BoltRow& r) {
    return {&r.VerticalRows, &r.HorizontalRows, &r.VerticalSpacing, &r.HorizontalSpacing,
            &r.Eccentricity, &r.LoadAngle,      &r.CoefficientC,    &r.CoefficientCPrime};
}

IoError OverflowError() { return {IoErrorKind::BadFormat, 6, "Overflow"}; }

BoltFileStatus Failure(const IoError& error, bool show) {
    BoltFileStatus s;
    s.ok = false;
    s.error = error;
    s.showMessage = show;
    if (show) s.message = error.MessageText();
    return s;
}

}  // namespace

bool EncodeBoltFile(const std::vector<BoltRow>& rows, std::vector<std::uint8_t>& bytes, IoError& error) {
    if (rows.size() > static_cast<std::size_t>(INT32_MAX)) {
        error = OverflowError();
        return false;
    }
    RecordWriter w;
    w.WriteArrayHeader(static_cast<std::int32_t>(rows.size()), 0);
    for (const auto& row : rows) {
        if (row.RowNumber < 1 || row.RowNumber > kMaxBoltRowNumber) {
            error = OverflowError();
            return false;
        }
        w.WriteInt16(static_cast<std::int16_t>(row.RowNumber));
        for (const std::string* text : Texts(row))
            if (!w.WriteString(Utf8ToCp1252(*text))) {
                error = OverflowError();
                return false;
            }
    }
    bytes = w.Take();
    return true;
}

namespace {

bool DecodeBoltFile(RecordReader& r, std::vector<BoltRow>& rows, IoError& error) {
    std::int16_t dims = 0;
    std::int32_t count = 0, lowerBound = 0;
    // The lower bound is not used: rows are placed by their own numbers.
    r.ReadInt16(dims);
    r.ReadInt32(count);
    r.ReadInt32(lowerBound);
    if (!r.Failed() && (dims != 1 || count < 0)) r.Fail(IoError::BadFormatError());
    // A count that the remaining bytes cannot hold is a file cut short (or a damaged count): the
    // rows would run past its end, so it is reported as such before anything is allocated.
    if (!r.Failed() && static_cast<std::uint64_t>(count) > r.Remaining() / kMinRowBytes) r.Fail(IoError::PastEndError());
    std::vector<BoltRow> parsed;
    // The count is bounded by the bytes now, so room for every row costs a fixed multiple of the file.
    if (!r.Failed()) parsed.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count && !r.Failed(); ++i) {
        BoltRow row;
        std::int16_t number = 0;
        r.ReadInt16(number);
        for (std::string* text : Texts(row)) {
            std::string bytes;
            if (r.ReadString(bytes)) *text = Cp1252ToUtf8(bytes);
        }
        if (r.Failed()) break;
        // Row 0 would land on the table's header and a negative one outside it: such a row is
        // passed over, and the valid rows around it still load.
        if (number < 1) continue;
        row.RowNumber = number;
        parsed.push_back(std::move(row));
    }
    if (r.Failed()) {
        error = r.Error();
        return false;
    }
    // Bytes after the last row are not read.
    rows = std::move(parsed);
    return true;
}

}  // namespace

bool DecodeBoltFile(std::span<const std::uint8_t> bytes, std::vector<BoltRow>& rows, IoError& error) {
    RecordReader r(bytes);
    return DecodeBoltFile(r, rows, error);
}

BoltFileStatus ReadBoltFile(std::vector<BoltRow>& dest, const std::string& path, bool& noData) {
    noData = true;
    // After a failed save the rows the program holds are newer than the file.
    if (IsSaveOutstanding(path)) {
        noData = dest.empty();
        return {};
    }
    InputFile file;
    std::string message;
    const IoError err = OpenDataFile(file, path, message);
    // No file yet: the table simply starts empty.
    if (IsMissingFile(err)) return {};
    if (!err.ok()) {
        BoltFileStatus status = Failure(err, true);
        status.message = message;
        return status;
    }
    if (file.Size() == 0) {
        NoteLoaded(path);
        return {};
    }

    RecordReader r(file);
    std::vector<BoltRow> rows;
    IoError decodeError;
    if (!DecodeBoltFile(r, rows, decodeError)) {
        // The damaged file is kept before the next save replaces it, and the message says so.
        BoltFileStatus status = Failure(decodeError, true);
        status.message = NoteFailedLoad(path, decodeError);
        return status;
    }
    NoteLoaded(path);
    if (rows.empty()) return {};
    dest = std::move(rows);
    noData = false;
    return {};
}

BoltFileStatus WriteBoltFile(const std::vector<BoltRow>& source, const std::string& path) {
    std::vector<std::uint8_t> bytes;
    IoError err;
    if (!EncodeBoltFile(source, bytes, err)) return Failure(err, true);
    err = WriteDataFile(path, bytes);
    if (!err.ok()) return Failure(err, true);
    return {};
}

BoltFileStatus RemoveBoltFile(const std::string& path) {
    const IoError err = RemoveDataFile(path);
    if (!err.ok()) return Failure(err, true);
    return {};
}

}  // namespace orv

#include "calculator/CalcDataFiles.h"

#include <cmath>

#include "core/shared/NumberText.h"

namespace orv {

namespace {

CalcFileStatus Failure(const IoError& error) {
    CalcFileStatus status;
    status.ok = false;
    status.error = error;
    // A damaged count or length reads as a lack of memory, about which the calculator says nothing.
    status.showMessage = error.kind != IoErrorKind::OutOfMemory;
    status.message = error.MessageText();
    return status;
}

// A file that could not be opened, with the message OpenDataFile gives.
CalcFileStatus OpenFailure(const IoError& error, const std::string& message) {
    CalcFileStatus status = Failure(error);
    status.message = message;
    return status;
}

// A file that is there but cannot be read whole: it is kept before the next save over it, and the
// message (shown whatever the error) says so.
CalcFileStatus DamagedFileFailure(const std::string& path, const IoError& error) {
    CalcFileStatus status = Failure(error);
    status.showMessage = true;
    status.message = NoteFailedLoad(path, error);
    return status;
}

constexpr std::uint16_t kTagEmpty = 0;
constexpr std::uint16_t kTagInt16 = 2;
constexpr std::uint16_t kTagInt32 = 3;
constexpr std::uint16_t kTagFloat = 4;
constexpr std::uint16_t kTagDouble = 5;
constexpr std::uint16_t kTagText = 8;
constexpr std::uint16_t kTagArrayOfTagged = 8204;

// Smallest element of a list in the file: a tag and a 16-bit integer or an empty text.
constexpr std::size_t kMinElementBytes = 4;

bool ReadElement(RecordReader& r, double& value) {
    std::uint16_t tag = 0;
    if (!r.ReadUInt16(tag)) return false;
    switch (tag) {
        case kTagInt16: {
            std::int16_t v = 0;
            if (!r.ReadInt16(v)) return false;
            value = v;
            return true;
        }
        case kTagInt32: {
            std::int32_t v = 0;
            if (!r.ReadInt32(v)) return false;
            value = v;
            return true;
        }
        case kTagFloat: {
            float v = 0;
            if (!r.ReadFloat(v)) return false;
            value = v;
            break;
        }
        case kTagDouble:
            if (!r.ReadDouble(value)) return false;
            break;
        case kTagText: {
            std::string text;
            if (!r.ReadString(text)) return false;
            const LeadingNumberRead read = ReadLeadingNumber(text);
            value = read.overflow ? 0.0 : read.value;  // a text that is not a number counts as 0
            return true;
        }
        default:
            r.Fail(IoError::BadFormatError());
            return false;
    }
    if (!std::isfinite(value)) {
        r.Fail(IoError::BadFormatError());
        return false;
    }
    return true;
}

}  // namespace

// ---- "CalcMem.mem" -----------------------------------------------------------------------------

void EncodeMemoryFile(const MemoryRegisterArray& registers, std::vector<std::uint8_t>& bytes) {
    RecordWriter w;
    for (const MemRegister& reg : registers) {
        // A stored value is always finite; should one not be, the file keeps it as empty.
        w.WriteDouble(std::isfinite(reg.Value) ? reg.Value : 0.0);
        std::string description = Utf8ToCp1252(reg.Description);
        if (description.size() > kMaxDescriptionBytes) description.resize(kMaxDescriptionBytes);
        w.WriteString(description);
    }
    bytes = w.Take();
}

namespace {

// Reads the records in order into registers (which start empty) up to the first one that cannot be read
// whole or holds a value that is not finite; returns how many were read. The reader then says why.
std::size_t ReadMemoryRecords(RecordReader& r, MemoryRegisterArray& registers) {
    std::size_t read = 0;
    for (MemRegister& reg : registers) {
        double value = 0.0;
        if (!r.ReadDouble(value)) break;
        std::uint16_t length = 0;
        if (!r.ReadUInt16(length)) break;
        // A length beyond the bytes that remain is a damaged length, not a short file.
        if (!r.CheckCount(length, 1)) break;
        std::vector<std::uint8_t> raw;
        if (!r.ReadBytes(length, raw)) break;
        if (!std::isfinite(value)) {
            r.Fail(IoError::BadFormatError());
            break;
        }
        reg.Value = value;
        reg.Description = Cp1252ToUtf8(std::string_view(reinterpret_cast<const char*>(raw.data()), raw.size()));
        ++read;
    }
    return read;
}

}  // namespace

bool DecodeMemoryFile(std::span<const std::uint8_t> bytes, MemoryRegisterArray& registers, IoError& error) {
    RecordReader r(bytes);
    MemoryRegisterArray parsed{};
    ReadMemoryRecords(r, parsed);
    if (r.Failed()) {
        error = r.Error();
        return false;
    }
    registers = std::move(parsed);
    return true;
}

CalcFileStatus LoadMemoryFile(MemoryRegisterArray& registers, const std::string& path) {
    // After a failed save what the calculator holds is newer than the file.
    if (IsSaveOutstanding(path)) return {};
    InputFile file;
    std::string message;
    const IoError err = OpenDataFile(file, path, message);
    if (IsMissingFile(err) || (err.ok() && file.Size() == 0)) {
        registers = MemoryRegisterArray{};
        if (err.ok()) NoteLoaded(path);
        return {};
    }
    if (!err.ok()) return OpenFailure(err, message);
    // Only the 100 records are read, whatever follows them.
    RecordReader r(file);
    MemoryRegisterArray parsed{};
    ReadMemoryRecords(r, parsed);
    if (r.Failed()) {
        // The registers read before the failure are kept, the rest are empty; the file itself is kept
        // as "<name>.damaged" before the next save over it, and the message says so.
        registers = std::move(parsed);
        return DamagedFileFailure(path, r.Error());
    }
    NoteLoaded(path);
    registers = std::move(parsed);
    return {};
}

namespace {

// A save that failed is told with the file and what becomes of its data: the calculator keeps them for
// the rest of the run (no loader reads the older file over them) and its next closing saves again.
CalcFileStatus SaveFailure(const IoError& error, const std::string& path, std::string_view data) {
    CalcFileStatus status = Failure(error);
    status.message += "\n\n" + path + " was not saved. " + std::string(data) +
                      " stay as you left them until the program ends (the calculator opened again shows them),"
                      " and the next Close tries again.";
    return status;
}

}  // namespace

CalcFileStatus SaveMemoryFile(const MemoryRegisterArray& registers, const std::string& path) {
    std::vector<std::uint8_t> bytes;
    EncodeMemoryFile(registers, bytes);
    const IoError err = WriteDataFile(path, bytes);
    if (!err.ok()) return SaveFailure(err, path, "The memory registers");
    return {};
}

// ---- "SdfInput.sdf" ----------------------------------------------------------------------------

StatDataForm FormOfStatData(const std::vector<double>& data, bool emptied) {
    if (!data.empty()) return StatDataForm::List;
    return emptied ? StatDataForm::EmptyText : StatDataForm::Unset;
}

void EncodeDataFile(const std::vector<double>& data, bool emptied, std::vector<std::uint8_t>& bytes) {
    RecordWriter w;
    switch (FormOfStatData(data, emptied)) {
        case StatDataForm::Unset:
            w.WriteUInt16(kTagEmpty);
            break;
        case StatDataForm::EmptyText:
            w.WriteUInt16(kTagText);
            w.WriteUInt16(0);
            break;
        case StatDataForm::List:
            w.WriteUInt16(kTagArrayOfTagged);
            w.WriteArrayHeader(static_cast<std::int32_t>(data.size()), 0);
            for (double v : data) {
                w.WriteUInt16(kTagDouble);
                w.WriteDouble(std::isfinite(v) ? v : 0.0);
            }
            break;
    }
    bytes = w.Take();
}

namespace {

bool DecodeDataFile(RecordReader& r, std::vector<double>& data, bool& emptied, IoError& error) {
    std::uint16_t tag = 0;
    std::vector<double> parsed;
    bool parsedEmptied = false;
    if (r.ReadUInt16(tag)) {
        if (tag == kTagEmpty) {
            // no data ever entered
        } else if (tag == kTagText) {
            // A text is no list: no data, whatever it says.
            std::string text;
            if (r.ReadString(text)) parsedEmptied = true;
        } else if (tag == kTagArrayOfTagged) {
            std::int32_t count = 0;
            std::int32_t lowerBound = 0;
            if (r.ReadArrayHeader(count, lowerBound, kMinElementBytes)) {
                if (lowerBound != 0 || count == 0) {
                    r.Fail(IoError::BadFormatError());
                } else {
                    parsed.reserve(static_cast<std::size_t>(count));
                    for (std::int32_t k = 0; k < count; ++k) {
                        double value = 0.0;
                        if (!ReadElement(r, value)) break;
                        parsed.push_back(value);
                    }
                }
            }
        } else {
            r.Fail(IoError::BadFormatError());
        }
    }
    if (r.Failed()) {
        error = r.Error();
        return false;
    }
    data = std::move(parsed);
    emptied = parsedEmptied;
    return true;
}

}  // namespace

bool DecodeDataFile(std::span<const std::uint8_t> bytes, std::vector<double>& data, bool& emptied, IoError& error) {
    RecordReader r(bytes);
    return DecodeDataFile(r, data, emptied, error);
}

CalcFileStatus LoadDataFile(std::vector<double>& data, bool& emptied, const std::string& path) {
    // After a failed save what the calculator holds is newer than the file.
    if (IsSaveOutstanding(path)) return {};
    InputFile file;
    std::string message;
    const IoError err = OpenDataFile(file, path, message);
    if (IsMissingFile(err) || (err.ok() && file.Size() == 0)) {
        data.clear();
        emptied = false;
        if (err.ok()) NoteLoaded(path);
        return {};
    }
    if (!err.ok()) return OpenFailure(err, message);
    RecordReader r(file);
    IoError decodeError;
    if (!DecodeDataFile(r, data, emptied, decodeError)) return DamagedFileFailure(path, decodeError);
    NoteLoaded(path);
    return {};
}

CalcFileStatus SaveDataFile(const std::vector<double>& data, bool emptied, const std::string& path) {
    std::vector<std::uint8_t> bytes;
    EncodeDataFile(data, emptied, bytes);
    const IoError err = WriteDataFile(path, bytes);
    if (!err.ok()) return SaveFailure(err, path, "The statistics data");
    return {};
}

}  // namespace orv

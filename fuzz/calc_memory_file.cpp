// The calculator's register file decoder on arbitrary bytes: it must refuse or accept without
// crashing, allocate no more than the bytes can describe, leave the registers alone when it refuses,
// and whatever it accepts must write back to a file that reads as the same registers.
#include "calculator/CalcDataFiles.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    orv::MemoryRegisterArray regs{};
    regs[50] = {7.0, "sentinel"};
    orv::IoError error;
    if (!orv::DecodeMemoryFile({data, size}, regs, error)) {
        if (regs[50].Value != 7.0 || regs[50].Description != "sentinel") std::abort();
        return 0;
    }
    std::vector<std::uint8_t> bytes;
    orv::EncodeMemoryFile(regs, bytes);
    orv::MemoryRegisterArray again{};
    if (!orv::DecodeMemoryFile(bytes, again, error)) std::abort();
    for (std::size_t i = 0; i < regs.size(); ++i)
        if (again[i].Value != regs[i].Value || again[i].Description != regs[i].Description) std::abort();
    return 0;
}

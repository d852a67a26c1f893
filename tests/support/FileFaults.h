#pragma once
// Helpers for tests that make file faults real: a forked child (for process-wide limits and signals a
// test must not leave behind), an address-space limit, large sparse files, and an ordinary user for
// permission faults.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace orv::test {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kUnderAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kUnderAddressSanitizer = true;
#else
inline constexpr bool kUnderAddressSanitizer = false;
#endif
#else
inline constexpr bool kUnderAddressSanitizer = false;
#endif

// What became of a child: its exit code, or the signal that ended it.
struct ChildEnd {
    bool exited = false;
    int code = -1;
    int signal = 0;
};

// Runs body in a forked child, which exits with body's result (the child never returns into the test).
inline ChildEnd RunInChild(const std::function<int()>& body) {
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(body());
    ChildEnd end;
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return end;
    if (WIFEXITED(status)) {
        end.exited = true;
        end.code = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        end.signal = WTERMSIG(status);
    }
    return end;
}

// Limits the address space of the calling process to what it maps now plus extra bytes.
inline bool LimitAddressSpace(std::uint64_t extra) {
    std::ifstream statm("/proc/self/statm");
    std::uint64_t pages = 0;
    if (!(statm >> pages)) return false;
    const std::uint64_t now = pages * static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
    struct rlimit lim {};
    lim.rlim_cur = lim.rlim_max = now + extra;
    return ::setrlimit(RLIMIT_AS, &lim) == 0;
}

// Writes head at the start of path and makes the file size bytes long; the rest is a hole (zeros) that
// costs no disk space.
inline bool WriteSparseFile(const std::string& path, const std::vector<std::uint8_t>& head, std::uint64_t size) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return false;
    bool ok = ::write(fd, head.data(), head.size()) == static_cast<ssize_t>(head.size()) &&
              ::ftruncate(fd, static_cast<off_t>(size)) == 0;
    return ::close(fd) == 0 && ok;
}

inline constexpr std::uint64_t kOneGigabyte = 1ull << 30;

// Permission faults need an ordinary user: root reads and writes files whatever their mode says. While
// an AsOrdinaryUser lives, a test run by root acts as the user nobody (effective user and group 65534,
// no supplementary groups) and is root again at its end; a test run by an ordinary user stays itself.
// When the switch is refused (no right to change the user), ok() is false and the test skips.
class AsOrdinaryUser {
public:
    static constexpr uid_t kNobody = 65534;

    AsOrdinaryUser() {
        if (::geteuid() != 0) {
            ok_ = true;
            return;
        }
        const int n = ::getgroups(0, nullptr);
        groups_.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
        if (n > 0 && ::getgroups(n, groups_.data()) != n) return;
        const gid_t nobodyGroup = kNobody;
        if (::setgroups(1, &nobodyGroup) != 0) return;
        switched_ = true;  // from here on the destructor gives everything back
        ok_ = ::setegid(kNobody) == 0 && ::seteuid(kNobody) == 0;
    }
    ~AsOrdinaryUser() {
        if (!switched_) return;
        if (::seteuid(0) != 0 || ::setegid(0) != 0 ||
            ::setgroups(groups_.size(), groups_.empty() ? nullptr : groups_.data()) != 0)
            std::abort();  // the rest of the run must not go on as the wrong user
    }
    AsOrdinaryUser(const AsOrdinaryUser&) = delete;
    AsOrdinaryUser& operator=(const AsOrdinaryUser&) = delete;

    bool ok() const { return ok_; }

    // Gives a folder and everything in it to the user an AsOrdinaryUser acts as (called before it is
    // made; nothing to do for a test run by an ordinary user).
    static bool GiveFolder(const std::string& path) {
        if (::geteuid() != 0) return true;
        if (::chown(path.c_str(), kNobody, kNobody) != 0) return false;
        std::error_code ec;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(path, ec))
            if (::lchown(entry.path().c_str(), kNobody, kNobody) != 0) return false;
        return !ec;
    }

private:
    bool ok_ = false;
    bool switched_ = false;
    std::vector<gid_t> groups_;
};

inline constexpr const char* kNoOrdinaryUser =
    "permission faults need an ordinary user, and this run (as root) may not act as the user nobody";

}  // namespace orv::test

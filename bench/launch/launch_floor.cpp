// The floor of the launch benchmark (bench/launch.sh): the least a launch can do, in one plain
// process. It reads the files the launch reads, writes the bytes the launch writes the same
// safe way (a temporary in the file's folder, written, flushed to disk, renamed over the file,
// the folder flushed) and starts the same program with the same arguments in the same folder,
// in a session of its own, without waiting for it. The plan comes from a manifest of tab-separated lines:
//     read <file>   write <file> <file holding the bytes>   dir <folder>   program <file>   arg <text>
// It prints the moment it began (CLOCK_MONOTONIC, nanoseconds); the game records the moment it
// started.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

bool ReadAll(const std::string& path, std::string& bytes)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    bytes.clear();
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0) {
            ::close(fd);
            return n == 0;
        }
        bytes.append(buffer, std::size_t(n));
    }
}

bool WriteSafely(const std::string& path, const std::string& bytes)
{
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
    std::string temporary = folder + "/.floor-XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    bool ok = ::fchmod(fd, 0644) == 0 && ::write(fd, bytes.data(), bytes.size()) == ssize_t(bytes.size())
              && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok) {
        ::unlink(temporary.c_str());
        return false;
    }
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ok = dir >= 0 && ::fsync(dir) == 0;
    if (dir >= 0)
        ::close(dir);
    return ok;
}

long long Now()
{
    timespec now;
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return (long long)now.tv_sec * 1000000000LL + now.tv_nsec;
}

} // namespace

int main(int argc, char** argv)
{
    const long long begun = Now();
    if (argc != 2) {
        std::fprintf(stderr, "usage: launch_floor MANIFEST\n");
        return 2;
    }
    std::string manifest;
    if (!ReadAll(argv[1], manifest)) {
        std::fprintf(stderr, "launch_floor: can't read %s\n", argv[1]);
        return 1;
    }
    std::string dir, program, bytes, scratch;
    std::vector<std::string> args;
    std::size_t at = 0;
    while (at < manifest.size()) {
        std::size_t end = manifest.find('\n', at);
        if (end == std::string::npos)
            end = manifest.size();
        const std::string line = manifest.substr(at, end - at);
        at = end + 1;
        const std::size_t tab = line.find('\t');
        if (tab == std::string::npos)
            continue;
        const std::string what = line.substr(0, tab), rest = line.substr(tab + 1);
        if (what == "read") {
            if (!ReadAll(rest, scratch))
                std::fprintf(stderr, "launch_floor: can't read %s\n", rest.c_str());
        } else if (what == "write") {
            const std::size_t second = rest.find('\t');
            if (second == std::string::npos || !ReadAll(rest.substr(second + 1), bytes)
                || !WriteSafely(rest.substr(0, second), bytes)) {
                std::fprintf(stderr, "launch_floor: can't write %s\n", rest.c_str());
                return 1;
            }
        } else if (what == "dir") {
            dir = rest;
        } else if (what == "program") {
            program = rest;
        } else if (what == "arg") {
            args.push_back(rest);
        }
    }
    std::vector<char*> list{program.data()};
    for (std::string& a : args)
        list.push_back(a.data());
    list.push_back(nullptr);
    // Started as a launcher has to start the game: in a session of its own, so the game outlives
    // the terminal and the launcher.
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    posix_spawnattr_t attributes;
    ::posix_spawnattr_init(&attributes);
    ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    pid_t child = 0;
    const int failed = ::posix_spawn(&child, program.c_str(), &actions, &attributes, list.data(), environ);
    ::posix_spawnattr_destroy(&attributes);
    ::posix_spawn_file_actions_destroy(&actions);
    if (failed) {
        std::fprintf(stderr, "launch_floor: can't start %s: %s\n", program.c_str(), std::strerror(failed));
        return 1;
    }
    std::printf("%lld\n", begun);
    return 0;
}

// The game of the launch benchmark (bench/launch.sh): its first instruction reads the clock, so
// the time a launch takes ends where the game's own code begins. It then records that time, its
// working folder and its arguments in the file QORVANE_LAUNCH_STAMP names (written to a
// temporary and renamed, so a reader never sees half of it) and ends. Built static: no dynamic
// loader runs before main, for Qorvane's launch and its floor alike.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    const char* stamp = getenv("QORVANE_LAUNCH_STAMP");
    if (!stamp)
        return 0;
    char temporary[4096];
    snprintf(temporary, sizeof temporary, "%s.part", stamp);
    FILE* out = fopen(temporary, "w");
    if (!out)
        return 1;
    char cwd[4096];
    if (!getcwd(cwd, sizeof cwd))
        strcpy(cwd, "?");
    fprintf(out, "%lld\n%s\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec, cwd);
    for (int i = 1; i < argc; ++i)
        fprintf(out, "%s\n", argv[i]);
    fclose(out);
    return rename(temporary, stamp) == 0 ? 0 : 1;
}

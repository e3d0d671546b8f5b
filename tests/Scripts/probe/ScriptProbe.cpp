// Stands in for a render-event script: records what it was started with.
// Usage: script_probe OUTPUT [--exit=N] [--signal] [--sleep=MS] [more arguments...]
// OUTPUT gets "argc N", one "arg I:<text>" line per argument and one "env:<NAME=value>" line per
// environment entry, in the order the program received them.

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <unistd.h>

extern char** environ;

int main(int argc, char** argv)
{
    if (argc < 2)
        return 100;
    FILE* out = std::fopen(argv[1], "w");
    if (!out)
        return 101;
    std::fprintf(out, "argc %d\n", argc);
    for (int i = 0; i < argc; ++i)
        std::fprintf(out, "arg %d:%s\n", i, argv[i]);
    for (char** e = environ; e && *e; ++e)
        std::fprintf(out, "env:%s\n", *e);
    std::fclose(out);

    int status = 0;
    for (int i = 2; i < argc; ++i)
    {
        if (std::strncmp(argv[i], "--exit=", 7) == 0)
            status = std::atoi(argv[i] + 7);
        else if (std::strncmp(argv[i], "--sleep=", 8) == 0)
            usleep(static_cast<useconds_t>(std::atoi(argv[i] + 8)) * 1000);
        else if (std::strcmp(argv[i], "--signal") == 0)
            std::raise(SIGKILL);
    }
    return status;
}

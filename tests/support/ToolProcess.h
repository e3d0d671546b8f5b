#ifndef TESTS_SUPPORT_TOOLPROCESS_H
#define TESTS_SUPPORT_TOOLPROCESS_H

// Outside programs for the tests (OpenImageIO's oiiotool, ImageMagick's convert, ...): started by
// argument vector, never through a shell, their output captured through a pipe. oiiotool takes
// long to start, so a test that writes or reads several files asks it once for all of them.

#include <cerrno>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace testsupport
{
// Which of the program's streams land in the caller's text; a stream not captured stays the
// test program's own, so its messages show in the test log.
enum class ToolOutput
{
    Stdout,
    StdoutAndStderr
};

// Runs the program argv[0] (a path, or a name looked up in PATH) with these arguments and waits
// for it. Returns its exit status, or -1 when it could not be started or was killed. Without an
// `output` the captured streams are dropped.
inline int runTool(const std::vector<std::string>& argv, std::string* output = nullptr,
                   ToolOutput streams = ToolOutput::StdoutAndStderr)
{
    if (output)
        output->clear();
    if (argv.empty())
        return -1;
    // Close-on-exec: a program started by another thread meanwhile must not keep the pipe open.
    int pipeFd[2];
    if (pipe2(pipeFd, O_CLOEXEC) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFd[1], 1);
    if (streams == ToolOutput::StdoutAndStderr)
        posix_spawn_file_actions_adddup2(&actions, pipeFd[1], 2);
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFd[1]);
    std::string text;
    char buffer[65536];
    for (;;)
    {
        const ssize_t n = read(pipeFd[0], buffer, sizeof(buffer));
        if (n > 0)
            text.append(buffer, static_cast<size_t>(n));
        else if (n == 0 || errno != EINTR)
            break;
    }
    close(pipeFd[0]);
    if (spawned != 0)
        return -1;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR)
            return -1;
    if (output)
        *output = text;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Whether a program of this name (a path, or a name looked up in PATH) can be started.
inline bool haveProgram(const std::string& name)
{
    auto executable = [](const std::string& path)
    {
        struct stat st;
        return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
    };
    if (name.empty())
        return false;
    if (name.find('/') != std::string::npos)
        return executable(name);
    const char* path = std::getenv("PATH");
    const std::string dirs = path ? path : "/usr/bin:/bin";
    size_t begin = 0;
    for (;;)
    {
        const size_t end = dirs.find(':', begin);
        const std::string dir = dirs.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
        if (executable((dir.empty() ? std::string(".") : dir) + "/" + name))
            return true;
        if (end == std::string::npos)
            return false;
        begin = end + 1;
    }
}

// Runs `head` followed by the groups of arguments, as many groups per process as fit in a modest
// command line (oiiotool's command line is a stack machine: "--pattern ... -o a --pattern ... -o b"
// writes both files). Stops at the first process that fails and returns its status; the
// captured output of every process is appended.
inline int runToolInChunks(const std::vector<std::string>& head, const std::vector<std::vector<std::string>>& groups,
                           std::string* output = nullptr, ToolOutput streams = ToolOutput::StdoutAndStderr,
                           size_t maxBytes = 32 * 1024)
{
    if (output)
        output->clear();
    if (groups.empty())
        return 0;
    auto bytes = [](const std::vector<std::string>& args)
    {
        size_t n = 0;
        for (const std::string& a : args)
            n += a.size() + 1;
        return n;
    };
    const size_t headBytes = bytes(head);
    size_t next = 0;
    do
    {
        std::vector<std::string> argv = head;
        size_t used = headBytes;
        // At least one group per process, however long.
        do
        {
            argv.insert(argv.end(), groups[next].begin(), groups[next].end());
            used += bytes(groups[next]);
            ++next;
        } while (next < groups.size() && used + bytes(groups[next]) <= maxBytes);
        std::string text;
        const int status = runTool(argv, &text, streams);
        if (output)
            output->append(text);
        if (status != 0)
            return status;
    } while (next < groups.size());
    return 0;
}

// What one oiiotool process printed for each of several input files.
struct PerFileOutput
{
    int status = -1;                // of the first process that failed, else 0
    std::vector<std::string> texts; // per file; empty for a file oiiotool did not reach
};

// Reads the files with one oiiotool process (or a few for a long list): `options` first, then per
// file `inputOptions` (such as --iconfig, which holds for the next input only), the file and
// `commands`; e.g. {} and {"--printstats"}, or {"--info", "-v"} and {}. A line that oiiotool echoes
// before each file splits its standard output per file; its error messages stay the test
// program's own.
inline PerFileOutput oiiotoolPerFile(const std::vector<std::string>& options, const std::vector<std::string>& files,
                                     const std::vector<std::string>& commands = {},
                                     const std::vector<std::string>& inputOptions = {})
{
    PerFileOutput result;
    result.texts.assign(files.size(), std::string());
    if (files.empty())
    {
        result.status = 0;
        return result;
    }
    const std::string markerText = "=== tintwerk test input ";
    auto marker = [&](size_t i) { return markerText + std::to_string(i) + " ==="; };
    std::vector<std::string> head = {"oiiotool"};
    head.insert(head.end(), options.begin(), options.end());
    std::vector<std::vector<std::string>> groups;
    for (size_t i = 0; i < files.size(); ++i)
    {
        std::vector<std::string> group = {"--echo", marker(i)};
        group.insert(group.end(), inputOptions.begin(), inputOptions.end());
        group.push_back(files[i]);
        group.insert(group.end(), commands.begin(), commands.end());
        groups.push_back(group);
    }
    // Whatever follows the last file's commands belongs to no file.
    groups.back().insert(groups.back().end(), {"--echo", marker(files.size())});
    std::string text;
    result.status = runToolInChunks(head, groups, &text, ToolOutput::Stdout);
    size_t current = files.size();
    size_t begin = 0;
    while (begin < text.size())
    {
        size_t end = text.find('\n', begin);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(begin, end - begin);
        begin = end + 1;
        if (line.compare(0, markerText.size(), markerText) == 0)
        {
            const size_t i = std::strtoul(line.c_str() + markerText.size(), nullptr, 10);
            if (line == marker(i))
            {
                current = i;
                continue;
            }
        }
        if (current < files.size())
            result.texts[current] += line + "\n";
    }
    return result;
}

// One pixel line of "oiiotool --dumpdata": "Pixel (x, y): c c c (f f f)", the file's integer codes
// and the same values normalised to 0..1.
struct DumpedPixel
{
    int x = 0;
    int y = 0;
    std::vector<long> codes;
    std::vector<double> values;
};

// The pixel lines of what "oiiotool --dumpdata" printed, in the order printed; other lines are
// skipped.
inline std::vector<DumpedPixel> dumpedPixels(const std::string& text)
{
    std::vector<DumpedPixel> pixels;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line))
    {
        const size_t at = line.find("Pixel (");
        const size_t colon = line.find("):");
        DumpedPixel p;
        if (at == std::string::npos || colon == std::string::npos ||
            std::sscanf(line.c_str() + at, "Pixel (%d, %d):", &p.x, &p.y) != 2)
            continue;
        const size_t open = line.find('(', colon);
        std::istringstream codes(line.substr(colon + 2, open == std::string::npos ? std::string::npos : open - colon - 2));
        long code;
        while (codes >> code)
            p.codes.push_back(code);
        if (open != std::string::npos)
        {
            std::istringstream values(line.substr(open + 1, line.find(')', open) - open - 1));
            double value;
            while (values >> value)
                p.values.push_back(value);
        }
        pixels.push_back(p);
    }
    return pixels;
}
} // namespace testsupport

#endif

// morvik-cli as a filter in a pipeline and under a tight memory limit: what only a live process
// shows, on Linux.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "program_run.h"

namespace morvik::cli::test {
namespace {

const std::string kRegistry = "{0A1B2C3D-00E5-4F60-8A09-00B1C2D3E4F5}";

struct Child {
    pid_t pid = -1;
    int input = -1;   // the writing end of its standard input
    int output = -1;  // the reading end of its standard output and error
};

// Starts morvik-cli with pipes for its standard streams, and an address-space limit if given.
Child Start(const std::vector<std::string>& arguments, rlim_t addressSpaceLimit = 0) {
    int in[2], out[2];
    if (::pipe(in) != 0 || ::pipe(out) != 0) return {};
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(ProgramPath().c_str()));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (addressSpaceLimit != 0) {
            const rlimit limit = {addressSpaceLimit, addressSpaceLimit};
            ::setrlimit(RLIMIT_AS, &limit);
        }
        ::dup2(in[0], 0);
        ::dup2(out[1], 1);
        ::dup2(out[1], 2);
        ::close(in[1]);
        ::close(out[0]);
        ::execv(ProgramPath().c_str(), argv.data());
        ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    return {pid, in[1], out[0]};
}

// What the child writes within `milliseconds`, until it has written `want` bytes.
std::string ReadFor(int descriptor, std::size_t want, int milliseconds) {
    std::string got;
    pollfd ready = {descriptor, POLLIN, 0};
    while (got.size() < want && ::poll(&ready, 1, milliseconds) > 0) {
        char buffer[4096];
        const ssize_t n = ::read(descriptor, buffer, sizeof buffer);
        if (n <= 0) break;
        got.append(buffer, static_cast<std::size_t>(n));
    }
    return got;
}

int Finish(Child& child) {
    if (child.input >= 0) ::close(child.input);
    int status = 0;
    ::waitpid(child.pid, &status, 0);
    ::close(child.output);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
}

// Each line's result comes out while the writer still holds the pipe open, as from `tail -f`.
TEST(Filter, WritesEachLinesResultBeforeTheInputEnds) {
    struct Case {
        std::vector<std::string> arguments;
        std::string firstResult;
    };
    const Case cases[] = {
        {{"read", "--lines", "--lf"}, kRegistry + "\n"},
        {{"inspect", "--no-header", "--lf"}, kRegistry + "\tRFC 9562\t4\t\t\t\n"},
    };
    for (const Case& c : cases) {
        Child child = Start(c.arguments);
        ASSERT_GT(child.pid, 0);
        const std::string line = kRegistry + "\n";
        ASSERT_EQ(::write(child.input, line.data(), line.size()),
                  static_cast<ssize_t>(line.size()));
        EXPECT_EQ(ReadFor(child.output, c.firstResult.size(), 10000), c.firstResult)
            << c.arguments[0];
        ASSERT_EQ(::write(child.input, "x\n", 2), 2);
        const std::string message = "morvik-cli: -:2: no GUID\n";
        EXPECT_EQ(ReadFor(child.output, message.size(), 10000), message) << c.arguments[0];
        EXPECT_EQ(Finish(child), 1) << c.arguments[0];
    }
}

// `new` fetches random bytes on a second thread only where one starts: in a few MB of address
// space, too few for a thread's stack, it still makes every GUID, few or many.
TEST(Filter, MakesGuidsInLittleMemory) {
    for (const char* count : {"2", "10000", "100000"}) {
        Child child = Start({"new", "-n", count, "--lf"}, 12 << 20);
        ASSERT_GT(child.pid, 0);
        const std::size_t want = std::stoul(count) * 39;
        const std::string out = ReadFor(child.output, want, 10000);
        EXPECT_EQ(Finish(child), 0) << out.substr(0, 200);
        EXPECT_EQ(out.size(), want) << count << ": " << out.substr(0, 200);
    }
}

}  // namespace
}  // namespace morvik::cli::test

/*
 * Starts a child program with three pipes as its standard streams, then feeds and drains them
 * together in one poll loop, so neither side can block the other on a full pipe. One end time
 * covers both the loop and the wait for the exit. The child leads its own process group, which
 * lets a single kill reach its descendants in that group too. The order at the end matters: the
 * exit is noticed without reaping, the group is killed, and only then is the child reaped.
 */
#include "BoundedProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

extern char** environ;

namespace QuilboServices {

namespace {

// Standard error is kept for diagnosis only, so reaching this size stops the gathering but not the
// run.
constexpr std::size_t kMaxErrorBytes = 4096;

struct Pipe {
    int read = -1;
    int write = -1;

    bool Open()
    {
        int fds[2];
        // Close-on-exec keeps these descriptors out of programs that other threads may start at
        // the same moment.
        if (pipe2(fds, O_CLOEXEC) != 0)
            return false;
        read = fds[0];
        write = fds[1];
        return true;
    }
};

void CloseFd(int& fd)
{
    if (fd >= 0)
        ::close(fd);
    // -1 marks the descriptor as closed, so a second call does nothing and the poll loop leaves it
    // out.
    fd = -1;
}

// A write to a pipe whose reader has gone raises SIGPIPE for the whole process; on this thread it is held back
// and dropped instead, so the write just fails with EPIPE.
class HeldBrokenPipe {
public:
    HeldBrokenPipe()
    {
        sigset_t set;
        sigemptyset(&set);
        sigaddset(&set, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &set, &previous);
    }
    ~HeldBrokenPipe()
    {
        sigset_t set;
        sigemptyset(&set);
        sigaddset(&set, SIGPIPE);
        timespec zero {};
        // A pending SIGPIPE is taken off before the old mask returns; otherwise it would be
        // delivered as soon as it is unblocked. The zero timeout makes this a check without
        // waiting.
        while (sigtimedwait(&set, nullptr, &zero) > 0) {
        }
        pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    }

private:
    sigset_t previous {};
};

}

ProcessOutcome BoundedProcess::Run(const std::vector<std::string>& arguments, const std::string& input,
    std::chrono::milliseconds timeLimit)
{
    ProcessOutcome outcome;
    Pipe in, out, err;
    if (arguments.empty() || !in.Open() || !out.Open() || !err.Open()) {
        // Pipes that did open are closed again; those that did not still hold -1 and are skipped.
        for (int* fd : { &in.read, &in.write, &out.read, &out.write, &err.read, &err.write })
            CloseFd(*fd);
        return outcome;
    }

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The copies made by dup2 do not inherit close-on-exec, so 0, 1 and 2 survive the exec while
    // the originals are closed.
    posix_spawn_file_actions_adddup2(&actions, in.read, 0);
    posix_spawn_file_actions_adddup2(&actions, out.write, 1);
    posix_spawn_file_actions_adddup2(&actions, err.write, 2);
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none, defaults;
    sigemptyset(&none);
    sigfillset(&defaults);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    // Group 0 means a new group whose id is the child's own pid, which is why kill(-pid) works
    // below.
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);

    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    int spawned = posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    // The parent must drop the child's ends: while it held out.write or err.write itself, reading
    // would not come to an end of file.
    CloseFd(in.read);
    CloseFd(out.write);
    CloseFd(err.write);
    if (spawned != 0) {
        CloseFd(in.write);
        CloseFd(out.read);
        CloseFd(err.read);
        return outcome;
    }
    outcome.started = true;

    HeldBrokenPipe held;
    // A large input may not fit in the pipe. A blocking write would then stall here while the
    // child waits for its output to be read.
    fcntl(in.write, F_SETFL, O_NONBLOCK);
    std::size_t written = 0;
    // Closing at once gives the child end of file on its standard input.
    if (input.empty())
        CloseFd(in.write);
    const auto end = std::chrono::steady_clock::now() + timeLimit;
    while (out.read >= 0 || err.read >= 0) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            outcome.timedOut = true;
            break;
        }
        pollfd fds[3];
        int count = 0;
        for (int fd : { out.read, err.read })
            if (fd >= 0)
                fds[count++] = { fd, POLLIN, 0 };
        if (in.write >= 0)
            fds[count++] = { in.write, POLLOUT, 0 };
        int ready = ::poll(fds, static_cast<nfds_t>(count), static_cast<int>(left.count()));
        // An interrupted poll falls through with ready below zero, so the inner loop is skipped
        // and the time left is computed again.
        if (ready < 0 && errno != EINTR)
            break;
        for (int k = 0; k < count && ready > 0; ++k) {
            if (fds[k].revents == 0)
                continue;
            if (fds[k].fd == in.write) {
                ssize_t sent = ::write(in.write, input.data() + written, input.size() - written);
                if (sent > 0)
                    written += static_cast<std::size_t>(sent);
                // The write end is closed once everything is sent, which tells the child the input
                // is complete, or when the child has stopped reading (EPIPE). The run goes on in
                // both cases, as output may still come.
                if ((sent < 0 && errno != EAGAIN && errno != EINTR) || written == input.size())
                    CloseFd(in.write);
                continue;
            }
            char buffer[65536];
            ssize_t got = ::read(fds[k].fd, buffer, sizeof buffer);
            if (got <= 0) {
                if (got == 0 || (errno != EAGAIN && errno != EINTR))
                    CloseFd(fds[k].fd == out.read ? out.read : err.read);
                continue;
            }
            if (fds[k].fd == out.read) {
                outcome.output.append(buffer, static_cast<std::size_t>(got));
                // The size is tested after appending, so output may pass the limit by up to one
                // buffer before the loop stops.
                if (outcome.output.size() > kMaxOutputBytes)
                    outcome.outputTooLarge = true;
            } else if (outcome.errors.size() < kMaxErrorBytes) {
                outcome.errors.append(buffer, static_cast<std::size_t>(got));
            }
        }
        if (outcome.outputTooLarge)
            break;
    }
    CloseFd(in.write);
    CloseFd(out.read);
    CloseFd(err.read);

    if (outcome.timedOut || outcome.outputTooLarge)
        ::kill(-pid, SIGKILL);
    // Closed pipes need not mean an ended program: its exit is awaited within the limit too. The leader is
    // reaped only after its group is killed, so the group's id cannot have passed to another process.
    siginfo_t info {};
    for (;;) {
        // With WNOHANG, waitid also returns 0 while the child is still running; a si_pid left at
        // zero is what tells that case apart.
        info.si_pid = 0;
        int waited = ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT);
        if ((waited == 0 && info.si_pid == pid) || (waited < 0 && errno != EINTR))
            break;
        if (std::chrono::steady_clock::now() >= end) {
            outcome.timedOut = true;
            ::kill(-pid, SIGKILL);
            ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT);
            break;
        }
        // Two milliseconds between checks keeps this wait from spinning on the processor.
        timespec pause { 0, 2'000'000 };
        nanosleep(&pause, nullptr);
    }
    ::kill(-pid, SIGKILL);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A child ended by a signal, including the kills above, has no exit code and keeps -1.
    if (WIFEXITED(status))
        outcome.exitStatus = WEXITSTATUS(status);
    return outcome;
}

}

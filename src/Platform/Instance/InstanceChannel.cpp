/*
 * Hands file paths from one process to another over a Unix stream socket. Send connects, writes
 * each path with a NUL after it and closes; that close is what marks the message as complete.
 * Listen checks the folder, makes sure no one answers at the path and then binds it. Receive is
 * meant to be called again and again: it accepts waiting connections, gathers their bytes across
 * calls and returns the paths of those that have ended. Impl owns the descriptors and the socket
 * file.
 */
#include "Platform/Instance/InstanceChannel.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace Platform {

namespace {

// sun_path is a fixed array that must also hold the terminating NUL. Where it has 108 bytes, as on
// Linux, a path of 107 bytes fits and one of 108 is refused rather than cut short.
std::optional<sockaddr_un> Address(const std::filesystem::path& socket, std::string& error)
{
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const std::string path = socket.string();
    if (path.size() >= sizeof address.sun_path) {
        error = "the socket path " + path + " is too long";
        return std::nullopt;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return address;
}

// Returns a connected descriptor that the caller must close, or -1 with `error` set. Send writes
// to it; Listen only wants to know whether someone answers.
int Connect(const std::filesystem::path& socket, std::string& error)
{
    auto address = Address(socket, error);
    if (!address)
        return -1;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        error = std::string("no socket: ") + std::strerror(errno);
        return -1;
    }
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0) {
        error = "no app listens at " + socket.string() + ": " + std::strerror(errno);
        ::close(fd);
        return -1;
    }
    return fd;
}

// The folder exists, is a folder (not a link) of this user, and nobody else may enter it.
bool OwnerOnlyFolder(const std::filesystem::path& folder, std::string& error)
{
    // A folder that already exists is no error yet; the check below decides whether it is
    // acceptable.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        error = "cannot create " + folder.string() + ": " + std::strerror(errno);
        return false;
    }
    struct stat info {};
    // lstat describes a link itself instead of its target, so a link to a folder fails S_ISDIR.
    // The mask 077 covers the group and other bits: mode 0700 passes, 0750 is refused.
    if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid() || (info.st_mode & 077) != 0) {
        error = "the folder " + folder.string() + " is not this user's alone";
        return false;
    }
    return true;
}

}

struct InstanceChannel::Impl {
    struct Connection {
        int fd = -1;
        std::string received;
        // Stays set once the limit is passed. The connection is still read to its end, and then
        // its bytes are dropped instead of being split into paths.
        bool tooLong = false;
    };
    int listener = -1;
    std::filesystem::path socket;
    std::vector<Connection> connections;

    ~Impl()
    {
        for (auto& connection : connections)
            ::close(connection.fd);
        // The socket file is removed only by a channel that got as far as listening; a failed
        // Listen leaves -1 here.
        if (listener >= 0) {
            ::close(listener);
            ::unlink(socket.c_str());
        }
    }
};

InstanceChannel::InstanceChannel(std::unique_ptr<Impl> impl)
    : m_impl(std::move(impl))
{
}
InstanceChannel::InstanceChannel(InstanceChannel&&) noexcept = default;
InstanceChannel& InstanceChannel::operator=(InstanceChannel&&) noexcept = default;
InstanceChannel::~InstanceChannel() = default;

std::optional<std::filesystem::path> InstanceChannel::SocketPath(const std::string& runtimeFolder, const std::string& appFolder)
{
    // The runtime folder must be absolute to be trusted.
    if (runtimeFolder.empty() || runtimeFolder.front() != '/')
        return std::nullopt;
    return std::filesystem::path(runtimeFolder) / appFolder / "instance.sock";
}

bool InstanceChannel::Send(const std::filesystem::path& socket, const std::vector<std::string>& files, std::string& error)
{
    const int fd = Connect(socket, error);
    if (fd < 0)
        return false;
    std::string message;
    for (const auto& file : files) {
        std::error_code ignored;
        // Resolved against this process's working directory, which the receiving process need not
        // share.
        message += std::filesystem::absolute(file, ignored).string();
        message.push_back('\0');
    }
    size_t sent = 0;
    // send may take only part of the message, so each round goes on from `sent`. Without files the
    // message is empty, the loop is skipped and a successful connection alone counts as success.
    while (sent < message.size()) {
        // MSG_NOSIGNAL makes a vanished receiver an ordinary error; otherwise SIGPIPE would end
        // this process by default.
        const ssize_t wrote = ::send(fd, message.data() + sent, message.size() - sent, MSG_NOSIGNAL);
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0) {
            error = std::string("the running app did not take the files: ") + std::strerror(errno);
            ::close(fd);
            return false;
        }
        sent += size_t(wrote);
    }
    ::close(fd);
    return true;
}

std::optional<InstanceChannel> InstanceChannel::Listen(const std::filesystem::path& socket, std::string& error)
{
    if (!OwnerOnlyFolder(socket.parent_path(), error))
        return std::nullopt;
    std::string ignored;
    // This probe must come before the unlink below, or a running app would lose its socket file.
    // It sends nothing, so the other side's Receive sees a connection that ends without files.
    if (const int other = Connect(socket, ignored); other >= 0) {
        ::close(other);
        error = "another app listens at " + socket.string();
        return std::nullopt;
    }
    auto address = Address(socket, error);
    if (!address)
        return std::nullopt;
    // Nobody answers there: what is left is a socket of an app that ended.
    ::unlink(socket.c_str());
    auto impl = std::make_unique<Impl>();
    // Non-blocking, so that accept4 in Receive returns at once when no one is waiting.
    impl->listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (impl->listener < 0) {
        error = std::string("no socket: ") + std::strerror(errno);
        return std::nullopt;
    }
    // bind creates the socket file, and this mask keeps group and other permissions off it. The
    // umask belongs to the whole process, so it is restored straight after.
    const mode_t previous = ::umask(077);
    const bool bound = ::bind(impl->listener, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) == 0;
    ::umask(previous);
    if (!bound || ::listen(impl->listener, 8) != 0) {
        error = "cannot listen at " + socket.string() + ": " + std::strerror(errno);
        ::close(impl->listener);
        // Keeps ~Impl from closing the descriptor a second time and from unlinking a path it has
        // not been given yet.
        impl->listener = -1;
        return std::nullopt;
    }
    impl->socket = socket;
    return InstanceChannel(std::move(impl));
}

std::vector<std::string> InstanceChannel::Receive()
{
    std::vector<std::string> files;
    for (;;) {
        const int fd = ::accept4(m_impl->listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0)
            break;
        m_impl->connections.push_back({ fd, {}, false });
    }
    auto& connections = m_impl->connections;
    for (size_t i = 0; i < connections.size();) {
        auto& connection = connections[i];
        char buffer[4096];
        bool ended = false;
        for (;;) {
            const ssize_t got = ::recv(connection.fd, buffer, sizeof buffer, 0);
            if (got > 0) {
                // The limit itself is still accepted: with 64000 bytes held, a chunk of 1536 makes
                // 65536 and is kept, while one of 1537 marks the message as too long.
                if (connection.received.size() + size_t(got) > kMaxMessageBytes)
                    connection.tooLong = true;
                else
                    connection.received.append(buffer, size_t(got));
                continue;
            }
            if (got < 0 && errno == EINTR)
                continue;
            // Zero means the sender closed its end. EAGAIN means more may come, so the connection
            // waits for the next call. Another error also ends it, and the paths already complete
            // are still returned.
            ended = got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
            break;
        }
        if (!ended) {
            // The index moves on only past a connection that is kept; after an erase the next one
            // already sits at i.
            ++i;
            continue;
        }
        if (!connection.tooLong) {
            size_t start = 0;
            // The bytes "/a", NUL, "/b", NUL give "/a" and "/b". Empty pieces are skipped, and
            // bytes after the last NUL are left out as an unfinished path.
            for (size_t end; (end = connection.received.find('\0', start)) != std::string::npos; start = end + 1)
                if (end > start)
                    files.push_back(connection.received.substr(start, end - start));
        }
        ::close(connection.fd);
        connections.erase(connections.begin() + std::ptrdiff_t(i));
    }
    return files;
}

}

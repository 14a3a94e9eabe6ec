#include "AwsKeyFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <sstream>

namespace QuilboServices {

namespace {

constexpr std::size_t kMaxFileBytes = 64 * 1024;

std::string Trim(const std::string& text)
{
    std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return {};
    std::size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

}

std::optional<AwsKeyPair> AwsKeyFile::Parse(const std::string& text)
{
    AwsKeyPair keys;
    std::istringstream lines(text);
    std::string line;
    bool inDefault = false;
    while (std::getline(lines, line)) {
        line = Trim(line);
        if (line.empty() || line[0] == '#' || line[0] == ';')
            continue;
        if (line.front() == '[') {
            inDefault = line == "[default]";
            continue;
        }
        std::size_t equals = line.find('=');
        if (!inDefault || equals == std::string::npos)
            continue;
        std::string name = Trim(line.substr(0, equals));
        std::string value = Trim(line.substr(equals + 1));
        if (name == "aws_access_key_id")
            keys.accessKeyId = value;
        else if (name == "aws_secret_access_key")
            keys.secretAccessKey = value;
    }
    if (!keys.IsComplete())
        return std::nullopt;
    return keys;
}

std::optional<AwsKeyPair> AwsKeyFile::Load(const std::string& path, std::string& error)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot open the credentials file " + path + ": " + std::strerror(errno);
        return std::nullopt;
    }
    struct stat info {};
    std::string text;
    bool readable = ::fstat(fd, &info) == 0;
    if (readable && S_ISREG(info.st_mode) && info.st_uid == ::geteuid() && (info.st_mode & 077) == 0
        && info.st_size <= static_cast<off_t>(kMaxFileBytes)) {
        char buffer[4096];
        ssize_t got = 0;
        while ((got = ::read(fd, buffer, sizeof buffer)) > 0 && text.size() < kMaxFileBytes)
            text.append(buffer, static_cast<std::size_t>(got));
        readable = got == 0;
    } else if (readable) {
        ::close(fd);
        error = "the credentials file " + path
            + " must be a regular file of at most 64 KB, owned by this user and closed to group and others "
              "(chmod 600)";
        return std::nullopt;
    }
    ::close(fd);
    if (!readable) {
        error = "cannot read the credentials file " + path;
        return std::nullopt;
    }
    auto keys = Parse(text);
    if (!keys)
        error = "the credentials file " + path + " has no aws_access_key_id and aws_secret_access_key under [default]";
    return keys;
}

}

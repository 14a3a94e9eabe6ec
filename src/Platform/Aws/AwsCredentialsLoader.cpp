/*
 * Turns environment variables or a profile of an ini-style file into one complete key pair, or
 * into nothing. Resolve asks the environment first and turns to the file only when no complete
 * pair is found there; the two sources are never mixed. Refused files, half-set variables and
 * profiles without a pair are explained by a warning, after which the caller sees just an empty
 * result.
 */
#include "Platform/Aws/AwsCredentialsLoader.h"

#include "Platform/Files/OwnerOnlyFile.h"
#include "Platform/Log/LogSink.h"
#include "Platform/Text/Ascii.h"

#include <cstdio>
#include <cstdlib>

namespace Platform::Aws {

namespace {

// 1 MiB, handed to the reader as its limit; the refusal for a larger file is reported below.
constexpr size_t kMaxFileSize = 1 << 20;

std::string Env(const char* name)
{
    // getenv gives null for an unset variable, from which no std::string may be built. Unset and
    // set-to-nothing both come out empty, so callers need a single test.
    const char* value = std::getenv(name);
    return value ? value : "";
}

void Warn(const std::string& message) { LogSink::Write(LogLevel::Warning, "Amazon credentials: " + message); }

// Reads the file only when it is a regular file of ours (not a link) that nobody else may read or write.
std::optional<std::string> ReadPrivateFile(const std::string& path)
{
    OwnerOnlyRead read = OwnerOnlyFile::Read(path, kMaxFileSize);
    switch (read.refusal) {
    case OwnerOnlyRefusal::None:
        return std::move(read.content);
    // No warning here: having no file is an ordinary state, unlike the refusals below.
    case OwnerOnlyRefusal::Missing:
        break;
    case OwnerOnlyRefusal::CannotOpen:
        Warn("cannot open " + path + " (" + read.problem + ")");
        break;
    case OwnerOnlyRefusal::NotRegular:
        Warn(path + ": " + read.problem + "; ignored");
        break;
    case OwnerOnlyRefusal::OtherOwner:
        Warn(path + " belongs to another user; ignored");
        break;
    case OwnerOnlyRefusal::OpenToOthers: {
        char mode[8];
        // Octal, padded to four digits as chmod takes it: decimal 420 prints as 0644.
        std::snprintf(mode, sizeof mode, "%04o", read.mode);
        Warn(path + " may be read or written by others (mode " + mode
            + "); ignored. Make it readable by its owner alone (chmod 600).");
        break;
    }
    case OwnerOnlyRefusal::TooLarge:
        Warn(path + " is too large to be a credentials file; ignored");
        break;
    case OwnerOnlyRefusal::CannotRead:
        Warn("cannot read " + path + " (" + read.problem + ")");
        break;
    }
    return std::nullopt;
}

}

std::optional<AwsCredentials> AwsCredentialsLoader::FromEnvironment()
{
    // Filled by position, so this order must follow the member order of AwsCredentials.
    AwsCredentials credentials { Env("AWS_ACCESS_KEY_ID"), Env("AWS_SECRET_ACCESS_KEY"), Env("AWS_SESSION_TOKEN") };
    if (credentials.IsComplete())
        return credentials;
    // Half a pair gets a warning; with both unset the method returns nothing silently.
    if (!credentials.accessKeyId.empty())
        Warn("AWS_ACCESS_KEY_ID is set without AWS_SECRET_ACCESS_KEY; the environment is not used");
    else if (!credentials.secretAccessKey.empty())
        Warn("AWS_SECRET_ACCESS_KEY is set without AWS_ACCESS_KEY_ID; the environment is not used");
    return std::nullopt;
}

// Only keys inside sections named after the profile count. A repeated key overwrites the earlier
// value, also when the section itself appears twice.
std::optional<AwsCredentials> AwsCredentialsLoader::FromFile(const std::string& path, const std::string& profile)
{
    if (path.empty())
        return std::nullopt;
    auto content = ReadPrivateFile(path);
    if (!content)
        return std::nullopt;

    AwsCredentials credentials;
    bool inProfile = false;
    // Decides only the wording of the final warning: section absent, or present without a full
    // pair.
    bool profileSeen = false;
    size_t start = 0;
    while (start < content->size()) {
        size_t end = content->find('\n', start);
        // The last line may lack a newline; start then becomes size + 1, which ends the loop.
        if (end == std::string::npos)
            end = content->size();
        std::string line(Ascii::Trim(std::string_view(*content).substr(start, end - start)));
        start = end + 1;
        if (line.empty() || line[0] == '#' || line[0] == ';')
            continue;
        if (line.front() == '[') {
            // The test for ']' must come first: for a lone "[" it fails, and size() - 2 is not
            // reached, where it would wrap around. "[ work ]" has 8 characters, so 6 are taken and
            // trimmed to "work".
            inProfile = line.back() == ']' && Ascii::Trim(std::string_view(line).substr(1, line.size() - 2)) == profile;
            profileSeen = profileSeen || inProfile;
            continue;
        }
        // Splits at the first '=' only, so a value that itself contains or ends in '=' stays
        // whole.
        size_t equals = line.find('=');
        if (!inProfile || equals == std::string::npos)
            continue;
        std::string key(Ascii::Trim(std::string_view(line).substr(0, equals)));
        std::string value(Ascii::Trim(std::string_view(line).substr(equals + 1)));
        if (key == "aws_access_key_id")
            credentials.accessKeyId = value;
        else if (key == "aws_secret_access_key")
            credentials.secretAccessKey = value;
        else if (key == "aws_session_token")
            credentials.sessionToken = value;
    }
    if (credentials.IsComplete())
        return credentials;
    Warn(path + (profileSeen ? " has no key id and secret key in profile [" : " has no profile [") + profile + "]");
    return std::nullopt;
}

std::optional<AwsCredentials> AwsCredentialsLoader::Resolve()
{
    if (auto credentials = FromEnvironment())
        return credentials;
    return FromFile(DefaultFilePath(), DefaultProfile());
}

std::string AwsCredentialsLoader::DefaultFilePath()
{
    std::string path = Env("AWS_SHARED_CREDENTIALS_FILE");
    if (!path.empty())
        return path;
    std::string home = Env("HOME");
    return home.empty() ? std::string() : home + "/.aws/credentials";
}

std::string AwsCredentialsLoader::DefaultProfile()
{
    std::string profile = Env("AWS_PROFILE");
    return profile.empty() ? "default" : profile;
}

}

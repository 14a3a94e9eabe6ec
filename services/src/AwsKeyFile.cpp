/*
 * Reads a key pair out of credentials text line by line, with Load adding the file access and the
 * error message around Parse.
 */
#include "AwsKeyFile.h"

#include "OwnerOnlyText.h"

#include <sstream>

namespace QuilboServices {

namespace {

std::string Trim(const std::string& text)
{
    // The carriage return is trimmed too, so files with Windows line ends parse the same.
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
            // Any other header switches this off again, so keys of other profiles are ignored, as
            // are lines before the first header.
            inDefault = line == "[default]";
            continue;
        }
        // The split is at the first equals sign, so a value may contain more of them. A name given
        // twice keeps its last value.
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
    // One key without the other counts as no keys at all.
    if (!keys.IsComplete())
        return std::nullopt;
    return keys;
}

std::optional<AwsKeyPair> AwsKeyFile::Load(const std::string& path, std::string& error)
{
    auto text = OwnerOnlyText::Read(path, "the credentials file", error);
    if (!text)
        return std::nullopt;
    auto keys = Parse(*text);
    if (!keys)
        error = "the credentials file " + path + " has no aws_access_key_id and aws_secret_access_key under [default]";
    return keys;
}

}

/*
 * Maps a request path to a file below one folder and returns its bytes. The path is checked twice:
 * first as text, segment by segment, then as the real location on disk after links are resolved.
 * Only a regular file that passes both is read, whole, into memory.
 */
#include "ContentHost.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

namespace QuilboServices {

ContentHost::ContentHost(std::filesystem::path root)
    : folder(std::move(root))
{
}

HttpAnswer ContentHost::Serve(std::string_view relativePath) const
{
    namespace fs = std::filesystem;
    if (relativePath.find('\\') != std::string_view::npos || relativePath.find('\0') != std::string_view::npos)
        return HttpAnswer::Error(403, "The path leaves the content folder");

    fs::path target = folder;
    bool anySegment = false;
    std::size_t start = 0;
    // The bound is inclusive so that an empty path or a trailing slash ends in one last empty
    // segment, which is skipped.
    while (start <= relativePath.size()) {
        std::size_t end = relativePath.find('/', start);
        if (end == std::string_view::npos)
            end = relativePath.size();
        std::string_view segment = relativePath.substr(start, end - start);
        start = end + 1;
        if (segment.empty() || segment == ".")
            continue;
        // Refused even where it would stay inside, as in "a/../b".
        if (segment == "..")
            return HttpAnswer::Error(403, "The path leaves the content folder");
        target /= fs::path(std::string(segment));
        anySegment = true;
    }
    if (!anySegment)
        return HttpAnswer::Error(404, "No such file");

    std::error_code error;
    // The root is resolved as well, since the folder may itself be reached through a link and the
    // comparison below needs both in the same form.
    fs::path root = fs::canonical(folder, error);
    if (error)
        return HttpAnswer::Error(404, "No such file");
    fs::path resolved = fs::canonical(target, error);
    if (error)
        return HttpAnswer::Error(404, "No such file");
    // Paths are compared by component, not by character: /srv/content2 does not count as inside
    // /srv/content, though the text begins alike.
    auto [rootEnd, resolvedAt] = std::mismatch(root.begin(), root.end(), resolved.begin(), resolved.end());
    if (rootEnd != root.end())
        return HttpAnswer::Error(403, "The path leaves the content folder");
    if (!fs::is_regular_file(resolved, error))
        return HttpAnswer::Error(404, "No such file");

    std::ifstream file(resolved, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // A file that cannot be opened sets the fail bit without end of file and is answered here.
    if (!file.good() && !file.eof())
        return HttpAnswer::Error(500, "The file could not be read");
    return HttpAnswer { 200, std::move(bytes), "application/octet-stream" };
}

}

#pragma once
// Serves the files of one folder. A path that would leave the folder (a ".." segment, a backslash, a link that
// points outside) is refused.

#include "HttpAnswer.h"

#include <filesystem>
#include <string_view>

namespace QuilboServices {

class ContentHost {
public:
    explicit ContentHost(std::filesystem::path folder);

    // `relativePath` is the decoded request path below the folder's mount point; empty segments are skipped, so
    // an empty platform folder ("//file") reads the file at the top of the folder.
    HttpAnswer Serve(std::string_view relativePath) const;

private:
    std::filesystem::path folder;
};

}

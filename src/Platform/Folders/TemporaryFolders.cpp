/*
 * Makes a uniquely named folder tree when constructed and deletes it with all its contents when
 * destroyed.
 */
#include "Platform/Folders/TemporaryFolders.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace fs = std::filesystem;

namespace Platform {

TemporaryFolders::TemporaryFolders(const std::string& namePrefix)
{
    std::string pattern = (fs::temp_directory_path() / (namePrefix + "-XXXXXX")).string();
    // mkdtemp replaces the X's in place, so the pattern holds the real folder name afterwards.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("TemporaryFolders: mkdtemp failed for " + pattern);
    m_root = pattern;
    for (const char* name : { "data", "cache", "resources", "Downloads" })
        fs::create_directories(m_root / name);
    m_resources = m_root / "resources";
}

TemporaryFolders::~TemporaryFolders()
{
    // Taking an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    fs::remove_all(m_root, ignored);
}

}

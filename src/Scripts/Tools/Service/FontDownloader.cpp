/*
 * Installs font files from the content host into the device folder, one after another, and counts
 * the results. For each file a run first looks on the device, then obtains the bundle's manifest,
 * fetches the body, checks it against the manifest and only then writes it. The Run object carries
 * folders, file list, counters and fetched manifests between these steps, and downloaders read
 * their progress from it. A file that fails is logged and counted, and the run goes on to the
 * next.
 */
#include "Scripts/Tools/Service/FontDownloader.h"

#include "Engine/Core/Debug.h"
#include "Platform/Configuration/Configuration.h"
#include "Platform/Folders/IFolders.h"
#include "Platform/Http/IHttp.h"
#include "Platform/Services/PlatformServices.h"
#include "Scripts/Tools/Service/FontBundleManifest.h"
#include "Scripts/Tools/Service/WebRequestFactory.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <system_error>
#include <utility>

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

namespace Corvane::Scripts::Tools::Service {

namespace fs = std::filesystem;

// Everything a run needs, shared by the downloaders that joined it and by the run's own task, which outlives them.
struct FontDownloader::Run {
    fs::path deviceFolder;
    std::string hostFolder;
    // Stays false until AimAtContentHost has judged the address; FetchOne asks the host for
    // nothing while it is false.
    bool hostAllowed = false;
    std::vector<std::string> files;
    Progress progress;
    // Manifests fetched during this run, by bundle; an empty one could not be had.
    std::map<std::string, std::optional<std::string>> manifests;
};

namespace {

// The run in progress, app-wide: two runs would write the same files.
std::weak_ptr<void> s_activeRun;

std::string ContentHostOfConfiguration()
{
    return Platform::PlatformServices::Config().GetString("contentHostUrl");
}

// Makes the callback-based Send awaitable: the callback completes the source, and this coroutine
// waits on the source's task.
Engine::Task<Platform::HttpResponse> Get(std::string url, size_t maxBytes)
{
    Platform::HttpRequest request = Platform::HttpRequest::Get(std::move(url));
    request.maxBodyBytes = maxBytes;
    Engine::TaskCompletionSource<Platform::HttpResponse> source;
    auto http = Platform::PlatformServices::SharedHttp();
    http->Send(std::move(request), [source](const Platform::HttpResponse& response) mutable { source.SetResult(response); });
    // The client stays alive with this frame until the answer came.
    co_return co_await source.GetTask();
}

bool IsSuccess(const Platform::HttpResponse& response)
{
    // The status is text: "204" passes, while "301" and an empty status do not.
    return response.Succeeded() && response.status.size() == 3 && response.status[0] == '2';
}

std::string Describe(const Platform::HttpResponse& response)
{
    return response.error.empty() ? "status " + response.status : response.error;
}

// Nothing when the file cannot be opened; an empty file gives an empty string, which is a
// different answer.
std::optional<std::string> ReadWhole(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad())
        return std::nullopt;
    return bytes;
}

// Writes "<target>.part", flushes it to the disk and renames it to target; on any failure removes the part and
// leaves target as it was. A full disk fails here, never as a short file under the installed name.
std::optional<std::string> WriteWhole(const fs::path& target, std::string_view bytes)
{
    fs::path part = target;
    part += ".part";
    auto failed = [&](const char* step) {
        // The message is built before the part file is removed, because the removal may change
        // errno.
        std::string why = std::string(step) + ": " + std::strerror(errno);
        std::error_code ignored;
        fs::remove(part, ignored);
        return std::optional<std::string>(why);
    };
    int fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return failed("cannot create the part file");
    size_t written = 0;
    while (written < bytes.size()) {
        // One call may take fewer bytes than offered: if 100000 of 244072 are accepted, the next
        // call offers the remaining 144072 from offset 100000.
        ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        // An interrupted call wrote nothing, so the same bytes are offered again.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A write of zero bytes sets no errno; without a value here the log would name some
            // earlier error.
            if (n == 0)
                errno = ENOSPC;
            // close may overwrite errno, so the cause of the failed write is kept across it.
            int error = errno;
            ::close(fd);
            errno = error;
            return failed("cannot write");
        }
        written += static_cast<size_t>(n);
    }
    // The data has to be on the disk before the rename; otherwise a power cut could leave the
    // final name on incomplete contents.
    if (::fsync(fd) != 0) {
        int error = errno;
        ::close(fd);
        errno = error;
        return failed("cannot flush");
    }
    if (::close(fd) != 0)
        return failed("cannot close");
    // Part and target share a folder, so the rename replaces the target in one step: a reader
    // finds the old file or the whole new one.
    if (::rename(part.c_str(), target.c_str()) != 0)
        return failed("cannot rename");
    // The rename itself reaches the disk with the folder.
    int folder = ::open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Failing to open the folder is not an error, since the complete file already has its name.
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return std::nullopt;
}

// The bundle's manifest text: the checked copy on the device, else fetched once per run and checked.
Engine::Task<std::optional<std::string>> ManifestOf(std::shared_ptr<FontDownloader::Run> run, std::string bundle)
{
    // Failures are remembered too: an empty entry answers at once, so a manifest that could not be
    // had is not requested again for the bundle's other files.
    if (auto known = run->manifests.find(bundle); known != run->manifests.end())
        co_return known->second;
    const std::string name = FontBundleManifest::ManifestNameOf(bundle);
    std::optional<std::string> text;
    // A stored copy counts only if it still parses for this bundle; otherwise the host is asked.
    if (auto stored = ReadWhole(run->deviceFolder / name); stored && FontBundleManifest::Parse(*stored, bundle)) {
        text = std::move(stored);
    } else {
        auto fetch = Get(run->hostFolder + name, FontBundleManifest::kMaxManifestBytes);
        Platform::HttpResponse response = co_await fetch;
        if (!IsSuccess(response))
            Engine::Debug::LogWarning("Font bundle {0}: the manifest could not be fetched ({1})", bundle, Describe(response));
        else if (FontBundleManifest::Parse(response.body, bundle))
            text = std::move(response.body);
    }
    run->manifests[bundle] = text;
    co_return text;
}

enum class FileOutcome { AlreadyThere, Installed, Failed };

// One file: installed when it arrived whole and matched its manifest.
Engine::Task<FileOutcome> FetchOne(std::shared_ptr<FontDownloader::Run> run, std::string fileName)
{
    const fs::path destination = run->deviceFolder / fileName;
    std::error_code error;
    // Presence alone decides here, without reading the bytes again. It comes before the host
    // check, so files already on the device succeed even when the host is refused.
    if (fs::is_regular_file(destination, error))
        co_return FileOutcome::AlreadyThere;
    if (!run->hostAllowed)
        co_return FileOutcome::Failed;
    // A folder that already exists is no error.
    fs::create_directories(run->deviceFolder, error);
    if (error) {
        Engine::Debug::LogWarning("Font file {0}: cannot create {1}: {2}", fileName, run->deviceFolder.string(), error.message());
        co_return FileOutcome::Failed;
    }
    const std::string bundle = FontBundleManifest::BundleOf(fileName);
    auto manifestFetch = ManifestOf(run, bundle);
    std::optional<std::string> manifestText = co_await manifestFetch;
    if (!manifestText)
        co_return FileOutcome::Failed;

    std::string bytes;
    // A manifest does not list itself, so there is no entry to compare; its text was already
    // checked by ManifestOf.
    if (fileName == FontBundleManifest::ManifestNameOf(bundle)) {
        bytes = *manifestText;
    } else {
        // ManifestOf hands over text, not the parsed object, so it is parsed again here to reach
        // the entry.
        auto manifest = FontBundleManifest::Parse(*manifestText, bundle);
        const FontBundleManifest::Entry* entry = manifest ? manifest->Find(fileName) : nullptr;
        if (!entry) {
            Engine::Debug::LogWarning("Font file {0}: not in its bundle's manifest", fileName);
            co_return FileOutcome::Failed;
        }
        // One byte over the listed size is enough to know the body is not the file.
        auto fetch = Get(run->hostFolder + fileName, static_cast<size_t>(entry->size) + 1);
        Platform::HttpResponse response = co_await fetch;
        if (!IsSuccess(response)) {
            Engine::Debug::LogWarning("Font file {0}: not downloaded ({1})", fileName, Describe(response));
            co_return FileOutcome::Failed;
        }
        // The check is made on the bytes in memory, so a refused body never touches the disk.
        if (!manifest->Matches(fileName, response.body)) {
            Engine::Debug::LogWarning("Font file {0}: refused, {1} bytes that are not the file of the manifest", fileName,
                response.body.size());
            co_return FileOutcome::Failed;
        }
        bytes = std::move(response.body);
    }
    if (auto failure = WriteWhole(destination, bytes)) {
        Engine::Debug::LogWarning("Font file {0}: not installed, {1}", fileName, *failure);
        co_return FileOutcome::Failed;
    }
    co_return FileOutcome::Installed;
}

// Each file raises exactly one of the two counters, and a file already present counts as
// downloaded. Four files with one failure end as 3 downloaded and 1 failed.
Engine::Task<void> Count(std::shared_ptr<FontDownloader::Run> run, std::string fileName)
{
    auto fetch = FetchOne(run, std::move(fileName));
    const FileOutcome outcome = co_await fetch;
    ++(outcome == FileOutcome::Failed ? run->progress.numberOfFontFailed : run->progress.numberOfFontDownloaded);
    // The counter has already gone up when this pause begins, so progress is visible during it.
    if (outcome == FileOutcome::AlreadyThere) {
        auto pause = Engine::Delay(FontDownloader::kPresentFilePause);
        co_await pause;
    }
}

Engine::Task<void> RunAll(std::shared_ptr<FontDownloader::Run> run)
{
    // Each file is finished before the next begins, so later files of a bundle find the manifest
    // that the first one left in the run.
    for (const std::string& file : run->files) {
        auto one = Count(run, file);
        co_await one;
    }
    // Set last: whoever sees the end flag also reads final counters.
    run->progress.isFontDownloadProcessingEnd = true;
}

}

FontDownloader::FontDownloader()
    : FontDownloader(Platform::PlatformServices::Folders().DataFolder())
{
}

// A Run exists from construction on, so progress and DeviceFolder work before any download was
// asked for.
FontDownloader::FontDownloader(std::filesystem::path persistentDataPath)
    : m_run(std::make_shared<Run>())
    , m_oldFolder(persistentDataPath / oldFilePathToDelete)
{
    m_run->deviceFolder = persistentDataPath / DeviceNotoSansPath;
    // On a platform without a name the files lie directly in the font folder.
    if (std::string platform = GetPlatformPathForDevice(); !platform.empty())
        m_run->deviceFolder /= platform + "/";
}

FontDownloader::FontDownloader(std::filesystem::path persistentDataPath, std::string contentHostBase)
    : FontDownloader(std::move(persistentDataPath))
{
    m_contentHostBase = std::move(contentHostBase);
}

FontDownloader::~FontDownloader() = default;

std::string FontDownloader::GetPlatformPathForDevice()
{
#if defined(__ANDROID__)
    return "Android";
#elif defined(__APPLE__)
#if TARGET_OS_IPHONE
    return "iOS";
#else
    return "macOS";
#endif
#elif defined(_WIN32)
    return "Windows";
#else
    return "";
#endif
}

std::filesystem::path FontDownloader::DeviceFolder() const { return m_run->deviceFolder; }

std::string FontDownloader::ContentHostBase() const
{
    // A base given to the constructor wins, even an empty one; otherwise the configuration is read
    // anew at each call.
    return m_contentHostBase ? *m_contentHostBase : ContentHostOfConfiguration();
}

std::string FontDownloader::webServiceNotoSansFontPath() const
{
    return ContentHostBase() + kHostFontPath;
}

bool FontDownloader::IsFontPresentOnResourcesFile(const std::string& filePath) const
{
    if (filePath.empty())
        return false;
    std::error_code error;
    return std::filesystem::is_regular_file(DeviceFolder() / filePath, error);
}

bool FontDownloader::isAllFontFileDownloadedOnResourcesFiles(const std::vector<std::string>& fontFiles) const
{
    // An empty list counts as fully downloaded.
    return std::all_of(fontFiles.begin(), fontFiles.end(),
        [this](const std::string& file) { return IsFontPresentOnResourcesFile(file); });
}

// Returns without waiting for the files; callers follow progress(). The request either starts a
// run, joins an equal one begun by another downloader, or is refused because a different one is
// active.
void FontDownloader::DownloadAllFonts(const std::vector<std::string>& fontsToDownload)
{
    if (isRunning())
        return;
    if (auto active = std::static_pointer_cast<Run>(s_activeRun.lock()); active && !active->progress.isFontDownloadProcessingEnd) {
        // The lists must agree in order as well as content. After joining, both downloaders report
        // the same counters.
        if (active->files == fontsToDownload && active->deviceFolder == m_run->deviceFolder) {
            m_run = active;
            return;
        }
        Engine::Debug::LogWarning("A font download is already running: the download of {0} files is refused", fontsToDownload.size());
        // A refused request is reported as finished with every file failed, so a caller polling
        // for the end does not wait for ever.
        m_run->progress = { true, 0, static_cast<int>(fontsToDownload.size()), static_cast<int>(fontsToDownload.size()) };
        return;
    }
    // Reached only when no other run is active, so no files are deleted under a running download.
    DeleteOldNotoSansFile();
    // A fresh run: the counters of the last one go, the folders and the host stay.
    auto run = std::make_shared<Run>();
    run->deviceFolder = m_run->deviceFolder;
    AimAtContentHost(*run);
    run->files = fontsToDownload;
    run->progress = { false, 0, 0, static_cast<int>(fontsToDownload.size()) };
    if (!run->hostAllowed && !fontsToDownload.empty())
        Engine::Debug::LogWarning("The content host is neither https nor the loopback host: font files are not fetched");
    // The run is published before it starts, so other downloaders can find it from its first step.
    // The app-wide pointer is weak and does not keep a finished run alive.
    m_run = run;
    s_activeRun = run;
    static_cast<void>(RunAll(run));
}

// Adds one file to the counters of the current run: they are not reset, the total stays as it was
// and the end flag is not touched. Manifests already held by that run are used again.
Engine::Task<void> FontDownloader::DownloadFontWithNameToResources(std::string fileName)
{
    AimAtContentHost(*m_run);
    return Count(m_run, std::move(fileName));
}

void FontDownloader::AimAtContentHost(Run& run) const
{
    const std::string host = ContentHostBase();
    run.hostFolder = host + kHostFontPath + GetPlatformPathForDevice() + "/";
    // Only the base is judged; the font path and the platform folder are appended to it
    // afterwards.
    run.hostAllowed = WebRequestFactory::IsAllowedAddress(host);
}

const FontDownloader::Progress& FontDownloader::progress() const { return m_run->progress; }

bool FontDownloader::isRunning() const { return !m_run->progress.isFontDownloadProcessingEnd; }

void FontDownloader::RemoveFileAtPath(const std::filesystem::path& filePath)
{
    std::error_code error;
    // A path that is not a regular file, or does not exist, is passed over without a log line.
    if (std::filesystem::is_regular_file(filePath, error) && !std::filesystem::remove(filePath, error))
        Engine::Debug::LogWarning("Cannot delete {0}: {1}", filePath.string(), error.message());
}

void FontDownloader::DeleteOldNotoSansFile() const
{
    std::error_code error;
    // remove_all returns the number of entries removed, and the largest value of its type on
    // error; hence the comparison with the cast -1 and not with zero.
    if (std::filesystem::exists(m_oldFolder, error) && std::filesystem::remove_all(m_oldFolder, error) == static_cast<std::uintmax_t>(-1))
        Engine::Debug::LogWarning("Cannot delete the old font folder {0}: {1}", m_oldFolder.string(), error.message());
}

}

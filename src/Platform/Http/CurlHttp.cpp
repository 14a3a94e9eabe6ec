/*
 * Runs HTTP requests over libcurl in two ways: polled, with many at once on a multi handle, or
 * blocking, with one easy handle on the calling thread. Both take the same path: Configure fills a
 * Transfer, libcurl drives it and feeds OnHeader and OnBody, and Finish turns what was gathered
 * into an HttpResponse. A polled request stays in a map under its id from Send until Poll delivers
 * it or Cancel drops it. Completions run inside Poll, on the thread that calls it, so Poll has to
 * be called repeatedly for requests to move on.
 */
#include "Platform/Http/CurlHttp.h"

#include "Platform/Http/UrlEncoding.h"
#include "Platform/Log/LogSink.h"

#include <algorithm>
#include <cstdio>
#include <curl/curl.h>
#include <map>
#include <mutex>
#include <optional>

namespace fs = std::filesystem;

namespace Platform {

namespace {

// Global set-up must not run twice at the same time, so one flag serves the whole process. Both
// the constructor and SendBlocking come through here before they use libcurl.
void InitCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string TrimLineEnd(std::string text)
{
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    return text;
}

// At least 1, because libcurl reads 0 as "use the default" for connecting and as "no limit" for
// the whole transfer.
long Milliseconds(std::chrono::milliseconds value) { return std::max<long>(1, static_cast<long>(value.count())); }

// One request on the wire and everything libcurl reads or writes for it; lives until the request ends.
struct Transfer {
    Transfer() { errorText[0] = '\0'; }
    ~Transfer()
    {
        // The easy handle goes first, as it still refers to the header list and the form. The two
        // calls after it accept null, so a half-configured transfer can be destroyed too.
        if (easy)
            curl_easy_cleanup(easy);
        curl_slist_free_all(headerList);
        curl_mime_free(mime);
        DiscardFile();
    }
    // libcurl holds the address of this object for its callbacks and error text, so it must stay
    // where it was created.
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    // Closes and deletes an unfinished download. Finish sets file to null once it has dealt with
    // the file, which makes this a no-op for a completed one.
    void DiscardFile()
    {
        if (file) {
            std::fclose(file);
            file = nullptr;
            std::error_code ignored;
            fs::remove(partFile, ignored);
        }
    }

    // Returning any number other than the bytes offered makes libcurl end the transfer with a
    // write error. That is how both the size limit and a short write to disk stop it.
    static size_t OnBody(char* data, size_t size, size_t count, void* self)
    {
        auto* transfer = static_cast<Transfer*>(self);
        size_t bytes = size * count;
        transfer->received += bytes;
        // Counted before storing, so the piece that crosses the limit is not kept. A limit of 0
        // means none; with 100, a total of 100 passes and 101 breaks off.
        if (transfer->maxBodyBytes != 0 && transfer->received > transfer->maxBodyBytes) {
            transfer->bodyTooLarge = true;
            return 0; // breaks the transfer off
        }
        // A download leaves body empty, even when the answer is an HTTP error.
        if (transfer->file)
            return std::fwrite(data, 1, bytes, transfer->file);
        transfer->body.append(data, bytes);
        return bytes;
    }

    // A status line starts a new response (after a redirect or a 100 Continue): only the last one's headers stay.
    static size_t OnHeader(char* data, size_t size, size_t count, void* self)
    {
        auto* transfer = static_cast<Transfer*>(self);
        size_t bytes = size * count;
        // libcurl passes one header line at a time without a terminating zero, so the length has
        // to be given.
        std::string line = TrimLineEnd(std::string(data, bytes));
        if (line.starts_with("HTTP/")) {
            transfer->statusLine = line;
            transfer->headers.clear();
            transfer->body.clear();
            transfer->received = 0;
        } else if (auto colon = line.find(':'); colon != std::string::npos) {
            // "Server: x" is stored as "Server" and "x"; "X-Empty:" gets an empty value. The blank
            // line that ends the headers has no colon and is skipped.
            size_t valueAt = line.find_first_not_of(" \t", colon + 1);
            transfer->headers.emplace_back(line.substr(0, colon), valueAt == std::string::npos ? "" : line.substr(valueAt));
        }
        return bytes;
    }

    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    curl_mime* mime = nullptr;
    char errorText[CURL_ERROR_SIZE];
    // Set when the request could not start; Finish then reports it ahead of any libcurl code.
    std::string setupError;
    std::string statusLine;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    size_t received = 0;
    size_t maxBodyBytes = 0;
    bool bodyTooLarge = false;
    FILE* file = nullptr;
    fs::path target;
    // Holds the bytes until the download is complete; Finish then renames it to target.
    fs::path partFile;
};

// The one place every request is set up, polled or blocking. False (with setupError) when it cannot start.
bool Configure(Transfer& transfer, const HttpRequest& request)
{
    CURL* easy = transfer.easy = curl_easy_init();
    if (!easy) {
        transfer.setupError = "cannot create a transfer";
        return false;
    }
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    // Keeps libcurl from using signals for its time-outs, which is needed when several threads
    // send.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.errorText);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // The first address may be http, but a redirect may lead only to https, and at most ten are
    // followed.
    if (request.redirects == RedirectPolicy::FollowHttps) {
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "https");
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
    } else {
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    }
    transfer.maxBodyBytes = request.maxBodyBytes;
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(request.connectTimeout));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, Milliseconds(request.totalTimeout));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer);

    // True when request.body is to be sent as it is. The form branches below set it back to false
    // because they supply the body themselves.
    bool sendsBody = request.method == HttpMethod::Put || request.method == HttpMethod::Post
        || (request.method == HttpMethod::Delete && !request.body.empty());
    std::string contentType = request.contentType;
    if (request.method == HttpMethod::Post && !request.form.empty()) {
        // libcurl copies each value with its length, so file contents may hold zero bytes.
        if (request.formEncoding == FormEncoding::Multipart) {
            transfer.mime = curl_mime_init(easy);
            for (const auto& field : request.form) {
                curl_mimepart* part = curl_mime_addpart(transfer.mime);
                curl_mime_name(part, field.name.c_str());
                curl_mime_data(part, field.value.data(), field.value.size());
                if (!field.fileName.empty())
                    curl_mime_filename(part, field.fileName.c_str());
                if (!field.contentType.empty())
                    curl_mime_type(part, field.contentType.c_str());
            }
            curl_easy_setopt(easy, CURLOPT_MIMEPOST, transfer.mime);
            sendsBody = false;
            contentType.clear(); // libcurl writes the boundary into its own Content-Type
        } else {
            // Fields a=1 and b=2 become "a=1&b=2", with names and values escaped.
            std::string encoded;
            for (const auto& field : request.form)
                encoded += (encoded.empty() ? "" : "&") + UrlEncoding::Escape(field.name) + "=" + UrlEncoding::Escape(field.value);
            curl_easy_setopt(easy, CURLOPT_POST, 1L);
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(encoded.size()));
            curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, encoded.c_str());
            sendsBody = false;
            contentType = "application/x-www-form-urlencoded";
        }
    }
    if (sendsBody) {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        // The size must come before COPYPOSTFIELDS: libcurl copies at that call, and without a
        // size it would stop at the first zero byte.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, request.body.data());
    }
    // Replaces just the method word, so a body set up as a POST above is sent under PUT or DELETE.
    if (request.method == HttpMethod::Put || request.method == HttpMethod::Delete)
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.MethodName());
    else if (request.method == HttpMethod::Get)
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);

    // A line break would end the header early and turn the rest into a header of its own. This
    // runs before the download file is opened, so a refusal leaves no .part file behind.
    for (const auto& [name, value] : request.headers) {
        if ((name + value).find_first_of("\r\n") != std::string::npos) {
            transfer.setupError = "the header \"" + name + "\" holds a line break";
            return false;
        }
    }
    for (const auto& [name, value] : request.headers)
        transfer.headerList = curl_slist_append(transfer.headerList, (name + ": " + value).c_str());
    if (!request.HasHeader("Content-Type")) {
        // Without this libcurl would label every body as a url-encoded form.
        std::string line = contentType.empty() ? "Content-Type:" : "Content-Type: " + contentType;
        // A body without a type gets the bare "Content-Type:", which tells libcurl to leave the
        // header out. A multipart form adds nothing here, and neither does a GET without a type.
        if (sendsBody || !contentType.empty())
            transfer.headerList = curl_slist_append(transfer.headerList, line.c_str());
    }
    // No "Expect: 100-continue" round trip before large bodies.
    transfer.headerList = curl_slist_append(transfer.headerList, "Expect:");
    // libcurl does not copy the list, so the Transfer owns it until after the easy handle is gone.
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headerList);

    if (!request.downloadFile.empty()) {
        transfer.target = request.downloadFile;
        transfer.partFile = request.downloadFile;
        // Appended to the full name, so "a.zip" becomes "a.zip.part". Being in the same directory,
        // it can be renamed into place without copying.
        transfer.partFile += ".part";
        // An error here may be ignored, because the fopen below then fails and reports the path.
        std::error_code ignored;
        fs::create_directories(transfer.target.parent_path(), ignored);
        transfer.file = std::fopen(transfer.partFile.c_str(), "wb");
        if (!transfer.file) {
            transfer.setupError = "cannot write " + transfer.partFile.string();
            return false;
        }
    }
    return true;
}

// Moves headers and body out of the transfer, so it may run once per transfer. The branches for
// failed transfers leave outcome as HttpResponse initialises it.
HttpResponse Finish(Transfer& transfer, CURLcode code)
{
    HttpResponse response;
    long status = 0;
    if (transfer.easy)
        curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
    response.status = std::to_string(status);
    response.headers = std::move(transfer.headers);
    response.body = std::move(transfer.body);

    // The order matters: a failed set-up and an oversized body also arrive with an error code,
    // CURLE_FAILED_INIT or a write error, and would otherwise get libcurl's vaguer text.
    if (!transfer.setupError.empty()) {
        response.error = transfer.setupError;
    } else if (transfer.bodyTooLarge) {
        response.bodyTooLarge = true;
        response.error = "the answer is longer than " + std::to_string(transfer.maxBodyBytes) + " bytes";
    } else if (code != CURLE_OK) {
        response.timedOut = code == CURLE_OPERATION_TIMEDOUT;
        response.error = transfer.errorText[0] ? transfer.errorText : curl_easy_strerror(code);
        // Only a redirect can lead to a scheme outside http and https, once a first answer came.
        if (code == CURLE_UNSUPPORTED_PROTOCOL && status >= 300 && status < 400)
            response.error = "redirect to a non-https address refused";
    } else if (status >= 400) {
        response.outcome = HttpOutcome::ProtocolError;
        response.error = transfer.statusLine.empty() ? "HTTP " + response.status : transfer.statusLine;
    } else {
        response.outcome = HttpOutcome::Success;
    }

    if (transfer.file) {
        // Closing flushes the last buffered bytes, so a full disk may show up only now. The file
        // must also be closed before it is renamed.
        bool written = std::fclose(transfer.file) == 0;
        transfer.file = nullptr;
        std::error_code error;
        if (response.Succeeded() && written)
            fs::rename(transfer.partFile, transfer.target, error);
        // A failed write or rename turns a successful answer into a ConnectionError, and the
        // branch below then removes the partial file. An HTTP error such as 404 ends there as
        // well, so target is not touched.
        if (response.Succeeded() && (!written || error)) {
            response.outcome = HttpOutcome::ConnectionError;
            response.error = "cannot write " + transfer.target.string();
        }
        if (response.Succeeded())
            response.file = transfer.target;
        else
            fs::remove(transfer.partFile, error);
    }
    return response;
}

}

// State of the polled requests. SendBlocking uses none of it.
struct CurlHttp::Impl {
    struct Running {
        // Held by pointer because Running is moved into and out of the map, while libcurl keeps
        // the Transfer's address.
        std::unique_ptr<Transfer> transfer;
        Completion done;
        std::optional<HttpResponse> finished; // set when it ended, until delivered
    };

    CURLM* multi = nullptr;
    // Counts up without reuse, so a handle kept after its request ended does not match a later
    // one.
    uint64_t nextId = 1;
    std::map<uint64_t, Running> running;

    // Takes an active transfer off the multi handle. One with a finished response was either taken
    // off by Poll or could not be started, so it is skipped.
    void Remove(Running& entry)
    {
        if (entry.transfer && entry.transfer->easy && !entry.finished)
            curl_multi_remove_handle(multi, entry.transfer->easy);
    }
};

CurlHttp::CurlHttp()
    : m_impl(std::make_unique<Impl>())
{
    InitCurlOnce();
    m_impl->multi = curl_multi_init();
}

CurlHttp::~CurlHttp()
{
    // libcurl wants this order: take the easy handles off, destroy them with their transfers, then
    // clean up the multi handle. Completions of requests still waiting are not called.
    for (auto& [id, entry] : m_impl->running)
        m_impl->Remove(entry);
    m_impl->running.clear();
    curl_multi_cleanup(m_impl->multi);
}

// Starts a request and returns without waiting. A request that cannot start still gets a handle
// and a response, so the caller has one path for both cases.
HttpHandle CurlHttp::Send(HttpRequest request, Completion done)
{
    uint64_t id = m_impl->nextId++;
    Impl::Running entry { std::make_unique<Transfer>(), std::move(done), std::nullopt };
    bool started = Configure(*entry.transfer, request)
        && curl_multi_add_handle(m_impl->multi, entry.transfer->easy) == CURLM_OK;
    if (!started) {
        if (entry.transfer->setupError.empty())
            entry.transfer->setupError = "cannot start the request";
        LogSink::Write(LogLevel::Error, std::string("Http: ") + request.MethodName() + " " + request.url + ": "
                + entry.transfer->setupError);
        // Reported at the next Poll, like any other end.
        entry.finished = Finish(*entry.transfer, CURLE_FAILED_INIT);
    } else {
        // Lets Poll find the map entry from the easy handle that libcurl reports as done.
        curl_easy_setopt(entry.transfer->easy, CURLOPT_PRIVATE, reinterpret_cast<void*>(static_cast<uintptr_t>(id)));
    }
    m_impl->running.emplace(id, std::move(entry));
    return HttpHandle { id };
}

// Drops the request without calling its completion. Erasing the entry destroys the Transfer, which
// also deletes a partial download. An unknown or already delivered handle does nothing.
void CurlHttp::Cancel(HttpHandle handle)
{
    auto found = m_impl->running.find(handle.id);
    if (found == m_impl->running.end())
        return;
    m_impl->Remove(found->second);
    m_impl->running.erase(found);
}

// Works in three steps: let libcurl move the transfers on, turn those that ended into responses,
// then deliver them.
void CurlHttp::Poll()
{
    int stillRunning = 0;
    curl_multi_perform(m_impl->multi, &stillRunning);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(m_impl->multi, &left)) {
        if (message->msg != CURLMSG_DONE)
            continue;
        void* privateData = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &privateData);
        auto found = m_impl->running.find(static_cast<uint64_t>(reinterpret_cast<uintptr_t>(privateData)));
        if (found == m_impl->running.end())
            continue;
        // Copied first, because the message is no longer valid once its handle has been removed
        // from the multi handle.
        CURLcode code = message->data.result;
        curl_multi_remove_handle(m_impl->multi, message->easy_handle);
        found->second.finished = Finish(*found->second.transfer, code);
    }

    // Completions may send or cancel requests, so collect first and look each one up again before delivering.
    std::vector<uint64_t> ended;
    for (auto& [id, entry] : m_impl->running) {
        if (entry.finished)
            ended.push_back(id);
    }
    // A request cancelled by an earlier completion is no longer found and is skipped. One sent by
    // a completion is not in the list and waits for a later Poll.
    for (uint64_t id : ended) {
        auto found = m_impl->running.find(id);
        if (found == m_impl->running.end())
            continue;
        // Moved out and erased before the call, so the completion and its response stay alive
        // whatever it does to the map, and IsRunning already gives false for this handle inside
        // it.
        Impl::Running entry = std::move(found->second);
        m_impl->running.erase(found);
        if (entry.done)
            entry.done(*entry.finished);
    }
}

// Stays true for a request that has ended but is not yet delivered.
bool CurlHttp::IsRunning(HttpHandle handle) const { return m_impl->running.count(handle.id) != 0; }

// Returns a copy of the body so far. It is empty for an unknown handle and for a download, whose
// bytes go to the file; a new status line, as after a redirect, starts it afresh.
std::string CurlHttp::ReceivedSoFar(HttpHandle handle) const
{
    auto found = m_impl->running.find(handle.id);
    if (found == m_impl->running.end())
        return {};
    // Finish has moved the body from the transfer into the response by then.
    if (found->second.finished)
        return found->second.finished->body;
    return found->second.transfer->body;
}

// Uses nothing but a local Transfer, so it neither needs Poll nor disturbs polled requests. When
// Configure fails, nothing is sent and Finish reports the set-up error.
HttpResponse CurlHttp::SendBlocking(const HttpRequest& request)
{
    InitCurlOnce();
    Transfer transfer;
    CURLcode code = Configure(transfer, request) ? curl_easy_perform(transfer.easy) : CURLE_FAILED_INIT;
    return Finish(transfer, code);
}

void CurlHttp::WaitForActivity(std::chrono::milliseconds limit)
{
    // Returns early when a transfer has something to do and otherwise sleeps up to the limit, even
    // with no requests. It delivers nothing itself; Poll has to follow.
    curl_multi_poll(m_impl->multi, nullptr, 0, static_cast<int>(limit.count()), nullptr);
}

// Includes requests that have ended and wait for delivery.
size_t CurlHttp::RunningCount() const { return m_impl->running.size(); }

}

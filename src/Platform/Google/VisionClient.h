#pragma once
// Google Cloud Vision's document text detection over REST: images:annotate for one encoded image, files:annotate
// for one page of a PDF. Each call first exchanges a JWT signed with the service-account key (RS256) for an
// access token at the key's token address, then asks for the annotation with it. Blocks until the answer or the
// time-outs: run it on a worker thread. Several threads may call at once.
//
// Failures are results, never exceptions: a key file that is missing, readable by others or not a service-account
// key; a refused token; no connection or a time-out; an HTTP error; a per-image or per-file `error` inside a 200
// answer; an answer that cannot be read. No key, assertion or token is ever logged or put in an error.
// An image without text is an annotation without pages; on the file road it adds no page.
//
//   VisionClient client(config);
//   VisionResult result = client.AnnotateImage(jpegBytes, {});
//   if (!result) Log(result.error);

#include "Platform/Google/VisionClientConfig.h"
#include "Platform/Google/VisionResult.h"

#include <string>
#include <vector>

namespace Platform::Google {

class VisionClient {
public:
    explicit VisionClient(VisionClientConfig config);

    VisionResult AnnotateImage(const std::string& imageBytes, const std::vector<std::string>& languageHints) const;
    // `page` counts from 1.
    VisionResult AnnotateFile(const std::string& pdfBytes, int page, const std::vector<std::string>& languageHints) const;

    static constexpr const char* kScope = "https://www.googleapis.com/auth/cloud-vision";

private:
    VisionClientConfig m_config;
};

}

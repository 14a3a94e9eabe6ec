#pragma once
// Google Cloud Vision's images:annotate and files:annotate for DOCUMENT_TEXT_DETECTION and TEXT_DETECTION, from the
// recogniser's own layout: a full-text annotation of one page whose blocks, paragraphs and words are the
// recogniser's, each with its box in pixels and its confidence (0 to 1), words made of one symbol per character;
// the last symbol of a word breaks with SPACE, at a line end EOL_SURE_SPACE, at a paragraph's end LINE_BREAK. Every
// word carries the page's main language. A page without text answers an empty response, as Vision does.
//
// Every request needs a bearer token from GoogleTokenService (else 401 UNAUTHENTICATED). A failure of one image
// is an `error` inside the 200 answer, as Vision reports it: undecodable bytes (code 3, "Bad image data."), an
// image given by address (not fetched here, code 3), every recognition slot taken (code 8), the deadline passed
// (code 4). files:annotate reads no PDF (no renderer is linked): its file answer is such an error (code 3).

#include "HttpAnswer.h"

#include <chrono>
#include <string>

namespace QuilboServices {

class Deadline;
class GoogleTokenService;
class PageReader;

class VisionService {
public:
    VisionService(PageReader& reader, GoogleTokenService& tokens);

    HttpAnswer ImagesAnnotate(const std::string& authorization, const std::string& body, const Deadline& deadline);
    HttpAnswer FilesAnnotate(const std::string& authorization, const std::string& body);

private:
    PageReader& reader;
    GoogleTokenService& tokens;
};

}

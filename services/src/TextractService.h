#pragma once
// Amazon Textract's DetectDocumentText, from the recogniser's own layout: one PAGE block covering the page, a LINE
// block per recognised line (its words joined by single spaces, the mean word confidence) and a WORD block per word,
// each with its box in fractions of the page and a four-point polygon; PAGE lists its lines and each line its words
// as CHILD relationships. A page without text is one PAGE block without children.
//
// Only raw bytes are read: a document given as an S3 object is refused as Textract refuses a bucket it cannot
// reach (InvalidS3ObjectException). A PDF is UnsupportedDocumentException, as Textract answers a format it cannot
// read: no PDF renderer is linked here.

#include "HttpAnswer.h"

#include <string>

namespace QuilboServices {

class Deadline;
class PageReader;

class TextractService {
public:
    explicit TextractService(PageReader& reader);

    HttpAnswer DetectDocumentText(const std::string& body, const Deadline& deadline);

private:
    PageReader& reader;
};

}

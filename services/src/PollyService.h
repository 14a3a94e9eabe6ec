#pragma once
// Amazon Polly's REST operations over espeak-ng and LAME (the request's signature is checked before).
//
// DescribeVoices (GET /v1/voices): PollyVoiceTable's voices, Engine "standard", pageSize a page, more behind
// NextToken; LanguageCode filters (a code Polly does not know is a ValidationException).
// SynthesizeSpeech (POST /v1/speech): OutputFormat "mp3" answers audio/mpeg; "json" answers the speech marks
// asked for ("word", "sentence", "viseme"; "ssml" marks never occur, since <mark> is not supported) as
// application/x-json-stream, timed on the MP3 the same request would get. Text or SSML (SpeechText), at most 3000
// characters of speech. What Polly offers and this service cannot do (other formats and engines, lexicons,
// voices it lacks) is answered with Polly's error for it.

#include "HttpAnswer.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace QuilboServices {

class PollyService {
public:
    static constexpr std::size_t kDefaultPageSize = 10;

    explicit PollyService(std::size_t pageSize = kDefaultPageSize);

    HttpAnswer DescribeVoices(const std::vector<std::pair<std::string, std::string>>& query) const;
    HttpAnswer SynthesizeSpeech(const std::string& body) const;

private:
    std::size_t pageSize = kDefaultPageSize;
};

}

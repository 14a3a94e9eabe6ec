// The extraction answer: the input is the body of a "200" answer, handled by both extraction strategies as
// their request routines do (read, checked, put into the result store and the word-language tally).

#include "FuzzTarget.h"

#include "Platform/Log/LogSink.h"
#include "Scripts/Tools/WebService/OcrRequestStrategy.h"
#include "Scripts/Tools/WebService/TextLanguageRequestStrategy.h"

#include <memory>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Platform::LogSink::SetStderrEnabled(false); // unreadable answers are logged with their whole body
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string body(reinterpret_cast<const char*>(data), size);
    std::make_shared<OcrRequestStrategy>()->HandleResponse("200", body);
    std::make_shared<TextLanguageRequestStrategy>()->HandleResponse("200", body);
    return 0;
}

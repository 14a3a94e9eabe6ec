/*
 * Stores the speech folder with a closing slash and builds the speech-mark path from it.
 */
#include "Scripts/Tools/Speech/SpeechFiles.h"

#include "Scripts/Tools/Speech/AWSPollySpeechMark.h"

namespace Corvane::Scripts::Tools::Speech {

void SpeechFiles::SetFolder(const std::filesystem::path& folder)
{
    s_path = folder.string();
    // An empty folder becomes "/".
    if (s_path.empty() || s_path.back() != '/')
        s_path += '/';
    AWSPollySpeechMark::savedFilePath = s_path + SPEECH_MARK_FILE_NAME;
}

}

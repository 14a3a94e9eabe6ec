/*
 * Makes a Vision client for each call and returns its annotation, or throws the error text the
 * client gave. Both requests work on a copy of the configuration and change no member, so a sender
 * can be captured by value for a worker.
 */
#include "Scripts/Tools/CloudService/Sender/GoogleSender.h"

#include "Platform/Configuration/Configuration.h"
#include "Platform/Folders/IFolders.h"
#include "Platform/Google/VisionClient.h"
#include "Platform/Services/PlatformServices.h"

#include <stdexcept>

namespace Corvane::Scripts::Tools::CloudService::Sender {

namespace {

Platform::Google::VisionClientConfig ConfiguredClientConfig()
{
    Platform::Google::VisionClientConfig config;
    config.endpointUrl = Platform::PlatformServices::Config().GetString("googleVisionEndpointUrl");
    config.credentialsFile = Platform::PlatformServices::Folders().DataFolder() / GoogleSender::kCredentialsFileName;
    return config;
}

// A result that tests true must hold an annotation, which is moved out rather than copied.
Platform::Google::VisionTextAnnotation Checked(Platform::Google::VisionResult result)
{
    if (!result)
        throw std::runtime_error(result.error);
    return std::move(*result.annotation);
}

}

GoogleSender::GoogleSender()
    : clientConfig(clientConfigSource ? clientConfigSource() : ConfiguredClientConfig())
{
    // From here on path decides which key file is used: each call writes it over credentialsFile,
    // so changing that field in clientConfig has no effect.
    path = clientConfig.credentialsFile;
}

Platform::Google::VisionTextAnnotation GoogleSender::SendToGoogleVision(const std::string& imageToSend) const
{
    Platform::Google::VisionClientConfig config = clientConfig;
    config.credentialsFile = path;
    return Checked(Platform::Google::VisionClient(config).AnnotateImage(imageToSend, languageHints));
}

Platform::Google::VisionTextAnnotation GoogleSender::SendToGoogleVision(const std::string& rawContent, int requestedPage) const
{
    // Merged at call time as for an image, so a new path or new languageHints apply from the next
    // request.
    Platform::Google::VisionClientConfig config = clientConfig;
    config.credentialsFile = path;
    return Checked(Platform::Google::VisionClient(config).AnnotateFile(rawContent, requestedPage, languageHints));
}

}

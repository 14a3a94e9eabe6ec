#pragma once
// Recognition through Google Cloud Vision: the request runs on a worker thread (bounded by the client's
// time-outs), then on the main thread the store gets a confidence built from the answer's blocks and the text.
//
// Confidence: each block's confidence, weighted by its share of the summed block perimeters and lowered by
// e^(-n / p) for n pairs of its p paragraphs whose boxes overlap. An answer without pages or without blocks, or
// whose blocks have no size at all, scores 0 ("none"), never the previous recognition's score; a block without
// paragraphs is not lowered.
//
//   GoogleVisionOCR vision;
//   auto done = vision.SendUserContent(jpegBytes);   // faulted when the request failed; the store then unchanged

#include "Platform/Google/VisionTextAnnotation.h"
#include "Scripts/Tools/CloudService/CloudOCR/Humanizer/GoogleVisionContentHumanizer.h"
#include "Scripts/Tools/CloudService/CloudOCR/ICloudOcr.h"
#include "Scripts/Tools/CloudService/Sender/GoogleSender.h"

#include <string>

namespace Corvane::Scripts::Tools::CloudService::CloudOCR {

class GoogleVisionOCR final : public ICloudOcr {
public:
    // Read the "HandWrittenMode" setting when called, on the main thread.
    Engine::Task<void> SendUserContent(std::string contentTexture) override;
    Engine::Task<void> SendPDFContent(std::string content, int requestedPage);

    static void SaveResponseToStore(const Platform::Google::VisionTextAnnotation& contentResponse, bool isPDF);
    static void GetConfidenceInformations(const Platform::Google::VisionTextAnnotation& content);
    static int GetNumberOfIntersectingParagraphs(const Platform::Google::VisionBlock& block);
    static bool BoundingBoxesIntersect(const Platform::Google::VisionBoundingPoly& box1, const Platform::Google::VisionBoundingPoly& box2);
    static bool IsPointInsideBoundingBox(const Platform::Google::VisionVertex& point, const Platform::Google::VisionBoundingPoly& box);
    static bool IsNormalizedPointInsideNormalizedBoundingBox(const Platform::Google::VisionNormalizedVertex& point,
        const Platform::Google::VisionBoundingPoly& box);

    Sender::GoogleSender sender;

private:
    // A copy of the sender with this call's hints, for the worker thread.
    Sender::GoogleSender SenderForCall() const;
    static Engine::Task<void> Recognise(Engine::Task<Platform::Google::VisionTextAnnotation> request, bool isPDF);
};

}

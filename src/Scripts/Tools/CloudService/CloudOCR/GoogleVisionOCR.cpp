/*
 * Sends an image or a PDF page to Google Vision from a worker, then scores the answer and stores
 * its text. The score takes two passes over the blocks: the first collects paragraph overlaps and
 * box perimeters, the second weighs each block against the perimeter total. Overlap is decided by
 * testing the corners of each box against the other, in pixel or normalized coordinates.
 */
#include "Scripts/Tools/CloudService/CloudOCR/GoogleVisionOCR.h"

#include "Scripts/Managers/WebServiceManager.h"
#include "Scripts/Tools/CloudService/CloudServiceContentStore.h"

#include <cmath>

namespace Corvane::Scripts::Tools::CloudService::CloudOCR {

namespace {

using Platform::Google::VisionBlock;
using Platform::Google::VisionBoundingPoly;
using Platform::Google::VisionTextAnnotation;

// Expects corners in order around the box, starting at the top left: (10,20), (110,20), (110,50),
// (10,50) is 100 wide and 30 high, giving 260. Pixel corners win over normalized ones. A box with
// fewer than four of either gives 0, so its block has no weight in the score.
float Perimeter(const VisionBoundingPoly& box)
{
    if (box.vertices.size() >= 4) {
        const float width = float(box.vertices[1].x - box.vertices[0].x);
        const float height = float(box.vertices[3].y - box.vertices[0].y);
        return 2 * width + 2 * height;
    }
    if (box.normalizedVertices.size() >= 4) {
        const float width = box.normalizedVertices[1].x - box.normalizedVertices[0].x;
        const float height = box.normalizedVertices[3].y - box.normalizedVertices[0].y;
        return 2 * width + 2 * height;
    }
    return 0;
}

// Ray casting over the polygon's corners: the edges crossed by a ray from the point to the left.
template <typename Point, typename Corners>
bool Inside(const Point& point, const Corners& corners)
{
    // With no corners the loop does not run, so nothing is inside and the remainder by n is never
    // taken by zero.
    const size_t n = corners.size();
    bool inside = false;
    // For the square (0,0), (10,0), (10,10), (0,10) and the point (5,5), the right edge crosses at
    // x = 10 and flips the result to true. The left edge crosses at 0, which is not beyond 5, so
    // it stays true.
    for (size_t i = 0; i < n; ++i) {
        const auto& a = corners[i];
        const auto& b = corners[(i + 1) % n];
        // The strict comparisons leave out horizontal edges, so b.y - a.y is never zero in the
        // division below.
        const bool spans = (a.y < point.y && point.y < b.y) || (b.y < point.y && point.y < a.y);
        // Integers for pixel corners: the product first, then a division that drops the fraction.
        if (spans && point.x < a.x + (b.x - a.x) * (point.y - a.y) / (b.y - a.y))
            inside = !inside;
    }
    return inside;
}

}

Sender::GoogleSender GoogleVisionOCR::SenderForCall() const
{
    // The worker gets its own copy, so later changes to the member do not reach a running request.
    Sender::GoogleSender call = sender;
    // Hints set on the member are dropped: the setting alone decides them for this call.
    call.languageHints.clear();
    if (Managers::WebServiceManager::ReadBoolSetting("HandWrittenMode"))
        call.languageHints.push_back(Sender::GoogleSender::kHandWritingHint);
    return call;
}

Engine::Task<void> GoogleVisionOCR::SendUserContent(std::string contentTexture)
{
    // The capture runs SenderForCall here, on the calling thread, so the worker never reads the
    // settings.
    auto request = Engine::RunOnWorker(
        [call = SenderForCall(), content = std::move(contentTexture)] { return call.SendToGoogleVision(content); });
    return Recognise(std::move(request), false);
}

Engine::Task<void> GoogleVisionOCR::SendPDFContent(std::string content, int requestedPage)
{
    auto request = Engine::RunOnWorker([call = SenderForCall(), content = std::move(content), requestedPage] {
        return call.SendToGoogleVision(content, requestedPage);
    });
    return Recognise(std::move(request), true);
}

Engine::Task<void> GoogleVisionOCR::Recognise(Engine::Task<VisionTextAnnotation> request, bool isPDF)
{
    // Static: the provider may be gone by the time the answer arrives, and nothing of it is needed.
    const VisionTextAnnotation answer = co_await request;
    SaveResponseToStore(answer, isPDF);
}

void GoogleVisionOCR::SaveResponseToStore(const VisionTextAnnotation& contentResponse, bool isPDF)
{
    GetConfidenceInformations(contentResponse);
    CloudServiceContentStore::SaveToHuminazeContent(Humanizer::GoogleVisionContentHumanizer().HumanizeContent(contentResponse, isPDF));
}

void GoogleVisionOCR::GetConfidenceInformations(const VisionTextAnnotation& content)
{
    std::vector<int32_t> intersections;
    std::vector<float> perimeters;
    float perimeterSum = 0;
    // First pass: each weight needs the sum over all pages, so nothing can be scored yet.
    for (const auto& page : content.pages) {
        for (const auto& block : page.blocks) {
            intersections.push_back(GetNumberOfIntersectingParagraphs(block));
            perimeters.push_back(Perimeter(block.boundingBox));
            perimeterSum += perimeters.back();
        }
    }
    // Saved before the early return, so an answer without blocks replaces the earlier counts with
    // an empty list.
    CloudServiceContentStore::SaveIntersectingPerBlock(intersections);
    // No block, or blocks of no size: nothing to weigh, so no confidence rather than a division by zero.
    if (intersections.empty() || perimeterSum == 0 || !std::isfinite(perimeterSum)) {
        CloudServiceContentStore::SaveGlobalConfidence(0);
        return;
    }
    double sum = 0;
    // Runs on across pages, so this pass must visit the blocks in exactly the order of the first
    // one.
    size_t k = 0;
    for (const auto& page : content.pages) {
        for (const auto& block : page.blocks) {
            const size_t paragraphs = block.paragraphs.size();
            // One overlapping pair among 3 paragraphs gives e^(-1/3), about 0.717; no overlap
            // gives 1.
            const double overlap = paragraphs == 0 ? 1.0 : std::exp(-double(intersections[k]) / double(paragraphs));
            // With confidence 0.9, a perimeter of 200 out of 400 and that 0.717, a block adds 0.9
            // * 0.5 * 0.717, about 0.32.
            sum += double(block.confidence) * (double(perimeters[k]) / double(perimeterSum)) * overlap;
            ++k;
        }
    }
    // A first page exists here, because the check above returned when there were no blocks. For a
    // single page this count equals k and the two cancel out.
    const double firstPageBlocks = double(content.pages.front().blocks.size());
    CloudServiceContentStore::SaveGlobalConfidence(float(sum / double(k) * firstPageBlocks));
}

int GoogleVisionOCR::GetNumberOfIntersectingParagraphs(const VisionBlock& block)
{
    int count = 0;
    // Starting j after i counts each pair once and never compares a paragraph with itself: 4
    // paragraphs give at most 6.
    for (size_t i = 0; i < block.paragraphs.size(); ++i)
        for (size_t j = i + 1; j < block.paragraphs.size(); ++j)
            count += BoundingBoxesIntersect(block.paragraphs[i].boundingBox, block.paragraphs[j].boundingBox) ? 1 : 0;
    return count;
}

bool GoogleVisionOCR::BoundingBoxesIntersect(const VisionBoundingPoly& box1, const VisionBoundingPoly& box2)
{
    // The first box picks the coordinate kind for both. A second box without pixel corners then
    // contains no point and offers none, so the answer is false.
    if (!box1.vertices.empty()) {
        for (const auto& point : box1.vertices)
            if (IsPointInsideBoundingBox(point, box2))
                return true;
        // The reverse test is needed when box2 lies wholly within box1: no corner of box1 is in
        // box2, but those of box2 are in box1.
        for (const auto& point : box2.vertices)
            if (IsPointInsideBoundingBox(point, box1))
                return true;
        return false;
    }
    for (const auto& point : box1.normalizedVertices)
        if (IsNormalizedPointInsideNormalizedBoundingBox(point, box2))
            return true;
    for (const auto& point : box2.normalizedVertices)
        if (IsNormalizedPointInsideNormalizedBoundingBox(point, box1))
            return true;
    return false;
}

bool GoogleVisionOCR::IsPointInsideBoundingBox(const Platform::Google::VisionVertex& point, const VisionBoundingPoly& box)
{
    return Inside(point, box.vertices);
}

bool GoogleVisionOCR::IsNormalizedPointInsideNormalizedBoundingBox(const Platform::Google::VisionNormalizedVertex& point,
    const VisionBoundingPoly& box)
{
    return Inside(point, box.normalizedVertices);
}

}

#pragma once
// A Cloud Vision annotation, or why there is none.

#include "Platform/Google/VisionTextAnnotation.h"

#include <optional>
#include <string>

namespace Platform::Google {

struct VisionResult {
    explicit operator bool() const { return annotation.has_value(); }

    std::optional<VisionTextAnnotation> annotation;
    std::string error; // names the step and the service's reason; never a key or a token
};

}

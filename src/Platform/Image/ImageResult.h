#pragma once
// The outcome of reading an image: a value or a message saying why the image cannot be used, never both.
//
//   auto result = ImageDecoder::Decode(bytes, RowOrder::TopDown);
//   if (!result) { log(result.Error()); return; }
//   use(result.Value().rgba);

#include "Platform/Result/Result.h"

#include <string>

namespace Platform {

template <class T>
using ImageResult = Result<T, std::string>;

}

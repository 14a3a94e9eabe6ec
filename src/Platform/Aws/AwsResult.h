#pragma once
// The outcome of one Amazon call: a value or an AwsError, never both.
//
//   auto result = client.TranslateText(text, "en", "fr");
//   if (!result) { log(result.Error().Describe()); return; }
//   use(result.Value().translatedText);

#include "Platform/Aws/AwsError.h"
#include "Platform/Result/Result.h"

namespace Platform::Aws {

template <class T>
using AwsResult = Result<T, AwsError>;

}

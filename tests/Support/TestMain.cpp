#include "Platform/Services/PlatformServices.h"
#include "Support/TestDoubles.h"

#include <clocale>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // Tests must not depend on the user's locale: number formatting and parsing are checked byte for byte.
    std::setlocale(LC_ALL, "C");
    Platform::PlatformServices::SetFallbacks(Tests::TestDoubles::Fallbacks());
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

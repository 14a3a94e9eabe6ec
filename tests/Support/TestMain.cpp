#include "Platform/Services/PlatformServices.h"

#include <clocale>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // Tests must not depend on the user's locale: number formatting and parsing are checked byte for byte.
    std::setlocale(LC_ALL, "C");
    Platform::PlatformServices::SetDefaultResourcesFolder(QUILBO_SOURCE_DIR "/Resources");
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

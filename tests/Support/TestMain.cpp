/*
 * Runs the GoogleTest cases once the process-wide set-up is done.
 */
#include "Support/ProcessSetUp.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    Tests::ProcessSetUp();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

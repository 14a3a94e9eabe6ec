#pragma once
// Kept for tests written against this path: the fixture and the page photo now live in tests/Support.

#include "Scripts/Tools/CloudService/CloudServiceContentStore.h"
#include "Support/AppRunFixture.h"
#include "Support/PagePhoto.h"

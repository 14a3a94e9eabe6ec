// The app's targets run without the desktop's set-up: every platform service they reach is its test double
// (memory stores, a temporary folder, an HTTP client that answers nothing until a target scripts it), installed
// before the first input so that no target touches the user's files; the process is set up as the tests' is.

#include "Support/ProcessSetUp.h"

namespace {

const bool setUp = [] {
    Tests::ProcessSetUp();
    return true;
}();

}

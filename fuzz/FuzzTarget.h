#pragma once
// What every fuzz target file defines: one input in, nothing out. The same file links either with libFuzzer
// (the fuzz build) or with ReplayMain.cpp (the test build, which feeds it the regression corpus).
//
//   extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
//   {
//       Fuzz::Input input(data, size);
//       ...
//       return 0;
//   }
//
// A target may also define LLVMFuzzerInitialize for one-time set-up. A target never throws out of the call, and
// a crash, a sanitizer report or a hang is the finding.

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);

#pragma once
// What every test or fuzz process does once before its first case: the C locale (numbers are checked byte for
// byte), the platform's doubles as fallbacks for services a case does not install, fontconfig's one-time defaults
// made outside the leak checker, and Pango's default font map released at exit, so that a leak report names real
// leaks only.
//
//   int main(int argc, char** argv) { Tests::ProcessSetUp(); ... }

namespace Tests {

void ProcessSetUp();

}

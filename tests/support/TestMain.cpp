// The main of every GoogleTest program: tests run headless and find the checkout's resources
// and fixtures however they are started (ctest, the program itself, a debugger). Values the
// caller already set win.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    ::setenv("VELMORA_RESOURCES", VELMORA_SOURCE_DIR "/resources", 0);
    ::setenv("VELMORA_TEST_DATA", VELMORA_SOURCE_DIR "/tests", 0);
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}

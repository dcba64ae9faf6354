#include <gtest/gtest.h>

// The engine's tests need no message manager, fonts or display: nothing of
// the GUI is started, so anything that needed it would show here.
int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    return RUN_ALL_TESTS();
}

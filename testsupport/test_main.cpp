#include "registry_sandbox.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // Never let a failing test open a system error box that nobody answers.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    testing::InitGoogleTest(&argc, argv);
    krx::test::RegistrySandbox sandbox;
    return RUN_ALL_TESTS();
}
